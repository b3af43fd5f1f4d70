#pragma once

#include "CDomalElement.h"
#include "RoomOutline.h"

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
    // A support's (type 4) or chimney's (type 5) footprint as the host gives
    // it, the angle in radians; nothing when a read failed.
    static std::optional<RoomPillar> ReadFootprint(const HostObject& object, int32_t constructionType);

protected:
    CDomalPillar(int32_t constructionType, int32_t elementId, HostObject object, const Members& members)
        : CDomalElement(constructionType, elementId, std::move(object)), m_members(members)
    {
    }
    bool ReadSides();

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
