// The main frame's commands: for each command id what it does and when its
// menu entry is enabled or checked. The frame is asked after the design view
// and before the application.
#include "CMainFrame.h"

#include "CQuarnToolBar.h"
#include "CommandIds.h"
#include "IProjectDocument.h"
#include "QuarnThemes.h"
#include "CQuarnSettings.h"

#include <QStatusBar>

namespace {

using Frame = CMainFrame;
using Table = CommandTable<Frame>;

bool Enabled(const Frame&, CommandState& state)
{
    state.enabled = true;
    return true;
}

} // namespace

const CommandTable<CMainFrame>& CMainFrame::Commands()
{
    static const Table table = CheckedCommandTable<Frame>(CommandEntries());
    return table;
}

std::vector<CommandTable<CMainFrame>::Entry> CMainFrame::CommandEntries()
{
    std::vector<Table::Entry> entries = {
        {cmd::kFileNew, Runs(&Frame::OnFileNew),
         [](const Frame& frame, CommandState& state) {
             state.enabled = !frame.m_context.hostMacroMode;
             return true;
         }},
        {cmd::kEditDatabase, Runs(&Frame::OnEditDatabase), Enabled},
        {cmd::kStatusBar,
         [](Frame& frame) {
             frame.statusBar()->setVisible(!frame.statusBar()->isVisible());
             return true;
         },
         [](const Frame& frame, CommandState& state) {
             state = {true, frame.statusBar()->isVisibleTo(&frame), true};
             return true;
         }},
    };
    // Topics, help, context help and default help all open the help file.
    for (const int help : {cmd::kHelpFinder, cmd::kHelp, cmd::kContextHelp, cmd::kDefaultHelp})
        entries.push_back({help, Runs(&Frame::OnHelp), Enabled});
    for (int theme = 0; theme < kThemeCount; ++theme) {
        entries.push_back({ThemeCommand(theme),
                           [theme](Frame& frame) {
                               frame.OnTheme(theme);
                               return true;
                           },
                           [theme](const Frame& frame, CommandState& state) {
                               const CQuarnSettings* settings =
                                   frame.m_document ? frame.m_document->Settings() : nullptr;
                               state = {true, settings && settings->gui.theme == theme, true};
                               return true;
                           }});
    }
    // A bar is shown or hidden once it is created. With a document the view
    // takes the database and quick bars' commands first.
    for (const int barId : {cmd::kStandardBar, cmd::kDatabaseBar, cmd::kNumericBar, cmd::kBasicBar,
                            cmd::kPatternBar, cmd::kQuickBar, cmd::kCoordStackBar, cmd::kDecorBar}) {
        entries.push_back({barId,
                           [barId](Frame& frame) {
                               CQuarnToolBar* bar = frame.Bar(barId);
                               if (bar)
                                   bar->setVisible(!bar->isVisible());
                               return bar != nullptr;
                           },
                           [barId](const Frame& frame, CommandState& state) {
                               const CQuarnToolBar* bar = frame.Bar(barId);
                               if (bar)
                                   state = {true, bar->isVisibleTo(&frame), true};
                               return bar != nullptr;
                           }});
    }
    return entries;
}
