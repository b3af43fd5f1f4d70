#pragma once

#include "CDomalSide.h"

#include <array>

class CDomalWallSide;

// The cover face on top of an upstand beam, measured from one of the beam's
// vertical sides (the linked side, set by the link before the record is built).
class CDomalHorzSide final : public CDomalSide
{
public:
    CDomalHorzSide(const HostPoint& p1, const HostPoint& p2, const HostPoint& p3, const HostPoint& p4, bool upstand,
                   CDomalElement* owner);

    float DistanceToPoint(float x, float y) const override;
    bool LiesAlong(const CDomalSide& other) const override { return false; }
    bool IsVertical() const override { return false; }
    int32_t GetSideIndex() const override { return 5; }
    // The index its record carries: the linked side's index plus 4 on an
    // upstand beam, plus 8 under a downstand one; -1 while no side 1 to 4 is linked.
    int32_t RecordSideIndex() const;
    // Only for a beam with a linked side; the cover drawn unfolded above the
    // linked side's outline, with a helper line along each edge.
    std::unique_ptr<CDomalSideRecord> BuildSideRecord(int32_t thickness) override;
    float GetLength() const override { return 0.0f; }
    float GetHeight() const override { return 0.0f; }
    void ShowToolFeedback(const HostObject& application) const override;
    bool CreateDomalObject(CDomalEventHandler& link, const AreaObjectInput& input, QString& failure) override;

    std::array<HostPoint, 4> corners;
    std::array<HostPoint, 4> unfoldedCorners{};
    HostPoint centre;
    bool upstand;
    CDomalWallSide* linkedSide = nullptr; // not owned
};
