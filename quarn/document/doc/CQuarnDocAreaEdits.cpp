// Edits of the project: selection, helper lines, snapping, areas, openings,
// patterns, rasters and the patterns' uses, each one operation of the document.
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentPatternDesign.h"

#include "doc/AreaUndoRecords.h"
#include "doc/IPatternBar.h"
#include "doc/RasterReference.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "environment/CHLine.h"
#include "environment/SnapState.h"
#include "pattern/CPattern.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include <algorithm>

namespace {

// A copy of the area of its own kind with its shape data made, playing the
// roles it is handed.
std::unique_ptr<CTileArea> CopyOfArea(const CTileArea& source, TileAreaRoles roles)
{
    // The kind is found at run time. An area that is neither a rectangle nor a polygon falls
    // through to the null at the end, which CopySelectedAreas takes as the sign to stop copying
    // that source.
    if (const auto* rectangle = dynamic_cast<const CRectTileArea*>(&source)) {
        auto copy = std::make_unique<CRectTileArea>(roles);
        copy->CopyFrom(*rectangle);
        return copy;
    }
    if (const auto* polygon = dynamic_cast<const CPolygonTileArea*>(&source)) {
        auto copy = std::make_unique<CPolygonTileArea>(roles);
        copy->CopyFrom(*polygon);
        return copy;
    }
    return nullptr;
}

// Returns a reference into the project, so what a caller does to the lines changes the stored ones
// and no copy has to be written back.
CDrawEnvironment& HelperLinesOf(ProjectContent& project, bool patternDesign)
{
    return patternDesign ? project.patternEnv.hlines : project.paveEnv.hlines;
}

// Tests whether a field is present, not its value: a held dx of 0 counts as a field. The
// offsetApplies callback is no field, so a set of properties with nothing but the callback counts
// as empty.
bool HoldsAnyField(const CQuarnDoc::SelectedAreasProperties& properties)
{
    return properties.origin || properties.angle || properties.gap || properties.gapColour || properties.dx
           || properties.dy;
}

// The held fields go into the area; the record keeps the old values of
// what changed.
void ApplyAreaProperties(const CQuarnDoc::SelectedAreasProperties& properties, CTileArea& area, CUndoRecord& record)
{
    // In each block the old value must reach the record before the new one overwrites it. The
    // flags are added with OR, so one record can carry several fields, and a field is recorded
    // even when its new value equals the old.
    if (properties.origin) {
        record.areaFlags |= CUndoRecord::UNDO_PAVE_REF;
        record.paveRefX = area.paveRefX;
        record.paveRefY = area.paveRefY;
        area.paveRefX = properties.origin->x();
        area.paveRefY = properties.origin->y();
    }
    if (properties.angle) {
        record.areaFlags |= CUndoRecord::UNDO_PAVE_ANGLE;
        record.paveAngle = area.paveAngle;
        area.paveAngle = *properties.angle;
    }
    if (properties.gap) {
        record.areaFlags |= CUndoRecord::UNDO_GAP;
        record.gap = area.gap;
        area.gap = *properties.gap;
    }
    if (properties.gapColour) {
        record.areaFlags |= CUndoRecord::UNDO_GAP_COLOR;
        record.gapColor = area.gapColor;
        area.gapColor = *properties.gapColour;
    }
    // The offsets are tested each against the values the area has so far.
    const auto applyOffset = [&](const std::optional<int32_t>& offset, bool column) {
        // An offset needs the callback's consent for this area. Without a callback, or when it
        // refuses, neither the area nor the record is touched.
        if (!offset || !properties.offsetApplies || !properties.offsetApplies(area, *offset, column))
            return;
        record.areaFlags |= CUndoRecord::UNDO_OFFSET_TYPE | (column ? CUndoRecord::UNDO_DY : CUndoRecord::UNDO_DX);
        // The offset type is saved just once per record. If the area starts with type 0 and both
        // offsets apply, the dx pass saves 0 and sets 1; the dy pass then finds UNDO_DX set and
        // leaves the saved 0 alone, so undo does not come back to the 1 in between.
        if (!(record.areaFlags & (column ? CUndoRecord::UNDO_DX : CUndoRecord::UNDO_DY)))
            record.offsetType = area.offsetType;
        (column ? record.dy : record.dx) = column ? area.dy : area.dx;
        // The column offset sets type 2 and the other one type 1, so an area that takes both ends
        // with 2.
        area.offsetType = column ? 2 : 1;
        (column ? area.dy : area.dx) = *offset;
    };
    // dx goes first, so the test for dy already sees the new dx and offset type 1.
    applyOffset(properties.dx, false);
    applyOffset(properties.dy, true);
}

// Both rasters are saved with the project: the same raster again, as the
// settings dialog's OK or the pattern bar hands it over, changes nothing.
bool SameRaster(const RasterGrid& a, const RasterGrid& b)
{
    // The reference point counts as well as the steps, so moving the raster without resizing it is
    // a change too.
    return a.stepX == b.stepX && a.stepY == b.stepY && a.refX == b.refX && a.refY == b.refY;
}

// A laying change shows at once where the areas are drawn with textures.
void RelaySelectedWithTextures(CQuarnDoc& doc)
{
    if (doc.Settings().display.color)
        doc.RelaySelectedAreas();
}

} // namespace

