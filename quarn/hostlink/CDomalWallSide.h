#pragma once

#include "CDomalSide.h"

#include <vector>

class CDomalHorzSide;

// A vertical face: a wall segment, or one of the four faces of a beam,
// support or chimney. Plan points and heights in metres as the host gives them.
class CDomalWallSide final : public CDomalSide
{
public:
    CDomalWallSide(const HostPoint& start, const HostPoint& end, float bottom, float top, float base,
                   int32_t sideIndex, CDomalElement* owner);

    float DistanceToPoint(float x, float y) const override;
    bool LiesAlong(const CDomalSide& other) const override;
    bool IsVertical() const override { return true; }
    int32_t GetSideIndex() const override { return m_sideIndex; }
    std::unique_ptr<CDomalSideRecord> BuildSideRecord(int32_t thickness) override;
    float GetLength() const override { return m_length; }
    float GetHeight() const override { return top - bottom; }
    void ShowToolFeedback(const HostObject& application) const override;
    bool CreateDomalObject(CDomalEventHandler& link, const AreaObjectInput& input, QString& failure) override;

    // The joint angle with the previous and the next side (0 without one, or
    // where a side has length 0): below π one kind of corner, π and more the other.
    float AngleAtStart() const;
    float AngleAtEnd() const;

    HostPoint start;
    HostPoint end;
    float top;
    float bottom;
    float base;
    CDomalWallSide* previous = nullptr; // not owned
    CDomalWallSide* next = nullptr;     // not owned
    // Faces of other elements standing against this one, in its frame.
    std::vector<CSideOutline> openings;
    CDomalHorzSide* linkedCover = nullptr; // not owned

private:
    int32_t m_sideIndex;
    float m_length;
};
