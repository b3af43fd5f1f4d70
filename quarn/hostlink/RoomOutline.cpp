/*
 * Turns a room contour read from the host into an outline and holes in a side record. The
 * reference corner is found first, and the wall starts are appended relative to it. Openings,
 * pillars and beams are then tested against the room in absolute plan coordinates, and those that
 * pass are shifted by the same corner. Mixing the two coordinate systems in a test would pick the
 * wrong holes.
 */
#include "RoomOutline.h"

#include "HostGeometry.h"

#include <algorithm>
#include <limits>

namespace {

HostPoint Relative(const HostPoint& p, const HostPoint& corner)
{
    return HostPoint{p.x - corner.x, p.y - corner.y};
}

} // namespace

bool IsPointInPolygon(const std::vector<HostPoint>& polygon, float px, float py)
{
    bool inside = false;
    // For an empty polygon j wraps to a huge value, but the loop body never runs, so j is not used
    // as an index.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const HostPoint& a = polygon[i];
        const HostPoint& b = polygon[j];
        // The first test passes only when the edge's ends lie on different sides of py, so the
        // division cannot be by zero. In a square from (0, 0) to (4, 4), the point (1, 2) has one
        // crossing to its right, at x = 4, and is inside.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

void AppendRoomContour(CDomalSideRecord& record, const RoomContourSource& contour, bool floor)
{
    HostPoint corner{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (const HostPoint& start : contour.wallStarts) {
        corner.x = std::min(corner.x, start.x);
        corner.y = std::min(corner.y, start.y);
    }
    for (const HostPoint& start : contour.wallStarts) {
        const HostPoint p = Relative(start, corner);
        record.AddPoint(p.x, p.y);
    }
    const std::vector<HostPoint>& room = contour.wallStarts;

    for (const std::vector<HostPoint>& opening : contour.ceilingOpenings) {
        // One vertex inside is enough, and the opening is then kept whole, not clipped to the
        // room.
        const bool cuts = std::any_of(opening.begin(), opening.end(),
                                      [&](const HostPoint& p) { return IsPointInPolygon(room, p.x, p.y); });
        if (!cuts)
            continue;
        CSideOutline hole{0, 0, 0, {}};
        for (const HostPoint& p : opening)
            hole.points.push_back(Relative(p, corner));
        record.holes.push_back(std::move(hole));
    }
    auto appendPillars = [&](const std::vector<RoomPillar>& pillars, int32_t constructionType) {
        for (const RoomPillar& pillar : pillars) {
            if (!pillar.counts || !IsPointInPolygon(room, pillar.position.x, pillar.position.y) ||
                (!floor && !pillar.toCeiling))
                continue;
            CSideOutline hole{pillar.id, 1, constructionType, {}};
            for (const HostPoint& p : FootprintCorners(pillar.position.x, pillar.position.y, pillar.angle,
                                                       pillar.width, pillar.thickness))
                hole.points.push_back(Relative(p, corner));
            record.holes.push_back(std::move(hole));
        }
    };
    appendPillars(contour.supports, actSupport);
    appendPillars(contour.chimneys, actChimney);
    for (const RoomBeam& beam : contour.beams) {
        const auto& c = beam.corners;
        // A beam is judged by its centre, so one that reaches past the walls still counts, with
        // its full rectangle.
        const HostPoint centre = GetQuadCentre(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
        if (!IsPointInPolygon(room, centre.x, centre.y) || beam.upstand != floor)
            continue;
        CSideOutline hole{beam.id, 1, actUnterzug, {}};
        for (const HostPoint& p : c)
            hole.points.push_back(Relative(p, corner));
        record.holes.push_back(std::move(hole));
    }
}