// ---- Selection ----

void CQuarnDoc::SelectNothing()
{
    // Clears both the laying side and the pattern side, whichever is being edited. The patterns
    // are asked for an active one first because there may be none.
    m_project.tileAreas.ClearSelection();
    if (CPattern* pattern = m_project.patterns.Active())
        pattern->areas.ClearSelection();
    m_project.paveEnv.hlines.DeselectHLines();
    m_project.patternEnv.hlines.DeselectHLines();
    m_project.selectedOpening = nullptr;
}

void CQuarnDoc::SelectAllAreas()
{
    m_project.tileAreas.SelectAll();
    // The other kinds of selection give way only if an area was really selected. In a project
    // without areas, a selected helper line or opening stays selected.
    if (m_project.tileAreas.hasSelection) {
        m_project.paveEnv.hlines.DeselectHLines();
        m_project.selectedOpening = nullptr;
    }
}

void CQuarnDoc::SelectAllPatternTiles()
{
    CPattern* pattern = m_project.patterns.Active();
    if (!pattern)
        return;
    pattern->areas.SelectAll();
    // As with the areas, the helper line selection is dropped only when at least one tile is now
    // selected.
    if (!pattern->areas.Selection().empty() && m_project.patternEnv.hlines.hasSelection)
        m_project.patternEnv.hlines.DeselectHLines();
}

void CQuarnDoc::DeselectPatternTiles()
{
    if (CPattern* pattern = m_project.patterns.Active())
        pattern->areas.ClearSelection();
}

bool CQuarnDoc::SelectPatternTileAt(bool add, QPoint point)
{
    // Without an active pattern there is nothing to hit and the answer is false, the same as for a
    // miss.
    CPattern* pattern = m_project.patterns.Active();
    return pattern && pattern->areas.SelectAt(add, point.x(), point.y());
}

void CQuarnDoc::SelectTopPatternTileAt(QPoint point)
{
    if (CPattern* pattern = m_project.patterns.Active())
        pattern->areas.SelectTopAt(point.x(), point.y());
}

bool CQuarnDoc::FindPatternTileEdgeAt(QPoint point, QPoint& direction, QPoint& foot)
{
    CPattern* pattern = m_project.patterns.Active();
    return pattern && pattern->areas.FindEdgeDirection(point.x(), point.y(), direction, foot);
}

bool CQuarnDoc::FindAreaAt(QPoint point) { return m_project.tileAreas.FindAt(point.x(), point.y()); }

bool CQuarnDoc::PickAreaAt(QPoint point) { return m_project.tileAreas.PickAt(point.x(), point.y()); }

void CQuarnDoc::ClearAreaSelection() { m_project.tileAreas.ClearSelection(); }

bool CQuarnDoc::SelectAreaAt(bool add, int32_t x, int32_t y) { return m_project.tileAreas.SelectAt(add, x, y); }

void CQuarnDoc::DeselectOpening()
{
    // The mark on the opening itself has to go before the pointer is cleared, because afterwards
    // the opening can no longer be reached from here.
    if (m_project.selectedOpening)
        m_project.selectedOpening->selected = false;
    m_project.selectedOpening = nullptr;
}

void CQuarnDoc::DeselectHelperLines(bool patternDesign) { HelperLinesOf(m_project, patternDesign).DeselectHLines(); }

bool CQuarnDoc::SelectShownHelperLineAt(bool patternDesign, QPoint point)
{
    CDrawEnvironment& lines = HelperLinesOf(m_project, patternDesign);
    // The hit test selects at once, so a hit while the helper lines are switched off must be taken
    // back below. The caller then gets false, as if nothing had been there.
    if (!lines.SelectHLineAt(point.x(), point.y()))
        return false;
    if (m_settings.display.helpLines)
        return true;
    lines.DeselectHLines();
    return false;
}

void CQuarnDoc::DropHelperLineSelection(bool patternDesign)
{
    CDrawEnvironment& lines = HelperLinesOf(m_project, patternDesign);
    lines.DeselectHLines();
    // MoveOrCopySelection takes its helper line branch only when hasSelection is set and current
    // is not null. Clearing both here makes sure that a later move goes to the areas, tiles or
    // opening instead.
    lines.current = nullptr;
    lines.hasSelection = false;
}

const CHLine* CQuarnDoc::HitTestHelperLine(bool patternDesign, QPoint point, QPoint& foot)
{
    CDrawEnvironment& lines = HelperLinesOf(m_project, patternDesign);
    // The search leaves its result in hot. On a miss the caller gets null, whatever hot may still
    // hold from before.
    return lines.HitTestHLine(point.x(), point.y(), foot) ? lines.hot : nullptr;
}

const CHLine* CQuarnDoc::FindNearestHelperLine(bool patternDesign, QPoint point, int32_t tolerance,
                                               double& distance, QPoint& foot)
{
    CDrawEnvironment& lines = HelperLinesOf(m_project, patternDesign);
    return lines.FindNearestHLine(point, tolerance, distance, foot) ? lines.nearest : nullptr;
}

bool CQuarnDoc::FindAreaEdgeAt(QPoint point, int32_t& dx, int32_t& dy, QPoint& foot)
{
    return m_project.tileAreas.PickEdgeAt(point.x(), point.y(), dx, dy, foot);
}

