/*
 * Builds the record of a beam's cover face, unfolded into the plane of one vertical side, with a
 * helper line along each edge. linkedSide has to be set before BuildSideRecord, which returns null
 * without it. BuildSideRecord also fills unfoldedCorners, which CreateDomalObject later compares
 * with the tile outline, so the record comes first. Lengths stay in metres up to the helper lines,
 * which use whole millimetres.
 */
#include "CDomalHorzSide.h"

#include "ToolFeedback.h"

#include "CDomalElement.h"
#include "HostGeometry.h"

#include "environment/CHLine.h"
#include "hostside/HostSideLimits.h"
#include "numbers/Rounding.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kUpstandCoverOffset = 4;
constexpr int32_t kDownstandCoverOffset = 8;

} // namespace

CDomalHorzSide::CDomalHorzSide(const HostPoint& p1, const HostPoint& p2, const HostPoint& p3, const HostPoint& p4,
                               bool upstand, CDomalElement* owner)
    : CDomalSide(owner),
      corners{HostPoint{p1.x, p1.y}, HostPoint{p2.x, p2.y}, HostPoint{p3.x, p3.y}, HostPoint{p4.x, p4.y}},
      upstand(upstand)
{
    // The centre is where the diagonals p1-p3 and p2-p4 cross, so the corners must come in order
    // round the face.
    IntersectLines(p1.x, p1.y, p3.x, p3.y, p2.x, p2.y, p4.x, p4.y, centre.x, centre.y);
}

float CDomalHorzSide::DistanceToPoint(float x, float y) const
{
    // The largest float ranks the cover behind a side with a real plan distance.
    return std::numeric_limits<float>::max();
}

int32_t CDomalHorzSide::RecordSideIndex() const
{
    const int32_t k = linkedSide ? linkedSide->GetSideIndex() : 0;
    if (k < 1 || k > 4)
        return -1;
    // Linked side 3 gives 7 on an upstand beam and 11 otherwise. CDomalUnterzug::GetSide takes
    // every index from 5 up as the cover.
    return k + (upstand ? kUpstandCoverOffset : kDownstandCoverOffset);
}

std::unique_ptr<CDomalSideRecord> CDomalHorzSide::BuildSideRecord(int32_t thickness)
{
    const CDomalElement* owner = Owner();
    const int32_t sideIndex = RecordSideIndex();
    if (!owner || owner->constructionType != actUnterzug || sideIndex < 0)
        return nullptr;
    // A sideIndex of 0 or more implies that linkedSide is set and k lies in 1 to 4.
    const int32_t k = linkedSide->GetSideIndex();
    auto record = std::make_unique<CDomalSideRecord>(actUnterzug, owner->elementId, sideIndex);
    record->textureColor = owner->CoverTextureColor();

    const float hb = linkedSide->top - linkedSide->base;
    record->AddPoint(0.0f, hb);
    record->AddPoint(linkedSide->GetLength(), hb);

    // The two far corners in the frame of the linked side's corner A, x along A->B.
    const HostPoint& a = corners[size_t(k - 1)];
    const HostPoint& b = corners[size_t(k % 4)];
    HostMatrix frame;
    RotateMatrixZ(frame, AngleOfVector(b.x - a.x, b.y - a.y));
    MultiplyMatrix(frame, HostMatrix::Translation(-a.x, -a.y, 0.0f));
    // Steps 2 and 3 carry on round the face from B: with k = 4, A is corners[3] and B corners[0],
    // then corners[1] and corners[2] follow.
    for (int32_t step : {2, 3}) {
        HostPoint corner = corners[size_t((k - 1 + step) % 4)];
        TransformPoint(corner, frame);
        record->AddPoint(corner.x, hb + corner.y);
    }
    for (size_t i = 0; i < 4; ++i)
        unfoldedCorners[i] = record->outline[i];
    // A cover beyond the millimetre range gets no edge lines; the document
    // refuses it whole.
    if (!DomalSideFits(*record))
        return record;

    // A line along each edge, the thickness to its right (millimetres).
    for (size_t i = 0; i < 4; ++i) {
        const HostPoint& from = unfoldedCorners[i];
        const HostPoint& to = unfoldedCorners[(i + 1) % 4];
        const double dx = double(to.x - from.x) * 1000.0, dy = double(to.y - from.y) * 1000.0;
        const double length = std::hypot(dx, dy);
        // The unit normal to the right of the edge, y pointing up. From (0, 0.5) to (2, 0.5) m at
        // thickness 10 it is (0, -1), so the line runs from (0, 490) to (2000, 490). A zero-length
        // edge gets a zero normal instead of a division by zero.
        const double nx = length > 0.0 ? dy / length : 0.0, ny = length > 0.0 ? -dx / length : 0.0;
        const QPoint start(RoundHalfUp(double(from.x) * 1000.0 + thickness * nx),
                           RoundHalfUp(double(from.y) * 1000.0 + thickness * ny));
        auto line = std::make_unique<CHLine>(start, start + QPoint(RoundHalfUp(dx), RoundHalfUp(dy)),
                                             CHLine::kThroughTwoPoints);
        line->isDomal = true;
        record->helperLines.push_back(std::move(line));
    }
    return record;
}

void CDomalHorzSide::ShowToolFeedback(const HostObject& application) const
{
    // A picked cover shows nothing of its own; one not linked cannot.
    if (!picked && linkedSide)
        ShowCoverFeedbackWithSide(application, *this, *linkedSide);
}
