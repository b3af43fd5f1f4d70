/*
 * Answers snap queries from the wall contours and tile areas held by the engine's fakes. The
 * search for an outline vertex compares the contours and keeps the nearest hit, while the other
 * searches stop at the first hit in list order. References to both fakes are kept, so a wall or
 * area added later is seen by the next query, and the fakes must outlive this object.
 */
#pragma once

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "host/ISnapSources.h"
#include "host/tests/FakeEngineRoles.h"

#include <QPoint>

// Snaps to the outlines of a fake wall surface and the areas of a fake
// area list, as the document snaps to its own.
class FakeSnapSources : public ISnapSources
{
public:
    FakeSnapSources(const FakeWallSurface& walls, const FakeProjectLists& lists) : m_walls(walls), m_lists(lists) {}

    bool FindNearestOutlineVertex(int32_t kind, QPoint point, int32_t tolerance, double& distance,
                                  QPoint& vertex) const override
    {
        // Kind 0 searches the walls and 1 the openings; another kind finds nothing and leaves the
        // outputs alone.
        if (kind != 0 && kind != 1)
            return false;
        bool found = false;
        for (const CAreaContour* outline : kind == 0 ? m_walls.walls : m_walls.openings) {
            double d = 0.0;
            QPoint hit;
            // The first hit counts whatever distance holds on entry. Later ones must be strictly
            // nearer, so the earlier outline wins a tie.
            if (outline->FindNearestVertex(point, tolerance, d, hit) && (!found || d < distance)) {
                distance = d;
                vertex = hit;
                found = true;
            }
        }
        return found;
    }
    bool HitTestOutlineEdge(int32_t kind, QPoint point, int32_t tolerance, QPoint& foot, QPoint& start,
                            QPoint& end) const override
    {
        if (kind != 0 && kind != 1)
            return false;
        for (const CAreaContour* outline : kind == 0 ? m_walls.walls : m_walls.openings)
            if (outline->HitTestEdge(point, tolerance, foot, start, end))
                return true;
        return false;
    }
    bool SnapToAreaVertices(QPoint point, int32_t tolerance, QPoint& vertex) const override
    {
        double distance = 0.0;
        for (CTileArea* area : m_lists.areas)
            if (!area->isReshaping && area->SnapToVertex(point, tolerance, distance, vertex))
                return true;
        return false;
    }
    bool SnapToAreaEdges(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                         QPoint& end) const override
    {
        for (CTileArea* area : m_lists.areas)
            if (!area->isReshaping && area->SnapToEdge(point, tolerance, distance, foot, start, end))
                return true;
        return false;
    }
    const IPatternSnapTargets* ActivePatternTiles() const override { return patternTiles; }

    const IPatternSnapTargets* patternTiles = nullptr;

private:
    const FakeWallSurface& m_walls;
    const FakeProjectLists& m_lists;
};

// The roles of the engine's tests with the snaps to their walls and areas.
struct SnappingRoles : FakeEngineRoles
{
    // The base class makes walls and lists first, so the references bind to finished objects.
    FakeSnapSources snaps{walls, lists};
};