// ---- Snapping and regions ----

const SnapState& CQuarnDoc::SnapCursor(QPoint& point, const SnapTargets& targets, bool patternDesign)
{
    // For a pattern, the snapped position is written back into point here; for the laying, point
    // is left as the environment's own SnapCursor leaves it. The returned reference is the live
    // state, so the next snap or ResetSnap changes what the caller sees through it.
    if (patternDesign) {
        m_project.patternEnv.SnapCursor(point, targets);
        point = m_project.patternEnv.snap.snapped;
        return m_project.patternEnv.snap;
    }
    m_project.paveEnv.SnapCursor(point, targets);
    return m_project.paveEnv.snap;
}

void CQuarnDoc::ResetSnap(bool patternDesign)
{
    if (patternDesign)
        m_project.patternEnv.snap.Reset();
    else
        m_project.paveEnv.snap.Reset();
}

void CQuarnDoc::RebuildSnapPointsAndMidpoints()
{
    RebuildSnapPoints();
    RebuildMidpoints();
}

void CQuarnDoc::RebuildAreaRegions()
{
    // All regions are built first and the snap points and midpoints once after the loop, not again
    // for each area.
    for (CTileArea* area : TileAreas())
        m_project.tileAreas.BuildAreaRegion(area);
    RebuildSnapPointsAndMidpoints();
}

void CQuarnDoc::RebuildSelectedAreaRegions()
{
    // Cheaper than RebuildAreaRegions when only the selected areas changed shape; the snap points
    // and midpoints are still rebuilt in full by the same call.
    for (CTileArea* selected : m_project.tileAreas.selection)
        m_project.tileAreas.BuildAreaRegion(selected);
    RebuildSnapPointsAndMidpoints();
}

// Leaves the snap points and midpoints as they are. A caller that needs them to follow the new
// region calls RebuildSnapPointsAndMidpoints itself, for instance once after several areas.
void CQuarnDoc::RebuildAreaRegion(CTileArea& area) { m_project.tileAreas.BuildAreaRegion(&area); }

// ---- Adding and deleting ----

void CQuarnDoc::DeleteSelection(bool patternDesign)
{
    // Deletes one kind of object per call, the first that has a selection: in a pattern, tiles
    // before helper lines; in the laying, areas, then helper lines, then the opening. The buffer
    // is emptied first, so that the records made by the deletion itself survive.
    ClearUndoBuffer();
    SetModifiedFlag();
    if (patternDesign) {
        if (CPattern* pattern = m_project.patterns.Active(); pattern && !pattern->areas.Selection().empty()) {
            pattern->DeleteSelected();
        } else if (m_project.patternEnv.hlines.hasSelection) {
            m_project.patternEnv.hlines.DeleteSelectedHLines();
            // The intersections are worked out from the lines, so they must be renewed once lines
            // are gone.
            m_project.patternEnv.UpdateIntersections();
        }
    } else if (m_project.tileAreas.hasSelection) {
        m_project.tileAreas.DeleteSelected(); // it records its own undo
    } else if (m_project.paveEnv.hlines.hasSelection) {
        m_project.paveEnv.hlines.DeleteSelectedHLines();
        m_project.paveEnv.UpdateIntersections();
        m_project.paveEnv.RebuildSnapPoints();
    } else if (m_project.selectedOpening) {
        DeleteSelectedOpening();
    }
}

void CQuarnDoc::InsertNewArea(std::unique_ptr<CTileArea> area)
{
    // From here on the unique_ptr no longer frees the area. The raw pointer goes to the list and
    // is used again for the undo record.
    CTileArea* added = area.release();
    m_project.tileAreas.Add(added, true, false);
    // The buffer has to be emptied before the insertion is recorded; the other way round, the new
    // record would be thrown away with the old ones.
    ClearUndoBuffer();
    SetModifiedFlag();
    AddUndoRecord(CTileAreaList::NewAreaRecord(added, CUndoRecord::UNDO_AREA_INSERTED));
    m_project.selectedOpening = nullptr;
    if (m_project.paveEnv.hlines.hasSelection)
        m_project.paveEnv.hlines.DeselectHLines();
    RebuildAreaRegions();
}

void CQuarnDoc::AddOpening(std::unique_ptr<CAreaContour> opening)
{
    // No record is added here afterwards, so the steps before a new opening can no longer be
    // undone.
    ClearUndoBuffer();
    SetModifiedFlag();
    m_project.openings.push_back(std::move(opening));
    // MoveOrCopyOpening uses the same order: the region of the openings, then the wall surface,
    // and the areas' regions last.
    BuildOpeningRegion();
    BuildWallSurfaceRegion();
    RebuildAreaRegions();
}

void CQuarnDoc::SetWallOutlineEndPoint(QPoint point)
{
    // Only the first wall is the outline being drawn. Moving its end point does not mark the
    // project as changed; AppendWallOutlineSegment and CloseWallOutline do that.
    if (!m_project.walls.empty())
        m_project.walls.front()->SetNewEndPoint(point);
}

bool CQuarnDoc::AppendWallOutlineSegment(QPoint end, bool curve)
{
    if (m_project.walls.empty())
        return false;
    SetModifiedFlag();
    CAreaContour& wall = *m_project.walls.front();
    if (curve)
        wall.AddCurveSegment(*this, end.x(), end.y());
    else
        wall.AddArcSegment(*this, end.x(), end.y());
    return true;
}

