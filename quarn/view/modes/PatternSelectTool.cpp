/*
 * A left click tries the helper lines first and the active pattern's tiles only if no line was
 * hit, so one click never selects both. Each handler redraws only when the document reports a
 * changed selection.
 */
#include "modes/PatternSelectTool.h"

#include "ContextMenus.h"
#include "EditSteps.h"
#include "modes/IEditToolView.h"

#include "doc/CQuarnDoc.h"
#include "doc/ITilePanel.h"
#include "pattern/CPattern.h"

void PatternSelectTool::OnLButtonDown(const MouseInput& input)
{
    CQuarnDoc& doc = Doc();
    const CDrawEnvironment& lines = Project().patternEnv.hlines;
    const CPattern* pattern = Project().patterns.Active();
    const QPoint point = input.point;
    const bool lineHit = doc.SelectShownHelperLineAt(true, point);
    if (lineHit)
        doc.DeselectPatternTiles();
    // Tested apart from lineHit, so that a selection changed by a click that hit no line is drawn
    // too.
    if (lines.selectionChanged)
        View().Redraw();
    if (lineHit) {
        doc.Frame().tilePanel->EnableTilePanelAction(false);
        return;
    }
    bool tileHit = false;
    if (pattern) {
        tileHit = doc.SelectPatternTileAt(input.multiSelect, point);
        if (pattern->areas.SelectionChanged())
            View().Redraw();
    }
    // Without an active pattern tileHit stays false and the action is switched off.
    doc.Frame().tilePanel->EnableTilePanelAction(tileHit);
}

void PatternSelectTool::OnLButtonUp(const MouseInput&)
{
    if (Steps().tileDragKind != 0)
        DropTileIntoPattern();
}

void PatternSelectTool::OnRButtonDown(const MouseInput& input)
{
    const CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return;
    Doc().SelectTopPatternTileAt(input.logical);
    // The scene is redrawn before the menu opens, so the menu appears over the selection it acts
    // on.
    if (pattern->areas.SelectionChanged())
        View().Redraw();
    const auto selected = static_cast<int>(pattern->areas.Selection().size());
    if (selected > 0)
        View().RunPopupMenu(PatternTileMenu(selected), input.device);
}
