// A tile area that fills the closed region round a clicked point: the walls,
// the openings, the tile areas and (while shown) the helper lines are cut
// into region polygons at their crossings, and the smallest outline round
// the point is walked along them.
#include "doc/RegionAreas.h"

#include "doc/CQuarnDoc.h"
#include "doc/NewAreaAnswers.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "contour/CRegionPolygon.h"
#include "environment/CHLine.h"
#include "kernel/PlanGeometry.h"
#include "numbers/Rounding.h"
#include "region/CRegion.h"
#include "ui/UiServices.h"
#include "undo/CUndoRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// A walk that has not come back after this many vertices is given up.
constexpr int32_t kMaxOutlineVertices = 1000;
// A full circle in radians, from which ChooseAtCrossing takes an angle to get the one on the other
// side.
constexpr double kFullTurn = 6.283185307;

QPointF At(const RegionVertex* vertex) { return {vertex->x, vertex->y}; }

// The vertex that closes the crossed edge nearest to the point in the
// direction: 0 up (toward smaller y), 1 left, 2 down, 3 right.
RegionVertex* StartVertex(const std::vector<CRegionPolygon*>& polygons, int32_t direction, QPoint point, QSize size)
{
    // CastRay counts its directions from the larger coordinates and answers
    // with the vertex that opens the crossed edge.
    RegionVertex* opening = CastRay(polygons, (direction + 2) % 4, QPointF(point), size);
    // Direction 0 asks CastRay for 2, and direction 3 asks it for 1. When the ray meets no edge
    // the answer is null and the trace in this direction fails.
    return opening ? opening->next : nullptr;
}

// At a crossing: the continuation that turns most tightly toward the side
// the probe point marks. forward follows the walking sense in and out.
RegionVertex* ChooseAtCrossing(RegionVertex* previous, RegionVertex* current, QPoint probe, bool& forward)
{
    struct Candidate
    {
        RegionVertex* vertex;
        bool forward;
    };
    std::vector<Candidate> candidates;
    // The way straight on along the same polygon comes first, then both ways along each polygon
    // that crosses here. With one crossing polygon that makes three candidates; going back along
    // the own polygon is not among them.
    candidates.push_back({forward ? CRegionPolygon::NextDistinctVertex(current)
                                  : CRegionPolygon::PrevDistinctVertex(current),
                          forward});
    for (RegionVertex* partner : current->crossingLinks) {
        candidates.push_back({CRegionPolygon::NextDistinctVertex(partner), true});
        candidates.push_back({CRegionPolygon::PrevDistinctVertex(partner), false});
    }
    const double probeSide = SignedLineDistance(At(previous), At(current), QPointF(probe));
    RegionVertex* best = nullptr;
    double bestAngle = 0.0;
    for (const Candidate& candidate : candidates) {
        if (!candidate.vertex)
            continue;
        double angle = VectorAngle(*current, At(previous), At(candidate.vertex));
        const double candidateSide = SignedLineDistance(At(current), At(candidate.vertex), QPointF(probe));
        // If the probe lies on different sides of the incoming and the outgoing edge, the region's
        // corner is the larger angle between them. An angle of 1.57 then counts as 4.71 and loses
        // to tighter turns.
        if ((probeSide < 0.0 && candidateSide > 0.0) || (probeSide > 0.0 && candidateSide < 0.0))
            angle = kFullTurn - angle;
        // The strict comparison keeps the earlier candidate among equals, so the walk prefers to
        // stay on its polygon. The walking sense changes together with the chosen vertex; without
        // a usable candidate it stays and the answer is null.
        if (!best || angle < bestAngle) {
            best = candidate.vertex;
            bestAngle = angle;
            forward = candidate.forward;
        }
    }
    return best;
}

bool IsAxisParallelRectangle(const std::vector<QPoint>& outline)
{
    if (outline.size() != 4 || !IsRectangleCorners(outline[0], outline[1], outline[2], outline[3]))
        return false;
    // A rectangle may still stand at an angle, so each side must keep its x or its y. The corners
    // (0, 0), (10, 0), (10, 5), (0, 5) pass; (5, 0), (10, 5), (5, 10), (0, 5) fail at the first
    // side.
    for (size_t i = 0; i < 4; ++i) {
        const QPoint& a = outline[i];
        const QPoint& b = outline[(i + 1) % 4];
        if (a.x() != b.x() && a.y() != b.y())
            return false;
    }
    return true;
}

} // namespace

