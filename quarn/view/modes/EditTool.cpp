/*
 * Supplies what the mode tools have in common: access to the document and the view's state, and
 * the gestures several of them share. The accessors keep no copies and ask the view each time.
 * Selecting by click goes through SelectOnlyAreaAt, which reports whether anything changed so that
 * the caller decides about redrawing. The two drop methods finish a tile drag by clearing its kind
 * and refreshing the cursor.
 */
#include "modes/EditTool.h"

#include "EditSteps.h"
#include "ViewHooks.h"
#include "modes/IEditToolView.h"

#include "contour/CAreaContour.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/ICoordinateBars.h"
#include "numbers/Rounding.h"
#include "tile/CAreaTile.h"

#include <algorithm>

void EditTool::Deactivate()
{
    m_view.HideOverlay(OverlaySlot::RubberBand);
    m_view.HideOverlay(OverlaySlot::ZoomWindow);
}

CQuarnDoc& EditTool::Doc() { return m_view.Document(); }
const CQuarnDoc& EditTool::Doc() const { return m_view.Document(); }
// as_const picks the read-only overload although the view hands out a changeable document.
const ProjectContent& EditTool::Project() const { return std::as_const(m_view.Document()).Project(); }
const CQuarnSettings& EditTool::Settings() const { return std::as_const(m_view.Document()).Settings(); }
ViewModeState& EditTool::Modes() const { return m_view.ModeState(); }
const ViewTransform& EditTool::Transform() const { return m_view.Transform(); }
const ViewHooks& EditTool::Hooks() const { return m_view.Hooks(); }
EditSteps& EditTool::Steps() const { return m_view.Steps(); }

int32_t EditTool::PickTolerance() const
{
    // A tolerance of 2.5 gives 3, and 0.4 rounds to 0 and is raised to 1, so picking keeps some
    // reach.
    return std::max(1, RoundHalfUp(static_cast<double>(Project().paveEnv.snap.tolerance)));
}

void EditTool::RelayPickedIfNeeded()
{
    if (Settings().display.activePaveOnly)
        Doc().RelayPickedAreas();
}

void EditTool::ShowPointInBar(QPoint point)
{
    Doc().Frame().coordinateBars->SetNumericInput(point.x() - CQuarnDoc::kWorkspaceMargin, Doc().ViewToDocY(point.y()));
}

bool EditTool::SelectOnlyAreaAt(QPoint point, const std::function<void()>& whenChanged)
{
    CQuarnDoc& doc = Doc();
    // A click on empty ground keeps the present selection.
    if (!doc.FindAreaAt(point))
        return false;
    const bool hit = doc.SelectAreaAt(false, point.x(), point.y());
    bool changed = Project().tileAreas.selectionChanged;
    // Only a changed area selection lays again and runs the callback. Dropping an opening or
    // helper lines below affects just the result.
    if (changed) {
        RelayPickedIfNeeded();
        if (whenChanged)
            whenChanged();
    }
    if (hit) {
        if (Project().selectedOpening) {
            doc.DeselectOpening();
            changed = true;
        }
        if (Project().paveEnv.hlines.hasSelection) {
            doc.DeselectHelperLines(false);
            changed = true;
        }
    }
    return changed;
}

void EditTool::OnRButtonDown(const MouseInput& input)
{
    if (SelectOnlyAreaAt(input.logical))
        m_view.Redraw();
}

void EditTool::DropDraggedTile(QPoint point)
{
    const bool picked = Doc().PickAreaAt(point);
    const CTileAreaList& areas = Project().tileAreas;
    if (areas.selectionChanged)
        m_view.Redraw();
    // The laying origin is set before the hook hands over the tile. The hook runs even if no area
    // was picked.
    if (picked)
        Doc().PlaceActiveAreaLayingOrigin(point);
    if (Hooks().giveDraggedTile)
        Hooks().giveDraggedTile(Steps().tileDragKind);
    // Cleared only now because the hook still needs the kind.
    Steps().tileDragKind = 0;
    m_view.ShowModeCursor();
}

void EditTool::DropTileIntoPattern()
{
    // Without a tile the pattern stays as it is, but the drag ends all the same.
    if (const CAreaTile* tile = Doc().Catalogue().TurnCurrentCatalogueTile(m_view.TilePanelAngle()))
        Doc().PatternDesign().AddPatternArea(*tile);
    Steps().tileDragKind = 0;
    m_view.ShowModeCursor();
}
