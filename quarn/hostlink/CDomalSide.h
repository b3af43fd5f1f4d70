#pragma once

#include "HostObject.h"

#include "hostside/CDomalSideRecord.h"

#include <cstdint>
#include <memory>

class CDomalElement;
class CDomalEventHandler;
struct AreaObjectInput;

// One tileable face of a host element: a vertical side (CDomalWallSide) or
// the cover face on top of an upstand beam (CDomalHorzSide). Element lists
// and the link use a side through this interface without knowing its kind.
class CDomalSide
{
public:
    explicit CDomalSide(CDomalElement* owner) : m_owner(owner) {}
    virtual ~CDomalSide() = default;
    CDomalSide(const CDomalSide&) = delete;
    CDomalSide& operator=(const CDomalSide&) = delete;

    // Plan distance of the point from the side (metres).
    virtual float DistanceToPoint(float x, float y) const = 0;
    // Both ends lie on the other side's segment (within 0.01 m, alike).
    virtual bool LiesAlong(const CDomalSide& other) const = 0;
    virtual bool IsVertical() const = 0;
    virtual int32_t GetSideIndex() const = 0;
    // The side's record for a project: outline, openings and the helper lines
    // of its joints, thickness in millimetres. Null when the host could not
    // be read.
    virtual std::unique_ptr<CDomalSideRecord> BuildSideRecord(int32_t thickness) = 0;
    virtual float GetLength() const = 0;
    virtual float GetHeight() const = 0;
    // The tile area on this side as host 3D objects (pieces recorded in the
    // link); false when a host call failed, failure naming it.
    virtual bool CreateDomalObject(CDomalEventHandler& link, const AreaObjectInput& input, QString& failure) = 0;
    // Draws the side into the running host tool's graphics.
    virtual void ShowToolFeedback(const HostObject& application) const = 0;

    CDomalElement* Owner() const { return m_owner; }
    // The user picked the side with a host tool.
    bool picked = false;

private:
    CDomalElement* m_owner; // not owned
};
