/*
 * Answers geometric questions about one vertical face and builds its record for laying.
 * BuildSideRecord gets the outline from the owner, adds the openings kept on this side and then a
 * vertical helper line for each end that has a joint. The previous and next links must be set
 * before that call, since a missing neighbour gives angle 0 and therefore no line.
 */
#include "CDomalWallSide.h"

#include "ToolFeedback.h"

#include "CDomalElement.h"
#include "HostGeometry.h"

#include "environment/CHLine.h"
#include "hostside/HostSideLimits.h"
#include "numbers/Rounding.h"

#include <cmath>
#include <optional>

using namespace hostgeometry;

namespace {

constexpr float kAlongTolerance = 0.01f;

// Offset of a joint's helper line from the corner, millimetres: the mitre of
// a covering of the thickness, positive for both kinds of corner. Nothing
// for a corner so sharp that the mitre leaves the millimetre range.
std::optional<int32_t> JointOffset(int32_t thickness, float angle)
{
    // Both kinds of corner are folded to the angle below π. Thickness 10 gives 10 at π/2 and at
    // 3π/2, and a straight joint at π gives 0.
    const float half = angle < kPi ? kHalfPi - angle / 2.0f : kHalfPi - (kTwoPi - angle) / 2.0f;
    const double offset = double(float(thickness) * std::tan(half));
    if (!FitsInt32(offset))
        return std::nullopt;
    return RoundHalfUp(offset);
}

std::unique_ptr<CHLine> JointLine(int32_t x)
{
    auto line = std::make_unique<CHLine>(QPoint(x, 0), QPoint(x, 0), CHLine::kVertical);
    line->isDomal = true;
    return line;
}

} // namespace

CDomalWallSide::CDomalWallSide(const HostPoint& start, const HostPoint& end, float bottom, float top, float base,
                               int32_t sideIndex, CDomalElement* owner)
    : CDomalSide(owner),
      start{start.x, start.y},
      end{end.x, end.y},
      top(top),
      bottom(bottom),
      base(base),
      m_sideIndex(sideIndex),
      m_length(std::sqrt((end.x - start.x) * (end.x - start.x) + (end.y - start.y) * (end.y - start.y)))
{
}

float CDomalWallSide::DistanceToPoint(float x, float y) const
{
    return DistanceToSegment(x, y, start.x, start.y, end.x, end.y);
}

bool CDomalWallSide::LiesAlong(const CDomalSide& other) const
{
    // The second test compares the two distances with each other, so the end may lie slightly
    // beyond the tolerance: 0.008 and 0.015 still pass.
    const float d1 = other.DistanceToPoint(start.x, start.y);
    const float d2 = other.DistanceToPoint(end.x, end.y);
    return d1 < kAlongTolerance && std::fabs(d1 - d2) < kAlongTolerance;
}

float CDomalWallSide::AngleAtStart() const
{
    return previous ? FullAngleAtVertex(previous->start, start, end) : 0.0f;
}

float CDomalWallSide::AngleAtEnd() const
{
    return next ? FullAngleAtVertex(start, end, next->end) : 0.0f;
}

std::unique_ptr<CDomalSideRecord> CDomalWallSide::BuildSideRecord(int32_t thickness)
{
    std::unique_ptr<CDomalSideRecord> record = Owner() ? Owner()->CreateSideRecord(m_sideIndex) : nullptr;
    if (!record)
        return nullptr;
    record->holes.insert(record->holes.end(), openings.begin(), openings.end());
    // A side beyond the millimetre range gets no joints; the document
    // refuses it whole.
    if (!DomalSideFits(*record))
        return record;

    const float startAngle = AngleAtStart();
    // The sign is chosen here, as JointOffset gives none: an offset of 10 puts the line at 10 for
    // an angle below π, otherwise at -10.
    if (startAngle != 0.0f)
        if (const std::optional<int32_t> d = JointOffset(thickness, startAngle))
            record->helperLines.push_back(JointLine(startAngle < kPi ? *d : -*d));
    const float endAngle = AngleAtEnd();
    if (endAngle != 0.0f)
        if (const std::optional<int32_t> d = JointOffset(thickness, endAngle)) {
            // The record's width is in metres, helper lines are in millimetres. A width of 3.0
            // with offset 10 gives 2990 below π and 3010 from π on. The sum can leave the int32_t
            // range although both parts fit, hence the second check.
            const double width = double(record->Width()) * 1000.0;
            const double x = endAngle < kPi ? width - *d : width + *d;
            if (FitsInt32(x))
                record->helperLines.push_back(JointLine(RoundHalfUp(x)));
        }
    return record;
}

void CDomalWallSide::ShowToolFeedback(const HostObject& application) const
{
    ShowWallSideFeedback(application, *this);
}