void BuildRegionPolygons(const ProjectContent& project, bool helperLinesShown,
                         std::vector<std::unique_ptr<CRegionPolygon>>& polygons)
{
    polygons.clear();
    const auto append = [&polygons] { return polygons.emplace_back(std::make_unique<CRegionPolygon>()).get(); };
    if (helperLinesShown) {
        for (const auto& line : project.paveEnv.hlines.Lines())
            append()->FromHLine(line->a, line->b);
    }
    for (const auto& wall : project.walls)
        append()->FromContour(*wall);
    for (const auto& opening : project.openings)
        append()->FromContour(*opening);
    for (const CTileArea* area = project.tileAreas.firstArea; area; area = area->nextArea) {
        if (area->type == CTileArea::kRectangle) {
            const auto* rect = static_cast<const CRectTileArea*>(area);
            // The two corners may be stored in either order: x1 = 30 and x2 = 10 give a left of 10
            // and a width of 20.
            const int32_t left = std::min(rect->x1, rect->x2), top = std::min(rect->y1, rect->y2);
            append()->FromRectArea(QRect(left, top, std::max(rect->x1, rect->x2) - left,
                                         std::max(rect->y1, rect->y2) - top));
        } else {
            // Each area that is not a rectangle is cast to a polygon area without a check, so a
            // further area type would need a branch of its own.
            append()->FromPolygonArea(static_cast<const CPolygonTileArea*>(area)->vertices);
        }
    }
}

// Answers 0 when the walk has come back to its start and 1 otherwise. The outline may hold the
// vertices of an unfinished walk in the second case, so the answer must be checked first. The
// crossings have to be inserted beforehand, or the walk could not change from one polygon to
// another.
int32_t TraceEnclosingPolygon(QSize workspace, const std::vector<CRegionPolygon*>& polygons, int32_t direction,
                              QPoint point, std::vector<QPoint>& outline)
{
    outline.clear();
    RegionVertex* const start = StartVertex(polygons, direction, point, workspace);
    if (!start)
        return 1;
    RegionVertex* previous = start->prev;
    RegionVertex* current = start;
    // The sign tells on which side of the first edge the point lies. It is kept for the whole
    // walk, since the region stays on the same side of the walker.
    const double side = SignedLineDistance(At(previous), At(current), QPointF(point));
    bool forward = true;
    int32_t visited = 0;
    std::vector<QPointF> walked;
    do {
        walked.push_back(QPointF(static_cast<float>(current->x), static_cast<float>(current->y)));
        ++visited;
        // The probe is taken beside the current edge rather than at the clicked point, which in a
        // region with recesses can lie on the other side of a later edge.
        const QPoint probe = ProbeEdgeSide(At(previous), At(current), side);
        RegionVertex* next = nullptr;
        if (current->crossing && !current->crossingLinks.empty())
            next = ChooseAtCrossing(previous, current, probe, forward);
        else
            next = forward ? CRegionPolygon::NextDistinctVertex(current) : CRegionPolygon::PrevDistinctVertex(current);
        previous = current;
        current = next;
    } while (current && current != start && visited < kMaxOutlineVertices);
    // Rounding waits until the walk is over, so that the turns are chosen from the exact crossing
    // coordinates.
    for (const QPointF& vertex : walked)
        outline.emplace_back(RoundHalfUp(vertex.x()), RoundHalfUp(vertex.y()));
    return current == start && visited < kMaxOutlineVertices ? 0 : 1;
}