void CQuarnDoc::CloseWallOutline()
{
    if (!m_project.walls.empty()) {
        SetModifiedFlag();
        CAreaContour& wall = *m_project.walls.front();
        // The contour is brought up to date first, since the document's wall regions are built
        // right after this block. Its old region is invalidated before the update so that the
        // closed outline is what counts.
        wall.ClosePolygon(*this);
        wall.UpdateBounds();
        wall.InvalidateRegion();
        wall.UpdateRegion();
    }
    // These run even when there is no wall, so the document's regions match an empty list of walls
    // too.
    BuildWallRegion();
    BuildWallSurfaceRegion();
}

// Only the pointer is kept, not a copy. AssignSelectionToPickedWall reads the wall through it
// later, so the wall must live until then or null must be set here.
void CQuarnDoc::SetPickedWall(const CAreaContour* wall) { m_project.pickedWall = wall; }

const CAreaContour* CQuarnDoc::FinishedWall() const
{
    if (m_project.walls.empty())
        return nullptr;
    // A wall counts as finished when it has segments and is no longer being drawn. An outline with
    // three segments that is still open therefore gives null, just as an empty one does.
    const CAreaContour& wall = *m_project.walls.front();
    return wall.Segments().empty() || wall.IsBeingDrawn() ? nullptr : &wall;
}

void CQuarnDoc::SetDefaultWallColour(uint32_t colour)
{
    // The settings are written only when the colour differs, which spares a write for each
    // repeated choice.
    if (colour != m_settings.paveSettings.wallColor) {
        m_settings.paveSettings.wallColor = colour;
        m_settings.WritePaveSettings();
    }
    // A wall still being drawn takes the new default even when the default did not change. A
    // finished wall keeps its own colour, which is set through SetWallColour.
    if (!m_project.walls.empty() && !FinishedWall())
        m_project.walls.front()->color = colour;
}

void CQuarnDoc::SetWallColour(uint32_t colour)
{
    if (m_project.walls.empty())
        return;
    CAreaContour& wall = *m_project.walls.front();
    if (wall.color != colour)
        SetModifiedFlag();
    wall.color = colour;
}

void CQuarnDoc::InsertHelperLine(std::unique_ptr<CHLine> line, bool patternDesign)
{
    // The undo buffer is emptied only for the laying; a helper line added to a pattern leaves the
    // existing records in place.
    if (patternDesign) {
        m_project.patternEnv.InsertHLine(std::move(line));
    } else {
        ClearUndoBuffer();
        m_project.paveEnv.InsertHLine(std::move(line));
    }
    SetModifiedFlag();
}

void CQuarnDoc::ExtendHelperLines(bool patternDesign, const QRect& extent)
{
    HelperLinesOf(m_project, patternDesign).ExtendHLines(extent);
}

// ---- Laying ----

void CQuarnDoc::SetSelectedLayingAngle(float angle)
{
    SetModifiedFlag();
    // The angle must be in the areas before they are laid again, or the textures would still
    // follow the old one. Origin and turning below keep the same order.
    m_project.tileAreas.SetSelectedLayingAngle(angle);
    RelaySelectedWithTextures(*this);
}

void CQuarnDoc::SetSelectedLayingOrigin(QPoint origin)
{
    SetModifiedFlag();
    m_project.tileAreas.SetSelectedLayingOrigin(origin.x(), origin.y());
    RelaySelectedWithTextures(*this);
}

void CQuarnDoc::TurnSelectedLayingToward(QPoint point)
{
    SetModifiedFlag();
    m_project.tileAreas.TurnSelectedLayingToward(point.x(), point.y());
    RelaySelectedWithTextures(*this);
}


bool CQuarnDoc::TakeOverLayingAt(QPoint point)
{
    CTileAreaList& areas = m_project.tileAreas;
    // FindAt does more than answer: it leaves the area it hit in hoverArea, which is the source
    // handed to TakeOverLaying. A miss returns before the project is marked as changed.
    if (!areas.FindAt(point.x(), point.y()))
        return false;
    SetModifiedFlag();
    areas.TakeOverLaying(areas.hoverArea);
    return true;
}

bool CQuarnDoc::PlaceActiveAreaLayingOrigin(QPoint point)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    // False means that there is no active area or that it did not take the origin. The project is
    // not marked as changed here.
    return area && area->SetLayingOrigin(point);
}

void CQuarnDoc::RelaySelectedAreas() { m_project.tileAreas.RelaySelected(); }

void CQuarnDoc::RelayPickedAreas() { m_project.tileAreas.RelayPicked(); }

void CQuarnDoc::RelayAllAreas() { m_project.tileAreas.RelayAll(); }

bool CQuarnDoc::ReorderSelection(bool toFront, bool patternDesign)
{
    // The project counts as changed even when the order stays.
    SetModifiedFlag();
    if (!patternDesign)
        return toFront ? m_project.tileAreas.BringToFront() : m_project.tileAreas.SendToBack();
    if (CPattern* pattern = m_project.patterns.Active())
        return toFront ? pattern->areas.BringToFront() : pattern->areas.SendToBack();
    return false;
}

