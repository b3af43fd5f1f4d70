/*
 * Builds the main window from the resource bundle and routes its commands. Menu and bars share one
 * action per command id, so enabling or checking it shows in both places. A triggered action goes
 * to RunCommand, which asks the view first and the frame second, then refreshes the state of the
 * actions. Create has to succeed before SetView, because the refresh uses the bars and toggle
 * actions that Create makes.
 */
#include "CMainFrame.h"

#include "BarResources.h"
#include "CFilterToolbar.h"
#include "CMainToolBar.h"
#include "CQuarnEditDoc.h"
#include "CQuarnEditView.h"
#include "CommandActions.h"
#include "EditorCommandIds.h"
#include "HelpFile.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>

namespace {

constexpr uint32_t kDocumentString = 128;

bool IsHelpCommand(int id)
{
    return id == editcmd::kHelpFinder || id == editcmd::kHelp || id == editcmd::kContextHelp
           || id == editcmd::kDefaultHelp;
}

// Commands that have no update rule: always enabled.
bool IsAlwaysEnabled(int id)
{
    return id == editcmd::kAppAbout || id == editcmd::kAppExit || id == editcmd::kToolBarToggle
           || id == editcmd::kStatusBarToggle || IsHelpCommand(id);
}

} // namespace

CMainFrame::CMainFrame(const EditorContext& context, const platform::ResourceBundle& bundle,
                       CQuarnEditDoc& document, QFont comboFont)
    : m_context(context), m_bundle(bundle), m_comboFont(std::move(comboFont))
{
    setObjectName(QStringLiteral("CMainFrame"));
    connect(&document, &CQuarnEditDoc::titleChanged, this, &CMainFrame::ShowTitle);
}

CMainFrame::~CMainFrame()
{
    // The view writes the database list and closes the database before the
    // bars it uses go.
    delete m_view;
    // Cleared so that nothing running during the rest of the teardown calls into the deleted view.
    m_view = nullptr;
}

QAction* CMainFrame::ActionFor(int commandId)
{
    // Creates the action on first request and returns the same one afterwards. Text and icon are
    // looked up at creation, so the tables behind them should be filled before the first call for
    // an id.
    if (QAction* existing = m_actions.value(commandId))
        return existing;
    QAction* action = MakeCommandAction(commandId, m_menuTexts.value(commandId), m_icons.value(commandId), this);
    connect(action, &QAction::triggered, this, [this, commandId] { RunCommand(commandId); });
    m_actions.insert(commandId, action);
    return action;
}

bool CMainFrame::LoadButtons(QToolBar& bar, int resourceId)
{
    // No list at all means that the resource is missing and fails the load; an id of 0 inside the
    // list stands for a separator.
    const std::optional<QList<int>> ids = LoadButtonIds(m_bundle, resourceId);
    if (!ids)
        return false;
    m_icons.insert(LoadButtonIcons(m_bundle, *ids));
    for (const int id : *ids) {
        if (id == 0) {
            bar.addSeparator();
            continue;
        }
        QAction* action = ActionFor(id);
        // An action made earlier, when its icon was not yet loaded, gets it here.
        if (action->icon().isNull())
            action->setIcon(m_icons.value(id));
        bar.addAction(action);
    }
    return true;
}

bool CMainFrame::Create()
{
    const QList<MenuEntry> entries = LoadMenu(m_bundle, editcmd::kMenu);
    if (entries.isEmpty())
        return false;
    // The order matters from here: texts before the first action is made, then the buttons with
    // their icons, then the menu that reuses those actions. The combos come last because they take
    // the place of actions already on the bars.
    m_menuTexts = MenuTexts(entries);
    m_mainBar = new CMainToolBar(this);
    m_filterBar = new CFilterToolbar(this);
    if (!LoadButtons(*m_mainBar, editcmd::kMainToolBar) || !LoadButtons(*m_filterBar, editcmd::kFilterToolBar))
        return false;
    BuildMenuBar(*menuBar(), entries, [this](int id) { return ActionFor(id); });
    m_mainBar->PlaceCombo(ActionFor(editcmd::kViewingLanguage), m_comboFont);
    m_filterBar->PlaceCombos({ActionFor(editcmd::kBrandChoice), ActionFor(editcmd::kFamilyChoice),
                              ActionFor(editcmd::kSerieChoice)},
                             m_comboFont);
    m_mainBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_filterBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // The bar toggles show and hide their bars.
    QAction* toolBarToggle = ActionFor(editcmd::kToolBarToggle);
    toolBarToggle->setCheckable(true);
    toolBarToggle->setChecked(true);
    QAction* statusToggle = ActionFor(editcmd::kStatusBarToggle);
    statusToggle->setCheckable(true);
    statusToggle->setChecked(true);
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->showMessage(QString());
    DockToolBars();
    UpdateCommandUi();
    return true;
}

void CMainFrame::SetView(CQuarnEditView* view)
{
    m_view = view;
    setCentralWidget(view); // the frame owns the widget from here
    UpdateCommandUi();
}

void CMainFrame::DockToolBars()
{
    addToolBar(Qt::TopToolBarArea, m_mainBar);
    // The break starts a new row; without it the filter bar would dock beside the main bar.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_filterBar);
}

void CMainFrame::ShowTitle(const QString& documentTitle)
{
    // Takes the part of the string before its first newline: "A\nB" gives "A" after the document
    // title and the dash.
    setWindowTitle(documentTitle + QStringLiteral(" - ") + platform::LoadStr(kDocumentString).section(u'\n', 0, 0));
}

void CMainFrame::RunCommand(int commandId)
{
    // Without a view, or when the view declines the command, the frame tries it.
    if (!(m_view && m_view->OnCommand(commandId)))
        HandleFrameCommand(commandId);
    UpdateCommandUi();
}

bool CMainFrame::HandleFrameCommand(int commandId)
{
    if (commandId == editcmd::kToolBarToggle) {
        m_mainBar->setVisible(!m_mainBar->isVisible());
    } else if (commandId == editcmd::kStatusBarToggle) {
        statusBar()->setVisible(!statusBar()->isVisible());
    } else if (commandId == editcmd::kAppExit) {
        close();
    } else if (commandId == editcmd::kAppAbout && m_about) {
        m_about();
    } else if (IsHelpCommand(commandId)) {
        OpenWithDesktop(HelpFilePath(m_context.programFolder, QStringLiteral("QuarnEdit.chm")));
    } else {
        return false;
    }
    return true;
}

void CMainFrame::UpdateCommandUi()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        bool enabled = false;
        const bool known = m_view && m_view->OnUpdateCommand(it.key(), enabled);
        // The view's answer wins where it knows the command. Before a view is set, just the
        // commands of IsAlwaysEnabled are enabled.
        it.value()->setEnabled(known ? enabled : IsAlwaysEnabled(it.key()));
    }
    // Uses isHidden because isVisible is also false while the frame itself is not yet shown, as
    // during Create, and would clear both check marks.
    m_actions.value(editcmd::kToolBarToggle)->setChecked(!m_mainBar->isHidden());
    m_actions.value(editcmd::kStatusBarToggle)->setChecked(!statusBar()->isHidden());
}

QImage CMainFrame::Bitmap(int bitmapId) const
{
    return QImage::fromData(m_bundle.readFile(QStringLiteral("bitmaps/%1.png").arg(bitmapId)), "PNG");
}
