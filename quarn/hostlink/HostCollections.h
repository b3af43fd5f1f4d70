#pragma once

#include "HostObject.h"

#include <functional>

// A host collection's Count and Item members.
struct CollectionMembers
{
    platform::DISPID count;
    platform::DISPID item;
};

// Walks a host collection from item 1 to its Count. The visit answers false
// to fail the walk; a failed read of the count or an item fails it too. A
// null collection (the host has none) is empty.
bool ForEachItem(const HostObject& collection, CollectionMembers members,
                 const std::function<bool(const HostObject&)>& visit);
// The same over the collection that a property of the object answers.
bool ForEachItemOf(const HostObject& object, platform::DISPID property, CollectionMembers members,
                   const std::function<bool(const HostObject&)>& visit);
// Every storey of every building of the host application, in the host's
// order, until the visit answers false; false then, or when a read failed.
bool ForEachStorey(const HostObject& application, const std::function<bool(const HostObject&)>& visit);