void CQuarnDoc::SetSelectedGapColour(uint32_t colour)
{
    // Emptied once before the loop and not inside it, so that the records of all selected areas
    // stay together. Three selected areas leave three records.
    ClearUndoBuffer();
    SetModifiedFlag();
    for (CTileArea* area : m_project.tileAreas.selection) {
        auto record = std::make_shared<CUndoRecord>();
        record->categories = CUndoRecord::UNDO_AREA;
        record->areaFlags = CUndoRecord::UNDO_GAP_COLOR;
        record->area = area;
        // The old colour must be read before the assignment below, or undo would bring back the
        // new one.
        record->gapColor = area->gapColor;
        AddUndoRecord(std::move(record));
        area->gapColor = colour;
        if (m_settings.display.color)
            area->LayTiles(*this, nullptr);
    }
}

bool CQuarnDoc::ChangeSelectedAreasProperties(const SelectedAreasProperties& properties)
{
    // With no field to apply, the method leaves before touching the undo buffer, so earlier steps
    // can still be undone.
    if (!HoldsAnyField(properties))
        return false;
    SetModifiedFlag();
    ClearUndoBuffer();
    for (CTileArea* area : m_project.tileAreas.selection) {
        // The record starts with no flags; ApplyAreaProperties adds one for each field it really
        // changes. If the only field is an offset that the area refuses, a record without flags is
        // stored and the method still returns true.
        std::shared_ptr<CUndoRecord> record = CTileAreaList::NewAreaRecord(area, 0);
        ApplyAreaProperties(properties, *area, *record);
        AddUndoRecord(std::move(record));
        if (m_settings.display.color)
            area->LayTiles(*this, nullptr);
    }
    return true;
}

void CQuarnDoc::AssignSelectionToPickedWall()
{
    // Without a picked wall nothing happens and the selection stays as it is.
    const CAreaContour* wall = m_project.pickedWall;
    if (!wall)
        return;
    for (CTileArea* area : m_project.tileAreas.selection) {
        area->isUserWallId = true;
        // The wall's values are copied into the area, so the area keeps them when another wall is
        // picked later.
        area->userWallId = wall->id;
        area->userSideIndex = wall->sideIndex;
        area->userIcType = wall->constructionType;
        // Set inside the loop, so an empty selection does not mark the project as changed.
        SetModifiedFlag();
    }
    m_project.tileAreas.ClearSelection();
}

void CQuarnDoc::CancelSelectionWallAssignment()
{
    for (CTileArea* area : m_project.tileAreas.selection) {
        if (area->isUserWallId) {
            // Only the mark is taken back; the wall id, side and type stay in the area without it.
            // Areas that had no assignment do not count as a change.
            area->isUserWallId = false;
            SetModifiedFlag();
        }
    }
}

// A rectangle area that gains or loses a vertex is replaced by a polygon
// area in its place, so that it keeps its level; the rectangle stays with
// the undo record.
bool CQuarnDoc::ChangeActiveAreaVertex(bool insert)
{
    SetModifiedFlag();
    CTileAreaList& areas = m_project.tileAreas;
    CTileArea* area = areas.activeArea;
    if (!area)
        return false;
    CTileArea* replacement = nullptr;
    // The area reports through replacement whether it had to become another object. It stays null
    // when the area could change its own vertices.
    const bool changed = insert ? area->InsertVertex(&replacement, true) : area->DeleteVertex(&replacement, true);
    if (!changed)
        return false;
    if (replacement) {
        areas.TakePlaceOf(area, replacement);
        area->picked = false;
        // The selection must point to the new area instead of the one that left the list. If the
        // old one was not selected, the replacement is added so that the active area is always in
        // the selection.
        std::replace(areas.selection.begin(), areas.selection.end(), area, replacement);
        if (std::find(areas.selection.begin(), areas.selection.end(), replacement) == areas.selection.end())
            areas.selection.push_back(replacement);
        // hoverArea is cleared as well, since TakeOverLayingAt and ContinueShapeEditingAt work
        // with that pointer.
        if (areas.hoverArea == area)
            areas.hoverArea = nullptr;
        replacement->picked = true;
        areas.activeArea = replacement;
        areas.hasSelection = true;
    }
    if (!insert)
        RebuildAreaRegions();
    // Goes through activeArea and not the local pointer, which after a replacement still names the
    // old rectangle.
    areas.activeArea->LayTiles(*this, nullptr);
    return true;
}

int32_t CQuarnDoc::PickActiveAreaVertex(QPoint point, int32_t tolerance, bool savePick)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    return area ? area->PickVertex(point.x(), point.y(), tolerance, savePick) : CTileArea::kPickNone;
}

int32_t CQuarnDoc::BeginActiveAreaReshape(QPoint point, int32_t tolerance)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    if (!area)
        return CTileArea::kPickNone;
    const int32_t picked = area->PickVertex(point.x(), point.y(), tolerance, false);
    if (picked == CTileArea::kPickVertex || picked == CTileArea::kPickVerticalSide
        || picked == CTileArea::kPickHorizontalSide) {
        // Stays set for the whole drag until EndActiveAreaReshape clears it.
        area->isReshaping = true;
        SetModifiedFlag();
        ClearUndoBuffer();
        // The shape is recorded once, before the first movement. DragActiveAreaReshape adds no
        // records, so a single undo returns to the shape from before the drag, however many steps
        // it had.
        AddUndoRecord(NewShapeRecord(area));
    } else {
        // A press that hits neither a vertex nor a side hides the saved pick and leaves the undo
        // buffer alone.
        area->showSavedPick = false;
    }
    return picked;
}

