/*
 * Converts between the cuts' lengths, which live in the caller's values, and their shares of the
 * sides, which live here. Start, WidthChanged and HeightChanged go from share to length; CutTyped
 * and CutDragged go from length to share. Since a change of side leaves the shares alone, rounding
 * doesn't build up over repeated changes.
 */
#include "WallCutProportions.h"

#include "numbers/Rounding.h"

namespace {

uint32_t Scaled(uint32_t side, float ratio)
{
    // Multiplied in double, because a float holds each whole number exactly only up to 16777216.
    return uint32_t(RoundToInt(double(side) * double(ratio)));
}

bool IsRun(WallCut cut) { return cut == WallCut::LeftRun || cut == WallCut::RightRun; }

} // namespace

void WallCutProportions::Start(WallDefinitionValues& values) const
{
    values.leftRun = values.rightRun = Scaled(values.width, kStartRatio);
    values.leftDrop = values.rightDrop = Scaled(values.height, kStartRatio);
}

// Returns a reference into the values, through which the callers below change the cut in place.
uint32_t& WallCutProportions::Length(WallCut cut, WallDefinitionValues& values)
{
    switch (cut) {
    case WallCut::LeftRun: return values.leftRun;
    case WallCut::RightRun: return values.rightRun;
    case WallCut::LeftDrop: return values.leftDrop;
    case WallCut::RightDrop: break;
    }
    return values.rightDrop;
}

float WallCutProportions::Ratio(WallCut cut) const
{
    switch (cut) {
    case WallCut::LeftRun: return m_leftRun;
    case WallCut::RightRun: return m_rightRun;
    case WallCut::LeftDrop: return m_leftDrop;
    case WallCut::RightDrop: break;
    }
    return m_rightDrop;
}

void WallCutProportions::TakeRatio(WallCut cut, WallDefinitionValues& values)
{
    // Runs are shares of the width, drops of the height: a run of 500 on a width of 4000 gives
    // 0.125.
    const uint32_t side = IsRun(cut) ? values.width : values.height;
    if (side == 0)
        return;
    const float ratio = float(Length(cut, values)) / float(side);
    switch (cut) {
    case WallCut::LeftRun: m_leftRun = ratio; break;
    case WallCut::RightRun: m_rightRun = ratio; break;
    case WallCut::LeftDrop: m_leftDrop = ratio; break;
    case WallCut::RightDrop: m_rightDrop = ratio; break;
    }
}

void WallCutProportions::CutTyped(WallCut cut, WallDefinitionValues& values)
{
    uint32_t& length = Length(cut, values);
    // Unsigned on purpose: the other run beyond the width wraps the limit high.
    uint32_t limit = values.height;
    // Width 4000 less a right run of 1320 limits the left run to 2680. At width 1000 and a right
    // run of 1200 the limit wraps to 4294967096.
    if (cut == WallCut::LeftRun)
        limit = values.width - values.rightRun;
    else if (cut == WallCut::RightRun)
        limit = values.width - values.leftRun;
    if (length > limit)
        length = limit;
    // Comes after the limiting, so that the share belongs to the length that is kept.
    TakeRatio(cut, values);
}

void WallCutProportions::CutDragged(WallCut cut, uint32_t length, WallDefinitionValues& values)
{
    Length(cut, values) = length;
    TakeRatio(cut, values);
}

// With shares of 0.25 and 0.33, a width of 2000 gives runs of 500 and 660; the drops don't depend
// on it.
void WallCutProportions::WidthChanged(WallDefinitionValues& values) const
{
    values.leftRun = Scaled(values.width, m_leftRun);
    values.rightRun = Scaled(values.width, m_rightRun);
}

void WallCutProportions::HeightChanged(WallDefinitionValues& values) const
{
    values.leftDrop = Scaled(values.height, m_leftDrop);
    values.rightDrop = Scaled(values.height, m_rightDrop);
}
