/*
 * Connects the design view with the main frame's bars, the project document and the tile panel by
 * filling callbacks, so that the view needs to know none of them directly. The callbacks look up
 * the frame, its bars and the panel anew at each call and fall back to default values or do
 * nothing when one is absent. The application and the document are captured by reference and must
 * outlive the hooks. The tile panel gets callbacks of its own that lead the other way, back into
 * the view and the document.
 */
#include "DesignViewHooks.h"

#include "CMainFrame.h"
#include "CNumericBar.h"
#include "CQuarnApp.h"
#include "CQuarnView.h"
#include "CQuickBar.h"
#include "ViewDialogPresenter.h"
#include "ViewHooks.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/parts/DocumentTilePanel.h"
#include "tilepanel/CDialogTilePanel.h"

#include <QLineEdit>

#include <utility>

void HookMainFrameBars(ViewHooks& hooks, CQuarnApp& app)
{
    hooks.readNumericBar = [&app] {
        CNumericBar* bar = app.MainFrame() ? app.MainFrame()->NumericBar() : nullptr;
        // Without a frame or a bar the caller gets default values, which it cannot tell from
        // fields that hold the same numbers.
        return bar ? NumericBarValues{bar->GetX(), bar->GetY(), bar->GetAngle(), bar->GetLength()}
                   : NumericBarValues{};
    };
    hooks.readMarginFields = [&app] {
        CQuickBar* bar = app.MainFrame() ? app.MainFrame()->QuickBar() : nullptr;
        // QPoint() is (0, 0), so absent margin fields read as no margin.
        return bar ? QPoint(bar->GetX(), bar->GetY()) : QPoint();
    };
    hooks.showCoordinates = [&app](const QString& snapX, const QString& snapY, const QString& cursorX,
                                   const QString& cursorY) {
        if (CMainFrame* frame = app.MainFrame()) {
            frame->SetStatusX(snapX);
            frame->SetStatusY(snapY);
            frame->SetStatusX2(cursorX);
            frame->SetStatusY2(cursorY);
        }
    };
    hooks.showSegment = [&app](QPoint from, QPoint to) {
        if (CMainFrame* frame = app.MainFrame())
            frame->ShowSegmentValues(from.x(), from.y(), to.x(), to.y());
    };
}

void FocusNumericBarField(CQuarnApp& app, int fieldId)
{
    // Null when the frame, the bar or the field for this id is absent; the focus then stays where
    // it is.
    QLineEdit* field =
        app.MainFrame() && app.MainFrame()->NumericBar() ? app.MainFrame()->NumericBar()->Field(fieldId) : nullptr;
    if (!field)
        return;
    field->setFocus();
    field->selectAll();
}

void HookDocument(ViewHooks& hooks, CQuarnApp& app, CQuarnDoc& document)
{
    hooks.presentDialog = [&app, &document](ViewDialogForm& form) {
        // Wraps the form's accessors by reference, so these values may be used only while
        // PresentViewDialog runs.
        const ViewDialogValues values{[&form](const QString& field) { return form.Value(field); },
                                      [&form](const QString& field, const QVariant& value) {
                                          form.SetValue(field, value);
                                      },
                                      form.area};
        return PresentViewDialog(app.Ui(), document, form.dialogName(), values);
    };
    // ResizeWall answers with a code; 0 becomes true, and any other code becomes false.
    hooks.resizeWall = [&document](int32_t dw, int32_t dh) { return document.Host().ResizeWall(dw, dh) == 0; };
    hooks.validateNewArea = [&document](CTileArea& area) {
        // Starts as valid, so the area counts as valid unless ValidateNewArea writes another code.
        int32_t code = CQuarnDoc::kAreaValid;
        document.ValidateNewArea(area, code);
        return code;
    };
}

CDialogTilePanel* MakeTilePanel(CQuarnApp& app, CQuarnDoc& document, CQuarnView& view)
{
    TilePanelViewHooks panelHooks;
    panelHooks.isPatternMode = [&view] { return view.IsPatternMode(); };
    panelHooks.redraw = [&view] { view.Redraw(); };
    panelHooks.addPatternArea = [&document](const CAreaTile& tile) { document.PatternDesign().AddPatternArea(tile); };
    // The tile is dropped: the view learns only that a placement starts, not with which tile.
    panelHooks.startDecorPlacement = [&view](const CAreaTile&) { view.StartDecorPlacement(); };
    // The view is passed as the parent, so the plain pointer returned is for use and must not be
    // deleted by the caller.
    auto* panel = new CDialogTilePanel(app.Ui(), document, std::move(panelHooks), &view);
    panel->setVisible(std::as_const(document).Settings().display.tileList);
    return panel;
}

void HookTilePanelDrag(ViewHooks& hooks, CQuarnApp& app)
{
    hooks.tilePanelAngle = [&app] { return app.TilePanel() ? app.TilePanel()->ActionRotation() : 0.0f; };
    hooks.giveDraggedTile = [&app](int kind) {
        CDialogTilePanel* panel = app.TilePanel();
        if (!panel)
            return;
        // Only kind 2 sets the secondary tile; any other number sets the primary one.
        if (kind == 2)
            panel->OnSetSecondaryTile();
        else
            panel->OnSetPrimaryTile();
    };
}
