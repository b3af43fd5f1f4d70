/*
 * Walks the host's one-based collections, with a single false running outward through nested
 * walks, so that a visit's stop and a failed read both end everything and look the same to the
 * caller.
 */
#include "HostCollections.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;

bool ForEachItem(const HostObject& collection, CollectionMembers members,
                 const std::function<bool(const HostObject&)>& visit)
{
    if (collection.IsNull())
        return true;
    // Read once, before the first visit; a count of zero succeeds without any visit.
    const std::optional<int32_t> count = collection.Count(members.count);
    if (!count)
        return false;
    for (int32_t i = 1; i <= *count; ++i) {
        const std::optional<HostObject> item = collection.Item(members.item, i);
        if (!item || !visit(*item))
            return false;
    }
    return true;
}

bool ForEachItemOf(const HostObject& object, platform::DISPID property, CollectionMembers members,
                   const std::function<bool(const HostObject&)>& visit)
{
    // A failed read of the property fails the walk, while a null collection reaches ForEachItem
    // and passes as empty.
    const std::optional<HostObject> collection = object.Object(property);
    return collection && ForEachItem(*collection, members, visit);
}

bool ForEachStorey(const HostObject& application, const std::function<bool(const HostObject&)>& visit)
{
    return ForEachItemOf(application, dispid::IDomal::Buildings,
                         {dispid::IBuildingCollection::Count, dispid::IBuildingCollection::Item},
                         [&](const HostObject& building) {
                             // The inner walk's answer is the outer visit's too, so a false from
                             // one storey also ends the walk over the buildings.
                             return ForEachItemOf(building, dispid::IBuilding::Stories,
                                                  {dispid::IStoryCollection::Count, dispid::IStoryCollection::Item},
                                                  visit);
                         });
}