// Answers 1, with a beep, when the point hits neither a wall nor a tile area or when no outline is
// found. An overlap or a refusal by the user gives 0 although no area is added, so 0 does not
// prove that one was made.
int32_t CQuarnDoc::CreateAreaInRegion(int32_t x, int32_t y)
{
    ProjectContent& project = m_project;
    const QPoint point(x, y);
    const bool onWall = HitTestWall(x, y);
    const bool onArea = project.tileAreas.FindAt(x, y);
    if (!onWall && !onArea) {
        Ui().beep();
        return 1;
    }
    std::vector<QPoint> outline;
    {
        // This vector owns the polygons and the one below only points into it. Both can go at the
        // end of the block because the outline holds plain points.
        std::vector<std::unique_ptr<CRegionPolygon>> owned;
        BuildRegionPolygons(project, m_settings.display.helpLines, owned);
        std::vector<CRegionPolygon*> polygons;
        for (const auto& polygon : owned)
            polygons.push_back(polygon.get());
        // Done once, before the first trace, as all four directions walk the same linked polygons.
        CRegionPolygon::InsertCrossings(polygons);
        bool found = false;
        // A ray can first meet something that does not enclose the point, such as an opening
        // beside it, so the directions are tried in turn until one gives a closed outline that
        // does not cross itself.
        for (int32_t direction = 0; direction < 4 && !found; ++direction) {
            found = TraceEnclosingPolygon(QSize(project.workspaceWidth, project.workspaceHeight), polygons, direction,
                                          point, outline) == 0
                    && !outline.empty()
                    && IsSimplePolygon(outline.data(), static_cast<int32_t>(outline.size()));
        }
        if (!found) {
            Ui().beep();
            return 1;
        }
    }
    std::unique_ptr<CTileArea> area;
    if (IsAxisParallelRectangle(outline)) {
        // A window-system rectangle: its far corner is left + width.
        QRect rect;
        PolygonToRect(rect, outline.data(), 4);
        auto rectangle = std::make_unique<CRectTileArea>(*this);
        rectangle->SetCorner(true, rect.x(), rect.y());
        // The far corner is computed because QRect::right() is one less: a left of 10 and a width
        // of 20 give 30 here, but 29 there.
        rectangle->SetCorner(true, rect.x() + rect.width(), rect.y() + rect.height());
        area = std::move(rectangle);
    } else {
        auto polygon = std::make_unique<CPolygonTileArea>(*this);
        for (const QPoint& vertex : outline)
            polygon->AppendVertex(true, vertex.x(), vertex.y());
        area = std::move(polygon);
    }
    const CQuarnSettings::PaveSettings& pave = m_settings.paveSettings;
    area->gap = pave.gap;
    area->gapColor = pave.gapColor;
    area->paveAngle = 0.0f;
    area->paveRefTileVertex = pave.refVertex;
    area->paveRefOffsetX = pave.refOffX;
    area->paveRefOffsetY = pave.refOffY;
    // Cropped by the walls unless the user keeps it beyond them (string 71).
    area->noWallCrop = false;
    // Called once corners and paving values are set, and before the checks below, which read the
    // area's outline region.
    area->OnShapeChanged();

    int32_t finding = kAreaValid;
    ValidateNewArea(*area, finding);
    // The overlap is known before anything is asked: the user is never
    // asked to keep an area that is then thrown away.
    for (const CTileArea* other = project.tileAreas.firstArea; other; other = other->nextArea) {
        // An area without an outline region cannot be compared and is passed over.
        if (area->outlineRegion && other->outlineRegion && !area->outlineRegion->And(*other->outlineRegion).IsEmpty()) {
            Ui().beep();
            return 0;
        }
    }
    if (!ConfirmNewArea(Ui(), *area, finding))
        return 0;
    // Up to here an early return frees the new area by itself; from here on the list owns it. It
    // is added as the only selected area.
    CTileArea* added = area.release();
    project.tileAreas.Add(added, true, false);
    project.tileAreas.BuildAreaRegion(added);
    // The older undo steps are dropped first, so inserting this area is the only step that can be
    // undone afterwards.
    project.undo.RemoveAll();
    SetModifiedFlag();
    project.undo.AddHead(CTileAreaList::NewAreaRecord(added, CUndoRecord::UNDO_AREA_INSERTED));
    // The new area takes over the selection, so a selected opening loses both its own mark and the
    // project's pointer to it, and selected helper lines are released too.
    if (project.selectedOpening) {
        project.selectedOpening->selected = false;
        project.selectedOpening = nullptr;
    }
    if (project.paveEnv.hlines.hasSelection)
        project.paveEnv.hlines.DeselectHLines();
    return 0;
}
