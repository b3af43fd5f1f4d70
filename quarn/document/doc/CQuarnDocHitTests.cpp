#include "doc/CQuarnDoc.h"

#include "contour/CAreaContour.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kWallKind = 0;
constexpr int32_t kOpeningKind = 1;

// The outline list that an engine search names by its kind; null for any
// other kind.
const OutlineList* OutlinesOfKind(const CQuarnDoc& doc, int32_t kind)
{
    if (kind == kWallKind)
        return &doc.Project().walls;
    if (kind == kOpeningKind)
        return &doc.Project().openings;
    return nullptr;
}

// Picking: a built region has the last word, so a point in a notch of a
// non-rectangular outline misses it; without one the bounding rectangle
// (right and bottom edges left out) decides.
bool HitsRegionFirst(const CAreaContour& outline, QPoint point)
{
    return outline.IsRegionValid() ? outline.Region().Contains(point) : outline.Bounds().contains(point);
}

// Finding the wall of a point: the region or, failing that, the bounding
// rectangle, so the region's excluded right and bottom borders still count.
bool HitsRegionOrRect(const CAreaContour& outline, QPoint point)
{
    return (outline.IsRegionValid() && outline.Region().Contains(point)) || outline.Bounds().contains(point);
}

// The first outline hit, as changeable as the list is.
template <typename Outlines>
auto FirstHit(Outlines& outlines, QPoint point, bool (*hits)(const CAreaContour&, QPoint))
    -> decltype(outlines.front().get())
{
    const auto found =
        std::find_if(outlines.begin(), outlines.end(), [&](const auto& outline) { return hits(*outline, point); });
    return found == outlines.end() ? nullptr : found->get();
}

} // namespace

int32_t CQuarnDoc::ClearWallOutlines()
{
    m_project.walls.clear();
    // The picked wall can only point into this list.
    m_project.pickedWall = nullptr;
    return 0;
}

int32_t CQuarnDoc::ClearOpeningOutlines()
{
    m_project.openings.clear();
    m_project.selectedOpening = nullptr;
    return 0;
}

bool CQuarnDoc::HitTestWall(int32_t x, int32_t y)
{
    m_project.pickedWall = FirstHit(m_project.walls, QPoint(x, y), HitsRegionFirst);
    return m_project.pickedWall != nullptr;
}

bool CQuarnDoc::HitTestWallForPolygon(int32_t x, int32_t y)
{
    // A miss keeps the wall picked before: an opening none of whose vertices
    // lies on a wall takes that wall.
    const CAreaContour* wall = FindWallAt(x, y);
    if (wall)
        m_project.pickedWall = wall;
    return wall != nullptr;
}

const CAreaContour* CQuarnDoc::FindWallAt(int32_t x, int32_t y) const
{
    return FirstHit(m_project.walls, QPoint(x, y), HitsRegionOrRect);
}

bool CQuarnDoc::HitTestOpening(int32_t x, int32_t y)
{
    if (m_project.selectedOpening)
        m_project.selectedOpening->selected = false;
    m_project.selectedOpening = FirstHit(m_project.openings, QPoint(x, y), HitsRegionFirst);
    if (!m_project.selectedOpening)
        return false;
    m_project.selectedOpening->selected = true;
    return true;
}

void CQuarnDoc::DeleteSelectedOpening()
{
    SetModifiedFlag(true);
    if (!m_project.selectedOpening)
        return;
    const auto found = std::find_if(m_project.openings.begin(), m_project.openings.end(),
                                    [this](const auto& outline) { return outline.get() == m_project.selectedOpening; });
    if (found != m_project.openings.end()) {
        m_project.openings.erase(found);
        m_project.selectedOpening = nullptr;
    }
    BuildOpeningRegion();
    BuildWallSurfaceRegion();
    m_project.tileAreas.BuildAllRegions();
    RebuildSnapPoints();
    RebuildMidpoints();
}

bool CQuarnDoc::HitTestOutlineEdge(int32_t kind, QPoint point, int32_t tolerance, QPoint& foot, QPoint& start,
                                   QPoint& end) const
{
    const OutlineList* outlines = OutlinesOfKind(*this, kind);
    if (!outlines)
        return false;
    return std::any_of(outlines->begin(), outlines->end(), [&](const auto& outline) {
        return outline->HitTestEdge(point, tolerance, foot, start, end);
    });
}

bool CQuarnDoc::FindNearestOutlineVertex(int32_t kind, QPoint point, int32_t tolerance, double& distance,
                                         QPoint& vertex) const
{
    const OutlineList* outlines = OutlinesOfKind(*this, kind);
    if (!outlines)
        return false;
    double best = std::numeric_limits<double>::max();
    bool found = false;
    for (const auto& outline : *outlines) {
        double candidateDistance = 0.0;
        QPoint candidate;
        // Strictly nearer only: on equal distances the earlier outline stays.
        if (outline->FindNearestVertex(point, tolerance, candidateDistance, candidate) && candidateDistance < best) {
            best = candidateDistance;
            vertex = candidate;
            found = true;
        }
    }
    if (found)
        distance = best;
    return found;
}

bool CQuarnDoc::FindOutlineEdgeDirection(int32_t kind, int32_t x, int32_t y, int32_t& dx, int32_t& dy,
                                         QPoint& foot) const
{
    const OutlineList* outlines = OutlinesOfKind(*this, kind);
    if (!outlines)
        return false;
    return std::any_of(outlines->begin(), outlines->end(),
                       [&](const auto& outline) { return outline->HitTestTangent(x, y, dx, dy, foot); });
}

void CQuarnDoc::ViewToDocPoint(QPoint& point, QSize size) const
{
    point = MakeDocPoint(point.x(), point.y(), size);
}

void CQuarnDoc::DocToViewPoint(QPoint& point, QSize size) const
{
    point = MakeViewPoint(point.x(), point.y(), size);
}

QPoint CQuarnDoc::MakeDocPoint(int32_t x, int32_t y, QSize size) const
{
    return QPoint(x - kWorkspaceMargin, ViewToDocY(y, size));
}

QPoint CQuarnDoc::MakeViewPoint(int32_t x, int32_t y, QSize size) const
{
    // The y mapping is its own inverse.
    return QPoint(x + kWorkspaceMargin, ViewToDocY(y, size));
}

QRect CQuarnDoc::GetDrawingExtent() const
{
    const bool patternMode = m_pView && m_pView->IsPatternMode();
    const int32_t marginX = m_pView ? m_pView->MarginX() : 20;
    const int32_t marginY = m_pView ? m_pView->MarginY() : 20;
    const int32_t width = patternMode ? m_project.patternWorkspaceWidth : m_project.workspaceWidth;
    const int32_t height = patternMode ? m_project.patternWorkspaceHeight : m_project.workspaceHeight;
    int32_t left = 40 - marginX;
    int32_t top = 40 - marginY;
    int32_t right = width + marginX - 40;
    int32_t bottom = height + marginY - 40;
    if (!patternMode) {
        left = std::min(left, 0);
        top = std::min(top, 0);
        right = std::max(right, width);
        bottom = std::max(bottom, height);
    }
    // Edges, not a size: the extent runs from (left, top) to (right, bottom).
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
