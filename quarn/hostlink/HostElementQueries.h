#pragma once

#include "HostObject.h"

#include <cstdint>
#include <optional>

// What the document asks about stored host elements, walking every building
// and storey of the host. Nothing when a host read failed.

// The element's current height (a wall: its segment of the side index),
// -1 when nothing matches; storyId gets the storey of the match, else of the
// last storey visited.
std::optional<float> GetElementInfo(const HostObject& application, int32_t constructionType, int32_t elementId,
                                    int32_t sideIndex, int32_t& storyId);
// A room (types 0 and 1), wall, beam, support or chimney of the id exists.
std::optional<bool> ElementExists(const HostObject& application, int32_t constructionType, int32_t elementId);
