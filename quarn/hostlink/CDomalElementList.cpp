/*
 * Turns host elements into stored CDomalElement objects and finds sides among them, either by a
 * stored element id and side index or by a plan point. Both searches fetch their element through
 * GetElement, which reads the host only when the id is not yet in m_elements. The list owns the
 * elements and the callers get plain pointers, which stay good until Clear.
 */
#include "CDomalElementList.h"

#include "CDomalPillar.h"
#include "CDomalUnterzug.h"
#include "CDomalWall.h"
#include "HostCollections.h"
#include "HostElementMembers.h"

#include "DomalDispids.h"

#include <limits>

namespace dispid = dmconn::dispid;

std::unique_ptr<CDomalElement> ReadHostElement(const HostObject& hostElement, int32_t constructionType)
{
    switch (constructionType) {
    case actWall:
        return CDomalWall::Read(hostElement);
    case actUnterzug:
        return CDomalUnterzug::Read(hostElement);
    case actSupport:
        return CDomalSupport::Read(hostElement);
    case actChimney:
        return CDomalChimney::Read(hostElement);
    default:
        return nullptr;
    }
}

CDomalElement* CDomalElementList::GetElement(int32_t elementId, const HostObject& hostElement, int32_t constructionType)
{
    for (const auto& element : m_elements)
        if (element->elementId == elementId)
            return element.get();
    // A failed read adds nothing, so the next request for the same id tries the host again.
    std::unique_ptr<CDomalElement> element = ReadHostElement(hostElement, constructionType);
    if (!element)
        return nullptr;
    // The vector holds pointers to the elements, so its growth moves no element and side pointers
    // handed out earlier stay valid.
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

CDomalSide* CDomalElementList::FindSideById(const HostObject& application, int32_t elementId, int32_t sideIndex,
                                            int32_t constructionType)
{
    // Types below actWall end here without a call of MembersOf.
    const ElementMembers* members = constructionType >= actWall ? MembersOf(constructionType) : nullptr;
    if (!members)
        return nullptr;
    // Two results are needed: ended with a null result means the element was found but has no such
    // side, which also stops the walk over the remaining storeys.
    CDomalSide* result = nullptr;
    bool ended = false;
    // The walk answers false to stop: at the end of the search or on a failed read.
    auto visitElement = [&](const HostObject& hostElement) {
        const std::optional<int32_t> id = hostElement.Long(members->id);
        if (!id)
            return false;
        if (*id != elementId)
            return true;
        CDomalElement* element = GetElement(elementId, hostElement, constructionType);
        if (!element)
            return false;
        CDomalSide* side = element->GetSide(sideIndex);
        // A wall with 4 sides asked for side 5 ends the search with null. The cast makes a
        // negative index huge, so it ends here too; index 0 does not.
        if (constructionType == actWall && size_t(sideIndex) > element->sides.size()) {
            ended = true;
            return false;
        }
        // For a beam the first element with the id decides, even when its side is null.
        if (constructionType == actUnterzug) {
            ended = true;
            if (auto* cover = dynamic_cast<CDomalHorzSide*>(side)) {
                // Cover index 5 belongs to side 1, 8 to side 4.
                auto* linked = dynamic_cast<CDomalWallSide*>(element->GetSide((sideIndex - 1) % 4 + 1));
                cover->linkedSide = linked;
                if (linked)
                    linked->linkedCover = cover;
            }
            result = side;
            return false;
        }
        // For the other types a null side lets the walk go on to the next host element.
        if (side) {
            ended = true;
            result = side;
            return false;
        }
        return true;
    };
    ForEachStorey(application, [&](const HostObject& story) {
        return ForEachItemOf(story, members->collection, members->items, visitElement) && !ended;
    });
    return result;
}

CDomalSide* CDomalElementList::PickSide(const HostObject& application, float x, float y, uint32_t toolBits)
{
    const std::optional<HostObject> story = application.Object(dispid::IDomal::CurrentStory);
    if (!story || story->IsNull())
        return nullptr;
    struct Candidate
    {
        uint32_t bits;
        int32_t constructionType;
    };
    // The order settles ties, because a later kind must be strictly nearer. Either beam bit is
    // enough to look for beams, and they are looked up once.
    static constexpr Candidate kOrder[] = {{kPickWalls, actWall},
                                           {kPickBeams | kPickBeamAreas, actUnterzug},
                                           {kPickSupports, actSupport},
                                           {kPickChimneys, actChimney}};
    CDomalSide* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Candidate& candidate : kOrder) {
        if (!(toolBits & candidate.bits))
            continue;
        const ElementMembers* members = MembersOf(candidate.constructionType);
        const std::optional<HostObject> found = story->ObjectOf(
            members->find, platform::DISPATCH_METHOD, {platform::Variant(x), platform::Variant(y)});
        // A failed call gives up the whole pick, even when an earlier kind had a side; a null
        // object only means that this kind has nothing at the point.
        if (!found)
            return nullptr;
        if (found->IsNull())
            continue;
        const std::optional<int32_t> id = found->Long(members->id);
        CDomalElement* element = id ? GetElement(*id, *found, candidate.constructionType) : nullptr;
        if (!element)
            return nullptr;
        float distance = 0.0f;
        CDomalSide* side = element->FindNearestSide(HostPoint{x, y}, distance);
        // With a wall side at 0.25 and a beam side at 0.25 the wall stays; a beam at 0.20 replaces
        // it.
        if (side && distance < bestDistance) {
            best = side;
            bestDistance = distance;
        }
    }
    return best;
}
