#pragma once

#include "CDomalHorzSide.h"
#include "CDomalWallSide.h"
#include "HostObject.h"

#include <cstdint>
#include <memory>
#include <vector>

// A host wall, beam, support or chimney as tileable sides: side k of the list
// has index k + 1; an upstand beam also has its cover face.
class CDomalElement
{
public:
    CDomalElement(int32_t constructionType, int32_t elementId, HostObject hostObject = {})
        : constructionType(constructionType), elementId(elementId), hostObject(std::move(hostObject))
    {
    }
    virtual ~CDomalElement() = default;
    CDomalElement(const CDomalElement&) = delete;
    CDomalElement& operator=(const CDomalElement&) = delete;

    // The side of the 1-based index; null outside the sides (and for a
    // beam's index 5 and up without a cover face).
    virtual CDomalSide* GetSide(int32_t sideIndex) const;
    // The record of a vertical side read from the host; null when the index
    // is not one of the sides or the host could not be read.
    virtual std::unique_ptr<CDomalSideRecord> CreateSideRecord(int32_t sideIndex) const { return nullptr; }
    // Registers the element with the host for change notices (a wall also
    // its sides, doors, windows and holes); the host's answers are not used.
    virtual void RegisterForChanges(const HostObject& application) const;
    // Colour of the cover face's texture (beams; 0 elsewhere or unread).
    virtual uint32_t CoverTextureColor() const { return 0; }
    // The nearest side to the plan point (the first on a tie) and its
    // distance; null and the largest float without sides.
    CDomalSide* FindNearestSide(const HostPoint& point, float& distance) const;

    const int32_t constructionType;
    const int32_t elementId;
    std::vector<std::unique_ptr<CDomalWallSide>> sides;
    std::unique_ptr<CDomalHorzSide> horizontalSide;
    // The host element it was read from, for the later reads.
    const HostObject hostObject;

protected:
    // The record of a beam, support or chimney face: the box from the side's
    // bottom to its top over its length, heights from its base.
    std::unique_ptr<CDomalSideRecord> BoxSideRecord(int32_t sideIndex, uint32_t textureColor) const;
};

// The change notices an element is registered for: unspecified, created,
// destroyed, moved and contour changed.
constexpr int32_t kAllChanges = 0x1f;
void RegisterObjectForChanges(const HostObject& application, const HostObject& object);
