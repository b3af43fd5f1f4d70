#pragma once

#include "CDomalElement.h"

// A support or chimney: four faces round its rectangular footprint, from the
// storey's base to the ceiling or to its own height.
class CDomalPillar : public CDomalElement
{
public:
    // The members of the same names on the support's and chimney's interfaces.
    struct Members
    {
        platform::DISPID id, getPos, story, toCeiling, height, width, thickness, angle, texture;
    };

    std::unique_ptr<CDomalSideRecord> CreateSideRecord(int32_t sideIndex) const override;

protected:
    CDomalPillar(int32_t constructionType, int32_t elementId, HostObject object, const Members& members)
        : CDomalElement(constructionType, elementId, std::move(object)), m_members(members)
    {
    }
    // angleToRadians: the host's angle as the footprint turns by it.
    bool ReadSides(float (*angleToRadians)(float));

private:
    const Members& m_members;
};

// Supports of type 0 or less have no faces.
class CDomalSupport final : public CDomalPillar
{
public:
    static std::unique_ptr<CDomalSupport> Read(const HostObject& support);

private:
    CDomalSupport(int32_t elementId, HostObject support);
};

class CDomalChimney final : public CDomalPillar
{
public:
    static std::unique_ptr<CDomalChimney> Read(const HostObject& chimney);

private:
    CDomalChimney(int32_t elementId, HostObject chimney);
};
