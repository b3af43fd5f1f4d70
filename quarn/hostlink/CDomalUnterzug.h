#pragma once

#include "CDomalElement.h"

// A host beam: sides 1 to 4 between its plan corners P1..P4, and over the
// slab its cover face, which answers every index from 5 up.
class CDomalUnterzug final : public CDomalElement
{
public:
    // Null when a host read failed.
    static std::unique_ptr<CDomalUnterzug> Read(const HostObject& beam);

    CDomalSide* GetSide(int32_t sideIndex) const override;
    std::unique_ptr<CDomalSideRecord> CreateSideRecord(int32_t sideIndex) const override;
    uint32_t CoverTextureColor() const override;

private:
    CDomalUnterzug(int32_t elementId, HostObject beam) : CDomalElement(actUnterzug, elementId, std::move(beam)) {}
    bool ReadSides();
};
