#pragma once

#include <cstdint>

// The wall definition dialog's values, lengths in millimetres.
struct WallDefinitionValues
{
    int32_t shape = 0; // 0 rectangle, 1 top corners cut, 2 drawn by hand
    uint32_t width = 0;
    uint32_t height = 0;
    // The top corners' cuts: runs along the top edge from the side edges,
    // drops down the side edges from the top edge.
    uint32_t leftRun = 0;
    uint32_t rightRun = 0;
    uint32_t leftDrop = 0;
    uint32_t rightDrop = 0;
};

enum class WallCut { LeftRun, RightRun, LeftDrop, RightDrop };

// The cuts' proportions of the wall's sides (single precision), which carry
// the template's shape when the width or height changes. A side of length 0
// leaves its cuts' ratios as they were, so that nothing is divided by zero.
class WallCutProportions
{
public:
    static constexpr float kStartRatio = 0.33f;

    // The cuts from the starting ratios.
    void Start(WallDefinitionValues& values) const;
    // A cut typed by the user: a run is kept within the width less the other
    // run, a drop within the height (compared as unsigned values); then its
    // ratio follows.
    void CutTyped(WallCut cut, WallDefinitionValues& values);
    // A cut given by the preview's handle: its ratio follows.
    void CutDragged(WallCut cut, uint32_t length, WallDefinitionValues& values);
    void WidthChanged(WallDefinitionValues& values) const;
    void HeightChanged(WallDefinitionValues& values) const;

    float Ratio(WallCut cut) const;
    static uint32_t& Length(WallCut cut, WallDefinitionValues& values);

private:
    void TakeRatio(WallCut cut, WallDefinitionValues& values);

    float m_leftRun = kStartRatio;
    float m_rightRun = kStartRatio;
    float m_leftDrop = kStartRatio;
    float m_rightDrop = kStartRatio;
};