void CQuarnDoc::DragActiveAreaReshape(QPoint point, int32_t dragged)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    if (!area)
        return;
    // The caller passes in the kind that BeginActiveAreaReshape returned. Any other kind moves
    // nothing, though the shape is still refreshed.
    if (dragged == CTileArea::kPickVertex)
        area->MovePickedVertex(point.x(), point.y(), false);
    else if (dragged == CTileArea::kPickVerticalSide || dragged == CTileArea::kPickHorizontalSide)
        area->MovePickedEdge(point.x(), point.y(), false);
    area->RefreshShape();
}

void CQuarnDoc::EndActiveAreaReshape()
{
    CTileArea* area = m_project.tileAreas.activeArea;
    if (!area)
        return;
    area->isReshaping = false;
    area->showSavedPick = false;
    // The tiles are laid once here, at the end, because the steps of the drag only refresh the
    // shape.
    area->LayTiles(*this, nullptr);
}

const CTileArea* CQuarnDoc::RestoreActiveAreaMenuPick()
{
    SetModifiedFlag();
    CTileArea* area = m_project.tileAreas.activeArea;
    // Without an active area the caller gets null, though the project is already marked as
    // changed.
    if (area)
        area->RestorePickedVertex(true);
    return area;
}

void CQuarnDoc::MoveActiveAreaPick(std::optional<QPoint> target)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    if (!area)
        return;
    // The kind is copied first because pickKind is reset further down. Without a target, or with
    // nothing picked that can move, the undo buffer is kept and the method only drops the pick and
    // refreshes the area.
    const int32_t picked = area->pickKind;
    const bool vertex = picked == CTileArea::kPickVertex;
    const bool side = picked == CTileArea::kPickVerticalSide || picked == CTileArea::kPickHorizontalSide;
    if (target && (vertex || side)) {
        SetModifiedFlag();
        ClearUndoBuffer();
        // Must come before the move, since the record has to hold the old shape.
        AddUndoRecord(NewShapeRecord(area));
        if (vertex)
            area->MovePickedVertex(target->x(), target->y(), false);
        else
            area->MovePickedEdge(target->x(), target->y(), false);
    }
    area->pickKind = CTileArea::kPickNone;
    area->RefreshShape();
    RebuildSelectedAreaRegions();
    area->LayTiles(*this, nullptr);
}

void CQuarnDoc::DropActiveAreaPick()
{
    if (CTileArea* area = m_project.tileAreas.activeArea)
        area->pickKind = CTileArea::kPickNone;
}

bool CQuarnDoc::ContinueShapeEditingAt(QPoint point)
{
    CTileAreaList& areas = m_project.tileAreas;
    CTileArea* active = areas.activeArea;
    // The order of the tests matters: FindAreaAt sets hoverArea, which the last test compares with
    // the active area. A point on the active area itself gives false, so editing simply goes on
    // there.
    if (!active || !FindAreaAt(point) || areas.hoverArea == active)
        return false;
    active->showSavedPick = false;
    areas.hoverArea->showSavedPick = false;
    SelectAreaAt(false, point.x(), point.y());
    return true;
}

bool CQuarnDoc::UndoLastChange()
{
    // With no record, the method returns false and the project is not marked as changed. A
    // restored step counts as a change in its own right.
    if (m_project.undo.GetCount() <= 0)
        return false;
    m_project.undo.Restore(true);
    SetModifiedFlag();
    return true;
}

// ---- Moving and copying ----

void CQuarnDoc::MoveSelectionBy(bool patternDesign, QPoint offset)
{
    SetModifiedFlag();
    ClearUndoBuffer();
    if (patternDesign) {
        PatternDesign().MoveSelectedPatternTiles(offset);
        return;
    }
    // Move takes two points and shifts by their difference, so going from (0, 0) to an offset of
    // (30, -10) shifts each area by exactly that offset.
    MoveSelectedAreas(QPoint(0, 0), offset);
    RebuildAreaRegions();
}

void CQuarnDoc::CopySelectionBy(bool patternDesign, QPoint step, int32_t count)
{
    SetModifiedFlag();
    ClearUndoBuffer();
    if (patternDesign) {
        PatternDesign().CopySelectedPatternTiles(step, count);
        return;
    }
    CopySelectedAreas(step, count);
    RebuildAreaRegions();
}

