#pragma once

#include "HostObject.h"

namespace platform {
class XmlDocument;
}

// The building elements of the host's current storey with the ids and sizes
// of their tileable sides: walls, beams, supports, chimneys and rooms, each
// section present even when empty, so that a side record's "element_side"
// id can be matched with the host's element. A sides' size is the extent of
// the outline it builds for tiling (no layer), in millimetres cut toward
// zero. A failed host read ends the walk silently; what was listed stays.
// False, and nothing built, when the host has no current project. complete,
// when given, tells whether the whole storey was read.
bool BuildHostElementIdList(const HostObject& application, platform::XmlDocument& document,
                            bool* complete = nullptr);
