#pragma once

#include "HostCollections.h"

#include <cstdint>

// Where a storey keeps its elements of one construction type, and the
// members of those elements that the link reads by the same name.
struct ElementMembers
{
    platform::DISPID collection; // of IStory
    CollectionMembers items;
    platform::DISPID id;
    platform::DISPID find;   // the storey's finder at a plan point
    platform::DISPID height; // beams, supports, chimneys
};

// Rooms for floors and ceilings (0, 1), walls, beams, supports and chimneys
// (2 to 5); null for any other type.
const ElementMembers* MembersOf(int32_t constructionType);