void CQuarnDoc::MoveOrCopySelection(bool patternDesign, bool copy, QPoint from, QPoint to, int32_t count,
                                    const QRect& extent)
{
    ClearUndoBuffer();
    SetModifiedFlag();
    // From (100, 50) to (130, 40) gives (30, -10). Helper lines, tiles and area copies use this
    // difference; openings and moved areas get the two points themselves.
    const QPoint offset = to - from;
    const CDrawEnvironment& lines = HelperLinesOf(m_project, patternDesign);
    // A selected helper line comes before everything else in both modes. The count matters only
    // for tiles and areas; a helper line or an opening is copied once.
    if (lines.hasSelection && lines.current) {
        MoveOrCopyHelperLine(patternDesign, copy, offset, extent);
    } else if (patternDesign) {
        if (copy)
            PatternDesign().CopySelectedPatternTiles(offset, count);
        else
            PatternDesign().MoveSelectedPatternTiles(offset);
    } else if (m_project.selectedOpening) {
        MoveOrCopyOpening(copy, from, to);
    } else if (copy) {
        CopySelectedAreas(offset, count);
    } else {
        MoveSelectedAreas(from, to);
    }
    // Runs for helper lines and openings too, which also renews the snap points and midpoints
    // after they moved.
    if (!patternDesign)
        RebuildAreaRegions();
}

void CQuarnDoc::MoveSelectedAreas(QPoint from, QPoint to)
{
    for (CTileArea* area : m_project.tileAreas.selection) {
        // The old shape has to be recorded before Move changes it. The callers empty the undo
        // buffer beforehand, so one action leaves one record per area.
        AddUndoRecord(NewShapeRecord(area));
        area->Move(from, to);
    }
}

void CQuarnDoc::CopySelectedAreas(QPoint step, int32_t count)
{
    CTileAreaList& areas = m_project.tileAreas;
    // A copy of the list, because Add below changes the selection while the loop runs.
    const std::vector<CTileArea*> sources(areas.selection.begin(), areas.selection.end());
    for (CTileArea* source : sources) {
        // Each copy of an area laid with a pattern is one more use of it: a pattern used twice
        // stands at 5 after one such area is copied with a count of 3.
        if (source->paveType == CTileArea::kPattern) {
            if (CPattern* pattern = FindPattern(source->patternID))
                pattern->usage += count;
        }
        for (int32_t i = 1; i <= count; ++i) {
            std::unique_ptr<CTileArea> copy = CopyOfArea(*source, *this);
            if (!copy)
                break;
            copy->OnShapeChanged();
            // Each copy is shifted from the source, not from the copy before it. A step of (20, 0)
            // and a count of 3 put the copies at 20, 40 and 60.
            copy->Move(QPoint(0, 0), step * i);
            copy->LayTiles(*this, nullptr);
            CTileArea* added = copy.release();
            // Only the last copy of each source is to end up selected, which is why i is compared
            // with the count.
            areas.Add(added, i == count, true);
            AddUndoRecord(CTileAreaList::NewAreaRecord(added, CUndoRecord::UNDO_AREA_INSERTED));
        }
        // The source loses its mark here and its place in the selection below, where one entry per
        // source is popped from the end. That removes the sources and not the copies only as long
        // as Add puts selected copies ahead of them.
        source->picked = false;
    }
    // The sources leave the selection; the last copy of each stays.
    for (size_t i = 0; i < sources.size() && !areas.selection.empty(); ++i)
        areas.selection.pop_back();
    // The entries were popped directly, so the list's own flags must be worked out again. One
    // source leaves one copy and no multiple selection; two sources leave two copies and set it.
    areas.hasSelection = !areas.selection.empty();
    areas.multiSelection = areas.selection.size() >= 2;
    areas.selectionChanged = true;
}

void CQuarnDoc::MoveOrCopyHelperLine(bool patternDesign, bool copy, QPoint offset, const QRect& extent)
{
    CDrawEnvironment& lines = HelperLinesOf(m_project, patternDesign);
    // The caller must have checked that current is not null, as MoveOrCopySelection does.
    CHLine* selected = lines.current;
    const auto stretch = [&extent](CHLine& line) {
        // The far edges are computed from width and height because QRect::right() and bottom() lie
        // one less: for a left edge of 0 and a width of 100, right() gives 99 and this gives 100.
        line.ExtendTo(extent.left(), extent.top(), extent.x() + extent.width(), extent.y() + extent.height());
    };
    if (!copy) {
        // Both points shift by the same amount, so the line keeps its direction. It is stretched
        // afterwards because the shift also moves its ends away from the extent's edges.
        selected->a += offset;
        selected->b += offset;
        stretch(*selected);
    } else {
        auto line = std::make_unique<CHLine>(selected->a + offset, selected->b + offset, selected->type);
        // The constructor is not given this property, so it has to be carried over separately.
        line->isDomal = selected->isDomal;
        stretch(*line);
        selected->selected = false;
        line->selected = true;
        // The pointer is taken before the line is moved into the environment, since afterwards the
        // unique_ptr is empty.
        CHLine* added = line.get();
        if (patternDesign)
            m_project.patternEnv.InsertHLine(std::move(line));
        else
            m_project.paveEnv.InsertHLine(std::move(line));
        lines.current = added;
        lines.hasSelection = true;
        lines.selectionChanged = true;
    }
    // A moved line and a copied one both cross the others in new places.
    if (patternDesign)
        m_project.patternEnv.UpdateIntersections();
    else
        m_project.paveEnv.UpdateIntersections();
}

