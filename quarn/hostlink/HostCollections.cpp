#include "HostCollections.h"

bool ForEachItem(const HostObject& collection, CollectionMembers members,
                 const std::function<bool(const HostObject&)>& visit)
{
    if (collection.IsNull())
        return true;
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
    const std::optional<HostObject> collection = object.Object(property);
    return collection && ForEachItem(*collection, members, visit);
}
