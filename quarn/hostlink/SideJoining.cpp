/*
 * Relates wall sides to one another by their plan positions: one function links neighbours end to
 * start, the other projects a side onto another as an opening rectangle.
 */
#include "SideJoining.h"

#include "CDomalElement.h"

#include <cmath>

namespace {

constexpr float kJoinTolerance = 0.01f;

bool Meet(const HostPoint& p, const HostPoint& q)
{
    return std::fabs(p.x - q.x) < kJoinTolerance && std::fabs(p.y - q.y) < kJoinTolerance;
}

} // namespace

void JoinAdjacentSides(CDomalWallSide& a, CDomalWallSide& b)
{
    // When both ends meet, the previous link wins and next stays as it was.
    if (Meet(a.start, b.end))
        a.previous = &b;
    else if (Meet(a.end, b.start))
        a.next = &b;
}

void AddSideRectangle(const CDomalWallSide& s, CDomalWallSide& target)
{
    const CDomalElement* owner = s.Owner();
    CSideOutline outline{owner ? owner->elementId : 0, s.GetSideIndex(), owner ? owner->constructionType : 0, {}};
    // Distances from the target's start become the x values: with that start at (0, 0), a side
    // from (1, 0) to (3, 0) spans 1 to 3.
    const float a = std::hypot(s.start.x - target.start.x, s.start.y - target.start.y);
    const float b = std::hypot(s.end.x - target.start.x, s.end.y - target.start.y);
    // The heights as the side has them, not measured from either base.
    outline.points = {HostPoint{a, s.bottom}, HostPoint{b, s.bottom}, HostPoint{b, s.top}, HostPoint{a, s.top}};
    target.openings.push_back(std::move(outline));
}
