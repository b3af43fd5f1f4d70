// Compiled by ConstDocumentCheck.cmake once per probe. Each PROBE_* case
// holds something that keeps the document, held const, and tries to change
// the document or what the holder keeps through it, and must be refused by
// the compiler; PROBE_READ reads through the same holders and must compile.
// All cases share these includes, so a case can only fail for its own line.
#include "CDomalEventHandler.h"
#include "CMainFrame.h"
#include "CProjectDocumentLink.h"
#include "CQuarnApp.h"
#include "CQuarnDomalProject.h"
#include "HostLinkEnvironment.h"
#include "IProjectDocument.h"
#include "area/CDAreaProps.h"
#include "doc/CQuarnDoc.h"
#include "modes/EditTool.h"
#include "modes/IEditToolView.h"
#include "seams/CommandIds.h"
#include "seams/IDesignView.h"
#include "tilepanel/CDialogTilePanel.h"

#include <QAction>

int Reach([[maybe_unused]] const CQuarnDomalProject& project, [[maybe_unused]] const CDAreaProps& dialog,
          [[maybe_unused]] const CProjectDocumentLink& link, [[maybe_unused]] const CQuarnApp& app,
          [[maybe_unused]] const CDomalEventHandler& handler, [[maybe_unused]] const CMainFrame& frame)
{
    int read = 0;
#if defined(PROBE_READ)
    struct ReadingTool : EditTool
    {
        using EditTool::EditTool;
        bool Modified() const { return Doc().IsModified(); }
    };
    read += project.Document().IsModified() ? 1 : 0;
    read += project.Link() ? 1 : 0;
    read += dialog.Document().IsModified() ? 1 : 0;
    read += link.Document() && link.Document()->IsModified() ? 1 : 0;
    read += app.Document() ? 1 : 0;
    read += handler.Document() && handler.Document()->IsModified() ? 1 : 0;
    read += frame.Bar(cmd::kPatternBar) ? 1 : 0;
#elif defined(PROBE_DOMAL_PROJECT_DOCUMENT)
    project.Document().SetModifiedFlag(true);
#elif defined(PROBE_DOMAL_PROJECT_LINK)
    [[maybe_unused]] IHostProjectLink* changeable = project.Link();
#elif defined(PROBE_AREA_PROPS_DOCUMENT)
    dialog.Document().SetModifiedFlag(true);
#elif defined(PROBE_DOCUMENT_LINK_DOCUMENT)
    link.Document()->SetModifiedFlag(true);
#elif defined(PROBE_APP_DOCUMENT)
    [[maybe_unused]] IProjectDocument* changeable = app.Document();
#elif defined(PROBE_APP_FRAME_UNDO)
    app.MainFrame()->RunCommand(cmd::kUndo);
#elif defined(PROBE_APP_FRAME_HELP_PROGRAM)
    app.MainFrame()->RunCommand(cmd::kHelp);
#elif defined(PROBE_APP_TILE_PANEL_LAY_PATTERN)
    app.TilePanel()->OnLayPattern();
#elif defined(PROBE_FRAME_VIEW_COMMAND)
    frame.View()->OnCommand(cmd::kUndo);
#elif defined(PROBE_FRAME_ACTION_TRIGGER)
    frame.Action(cmd::kUndo)->trigger();
#elif defined(PROBE_FRAME_BAR)
    [[maybe_unused]] CQuarnToolBar* changeable = frame.Bar(cmd::kPatternBar);
#elif defined(PROBE_FRAME_PATTERN_BAR)
    [[maybe_unused]] CPatternBar* changeable = frame.PatternBar();
#elif defined(PROBE_FRAME_CONTROL)
    frame.Control(cmd::kUndo)->hide();
#elif defined(PROBE_EVENT_HANDLER_ENVIRONMENT)
    handler.Environment().document->SetModifiedFlag(true);
#elif defined(PROBE_EDIT_TOOL_CONST_MEMBER)
    struct PeekingTool : EditTool
    {
        using EditTool::EditTool;
        void Peek() const { Doc().SetModifiedFlag(true); }
    };
#elif defined(PROBE_EDIT_TOOL_CONST_VIEW)
    struct PeekingTool : EditTool
    {
        using EditTool::EditTool;
        void Peek() const { View().Document().SetModifiedFlag(true); }
    };
#else
#error "no probe case chosen"
#endif
    return read;
}
