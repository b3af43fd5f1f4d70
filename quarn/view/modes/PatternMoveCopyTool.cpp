/*
 * The first click has Take choose the tiles or helper line and build their outlines in the view,
 * which keeps them, unlike the tool itself. Moves shift these outlines, and the second click
 * clears them before ApplyDynamicMove carries out the change. The steps are shared through the
 * view's EditSteps and inputActive.
 */
#include "modes/PatternMoveCopyTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

#include "doc/CQuarnDoc.h"
#include "doc/ICoordinateBars.h"
#include "pattern/CPattern.h"

namespace {

// These must match the kinds that BuildDragOutlines distinguishes.
constexpr int kSelectedTiles = 0;
constexpr int kSelectedHelperLine = 2;

} // namespace

bool PatternMoveCopyTool::Take(QPoint point, bool& redraw)
{
    const CDrawEnvironment& lines = Project().patternEnv.hlines;
    const CPattern* pattern = Project().patterns.Active();
    if (pattern && !pattern->areas.Selection().empty()) {
        View().BuildDragOutlines(kSelectedTiles, false);
        return true;
    }
    if (lines.hasSelection && lines.current) {
        View().BuildDragOutlines(kSelectedHelperLine, false);
        return true;
    }
    if (Doc().SelectShownHelperLineAt(true, point)) {
        Doc().DeselectPatternTiles();
        redraw = redraw || lines.selectionChanged;
        View().BuildDragOutlines(kSelectedHelperLine, false);
        return true;
    }
    // Only tiles need an active pattern; a helper line can be taken without one, so this test
    // comes after the lines.
    if (!pattern)
        return false;
    Doc().SelectTopPatternTileAt(point);
    redraw = redraw || pattern->areas.SelectionChanged();
    if (pattern->areas.Selection().empty())
        return false;
    View().BuildDragOutlines(kSelectedTiles, false);
    return true;
}

void PatternMoveCopyTool::OnLButtonDown(const MouseInput& input)
{
    if (Modes().inputActive) {
        Steps().targetPoint = input.point;
        View().ClearDragOutlines();
        View().ApplyDynamicMove();
        return;
    }
    bool redraw = false;
    if (Take(input.point, redraw)) {
        // Set only when something was taken; a click on nothing leaves the input inactive, and the
        // next click tries again.
        Steps().picked = true;
        Modes().inputActive = true;
        Steps().basePoint = Steps().inputPoint = input.point;
        // Pattern coordinates are shown as they are.
        Doc().Frame().coordinateBars->SetNumericInput(input.point.x(), input.point.y());
    }
    if (redraw)
        View().Redraw();
}

void PatternMoveCopyTool::OnMouseMove(const MouseInput& input)
{
    if (!Modes().inputActive)
        return;
    // Each shift starts where the last one ended, so inputPoint is advanced right after it.
    View().OffsetDragOutlines(Steps().inputPoint, input.logical);
    Steps().inputPoint = input.logical;
    View().DrawDragOutlines();
}

void PatternMoveCopyTool::OnLButtonUp(const MouseInput&)
{
    if (Steps().tileDragKind != 0)
        DropTileIntoPattern();
}
