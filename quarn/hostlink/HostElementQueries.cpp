/*
 * Answers questions about one element by searching the host's storeys for its id. WalkStoreys
 * drives the search, ElementIn looks through one storey, and the two public queries supply what
 * happens at a match. Answers have three values throughout: nothing for a failed read, true for
 * found, false for not here, go on. That keeps an element the host no longer has apart from one
 * that could not be read.
 */
#include "HostElementQueries.h"

#include "HostElementMembers.h"

#include "hostside/CDomalSideRecord.h"

#include "DomalDispids.h"

#include <functional>

namespace dispid = dmconn::dispid;

namespace {

// Every storey of every building until the visit answers false (found) or a
// read fails; nothing on a failure, else whether the visit stopped the walk.
std::optional<bool> WalkStoreys(const HostObject& application, const std::function<std::optional<bool>(const HostObject&)>& visit)
{
    // Both flags are needed because ForEachStorey answers false for a match as well as for a
    // failure.
    bool found = false;
    bool failed = false;
    ForEachStorey(application, [&](const HostObject& story) {
        const std::optional<bool> stop = visit(story);
        failed = !stop;
        found = stop.value_or(false);
        return !failed && !found;
    });
    return failed ? std::nullopt : std::optional<bool>(found);
}

// The element of the id in the storey: a null object for none.
std::optional<HostObject> ElementIn(const HostObject& story, const ElementMembers& members, int32_t elementId)
{
    // Starts as a present but null object, which is the answer for a storey without the element.
    std::optional<HostObject> match = HostObject();
    const bool walked = ForEachItemOf(story, members.collection, members.items, [&](const HostObject& element) {
        const std::optional<int32_t> id = element.Long(members.id);
        if (id && *id == elementId)
            match = element;
        // Goes on only past an id that was read and differs. With ids 3, 7 and 9 and a search for
        // 7, the walk stops at the second element and never reads the third.
        return id && *id != elementId;
    });
    // A walk that stopped early either found the element or failed; only a match that is not null
    // tells the two apart.
    return walked || (match && !match->IsNull()) ? match : std::nullopt;
}

} // namespace

std::optional<float> GetElementInfo(const HostObject& application, int32_t constructionType, int32_t elementId,
                                    int32_t sideIndex, int32_t& storyId)
{
    // Rooms have no height to report, so types below actWall get no members. The walk then only
    // reads storey ids and the result stays -1.
    const ElementMembers* members = constructionType >= actWall ? MembersOf(constructionType) : nullptr;
    float height = -1.0f;
    const std::optional<bool> found = WalkStoreys(application, [&](const HostObject& story) -> std::optional<bool> {
        const std::optional<int32_t> id = story.Long(dispid::IStory::id);
        if (!id)
            return std::nullopt;
        // Set before the search, so it already names the right storey when the walk stops at a
        // match. It keeps the caller's value if no storey is visited.
        storyId = *id;
        if (!members)
            return false;
        const std::optional<HostObject> element = ElementIn(story, *members, elementId);
        if (!element)
            return std::nullopt;
        if (element->IsNull())
            return false;
        // Beams, supports and chimneys carry their height in one member.
        if (constructionType != actWall) {
            const std::optional<float> value = element->Float(members->height);
            if (value)
                height = *value;
            return value ? std::optional<bool>(true) : std::nullopt;
        }
        // The side index goes to the host unchanged as the segment's item number.
        const std::optional<HostObject> segments = element->Object(dispid::IWall::WallSegments);
        const std::optional<HostObject> segment =
            segments && !segments->IsNull() ? segments->Item(dispid::IWallSegmentCollection::Item, sideIndex)
                                            : std::nullopt;
        const std::optional<float> top = segment && !segment->IsNull() ? segment->Float(dispid::IWallSegment::zTop)
                                                                      : std::nullopt;
        const std::optional<float> bottom =
            segment && !segment->IsNull() ? segment->Float(dispid::IWallSegment::zBottom) : std::nullopt;
        // The wall itself was found, so a missing segment or level counts as a failed read and not
        // as no match.
        if (!top || !bottom)
            return std::nullopt;
        // A top of 2.75 and a bottom of 0.25 give 2.5.
        height = *top - *bottom;
        return true;
    });
    // Height is still -1 here if the walk ended without a match.
    return found ? std::optional<float>(height) : std::nullopt;
}

std::optional<bool> ElementExists(const HostObject& application, int32_t constructionType, int32_t elementId)
{
    const ElementMembers* members = MembersOf(constructionType);
    // An unknown type answers false without asking the host.
    if (!members)
        return false;
    return WalkStoreys(application, [&](const HostObject& story) -> std::optional<bool> {
        const std::optional<HostObject> element = ElementIn(story, *members, elementId);
        // A null object means not in this storey, so the walk goes on; a match ends it.
        return element ? std::optional<bool>(!element->IsNull()) : std::nullopt;
    });
}