void CQuarnDoc::MoveOrCopyOpening(bool copy, QPoint from, QPoint to)
{
    // The caller makes sure that an opening is selected; there is no test for null here.
    CAreaContour* opening = m_project.selectedOpening;
    if (!copy) {
        opening->MoveBy(from.x(), from.y(), to.x(), to.y());
    } else {
        // The copy is a new contour that receives the segments and is then shifted. The selection
        // stays on the original opening.
        auto outline = std::make_unique<CAreaContour>();
        outline->CopySegments(*opening);
        outline->MoveBy(from.x(), from.y(), to.x(), to.y());
        m_project.openings.push_back(std::move(outline));
    }
    BuildOpeningRegion();
    BuildWallSurfaceRegion();
}

// ---- Patterns and textures ----

void CQuarnDoc::ReloadTextures()
{
    SetModifiedFlag();
    m_project.patterns.ReloadTextures();
    for (CTileArea* area : TileAreas())
        area->ReloadTextures();
    const CQuarnSettings::Thumbnails& thumbnails = m_settings.thumbnails;
    // Comes after both the patterns and the areas have reloaded, so that the previews show the new
    // textures. The image lists follow the thumbnails, and the bar is refreshed last.
    m_project.patterns.UpdateThumbnails(thumbnails.patternsPanelTarget, thumbnails.patternsPanel);
    m_project.patterns.RefreshImageLists();
    m_frame.patternBar->RefreshPatternBar();
    if (m_settings.display.color)
        m_project.tileAreas.RelayAll();
}

void CQuarnDoc::RefreshPatternImages()
{
    const CQuarnSettings::Thumbnails& thumbnails = m_settings.thumbnails;
    // Renews only the active pattern's thumbnail, where ReloadTextures renews them all. The
    // project is not marked as changed, since only previews are touched.
    if (CPattern* active = m_project.patterns.Active())
        active->UpdateThumbnail(thumbnails.patternsPanelTarget, thumbnails.patternsPanel);
    m_project.patterns.RefreshImageLists();
}

CPattern* CQuarnDoc::AddEmptyPattern()
{
    SetModifiedFlag();
    // The list takes over the pattern and returns the pointer, which is made active at once;
    // DropAddedPattern relies on that.
    CPattern* added = m_project.patterns.AddNew(std::make_unique<CPattern>(*this));
    m_project.patterns.SetActive(added);
    return added;
}

void CQuarnDoc::DropAddedPattern(const CPattern* previous)
{
    CPatternList& patterns = m_project.patterns;
    // Removes whatever pattern is active, so it must be called while the added one still is. The
    // place of the previous pattern is looked up only after the removal, because positions in the
    // list can shift.
    patterns.RemoveActive();
    patterns.SetActive(patterns.GetAt(patterns.IndexOf(previous)));
}

void CQuarnDoc::ClearMissingTilesMark() { m_project.tilesMissing = false; }

void CQuarnDoc::RecountPatternUsage() { m_project.patterns.RecountUsage(); }

void CQuarnDoc::DeleteActivePattern()
{
    SetModifiedFlag();
    m_project.patterns.RemoveActive();
}

void CQuarnDoc::RenameActivePattern(const QString& name)
{
    CPattern* active = m_project.patterns.Active();
    if (!active)
        return;
    SetModifiedFlag();
    active->name = name;
}

// ---- Rasters and the patterns' uses ----

void CQuarnDoc::SetLayingRaster(int32_t stepX, int32_t stepY, QPoint referenceFromLowerLeft)
{
    RasterGrid& raster = m_project.paveEnv.raster;
    // A copy and not a reference, since the lines below overwrite the raster it is compared with.
    const RasterGrid saved = raster;
    raster.stepX = stepX;
    raster.stepY = stepY;
    // Has to run before the comparison, so that a moved reference point marks the project as
    // changed even when both steps are the same.
    PlaceRasterReference(m_project, referenceFromLowerLeft);
    if (!SameRaster(saved, raster))
        SetModifiedFlag();
}

void CQuarnDoc::SetPatternRaster(int32_t stepX, int32_t stepY)
{
    RasterGrid& raster = m_project.patternEnv.raster;
    const RasterGrid saved = raster;
    raster.stepX = stepX;
    raster.stepY = stepY;
    // The reference point is not touched here, so only a different step can make the two differ.
    if (!SameRaster(saved, raster))
        SetModifiedFlag();
}

void CQuarnDoc::SetPatternWorkspace(int32_t width, int32_t height)
{
    m_project.patternWorkspaceWidth = width;
    m_project.patternWorkspaceHeight = height;
}

void CQuarnDoc::UpdatePatternThumbnails(int32_t which, bool crop) { m_project.patterns.UpdateThumbnails(which, crop); }

void CQuarnDoc::ReleaseAreaPattern(const CTileArea& area)
{
    // Only an area laid with a pattern holds a use; for any other kind of laying, patternID is not
    // looked at and nothing is released.
    if (area.paveType == CTileArea::kPattern)
        m_project.patterns.ReleaseUse(area.patternID);
}

void CQuarnDoc::LayAreaWithPattern(CTileArea& area, int32_t patternId)
{
    // The same pattern laid again keeps its one use: released, then taken.
    ReleaseAreaPattern(area);
    // The release above goes by the area's old paveType and patternID, so the caller must not
    // change them beforehand. When an area goes from pattern 4 to pattern 7, 4 loses a use and 7
    // gains one. paveType itself is not set here.
    m_project.patterns.AddUse(patternId);
    area.patternID = patternId;
}
