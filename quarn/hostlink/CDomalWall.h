#pragma once

#include "CDomalElement.h"

// A host wall: side i is the wall's segment i, in the segment's own plan
// direction.
class CDomalWall final : public CDomalElement
{
public:
    // Null when a host read failed.
    static std::unique_ptr<CDomalWall> Read(const HostObject& wall);

    // The segment's outline (its shape, or its height points, or its box),
    // its texture colour and its doors, windows and holes.
    std::unique_ptr<CDomalSideRecord> CreateSideRecord(int32_t sideIndex) const override;
    void RegisterForChanges(const HostObject& application) const override;

private:
    CDomalWall(int32_t elementId, HostObject wall) : CDomalElement(actWall, elementId, std::move(wall)) {}
    bool ReadSides();
    // How far the openings of an outer side are raised: the floor slab of
    // the storey below, 0.1 for the lowest storey.
    std::optional<float> FloorOffset(const HostObject& segment) const;
    bool ReadOpenings(const HostObject& segment, int32_t segmentId, const CDomalWallSide& side, float floorOffset,
                      CDomalSideRecord& record) const;
};
