#pragma once

#include "HostObject.h"

#include "polygon/PolygonWithHoles.h"

#include <optional>
#include <vector>

// Reads the host link's readers share.

// The first point of a GetPos member with that many out floats.
std::optional<HostPoint> PositionOf(const HostObject& object, platform::DISPID getPos, size_t floats = 2);
// The points of a point collection, in its order.
bool ReadPoint2DCollection(const HostObject& collection, std::vector<HostPoint>& points);
// ITexture::Color of the texture a property answers; 0 without a texture.
std::optional<uint32_t> TextureColorOf(const HostObject& object, platform::DISPID textureProperty);
