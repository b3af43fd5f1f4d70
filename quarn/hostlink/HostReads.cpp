/*
 * Small reads built on HostObject: a position, a list of points, a texture colour. A failed host
 * read comes back as nothing or false, so callers can tell it from a real value.
 */
#include "HostReads.h"

#include "HostCollections.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;

// The float count must fit the member's out parameters and be at least 2, since the first two are
// taken as x and y.
std::optional<HostPoint> PositionOf(const HostObject& object, platform::DISPID getPos, size_t floats)
{
    const std::optional<std::vector<float>> xy = object.OutFloats(getPos, floats);
    return xy ? std::optional<HostPoint>(HostPoint{(*xy)[0], (*xy)[1]}) : std::nullopt;
}

bool ReadPoint2DCollection(const HostObject& collection, std::vector<HostPoint>& points)
{
    return ForEachItem(collection, {dispid::IPoint2DCollection::Count, dispid::IPoint2DCollection::Item},
                       [&](const HostObject& p) {
                           const std::optional<float> x = p.Float(dispid::IPoint2D::x);
                           const std::optional<float> y = p.Float(dispid::IPoint2D::y);
                           if (!x || !y)
                               return false;
                           // Points are appended, so those read before a failure stay in the list.
                           points.push_back(HostPoint{*x, *y});
                           return true;
                       });
}

std::optional<uint32_t> TextureColorOf(const HostObject& object, platform::DISPID textureProperty)
{
    const std::optional<HostObject> texture = object.Object(textureProperty);
    if (!texture)
        return std::nullopt;
    if (texture->IsNull())
        return 0u;
    const std::optional<int32_t> color = texture->Long(dispid::ITexture::Color);
    return color ? std::optional<uint32_t>(uint32_t(*color)) : std::nullopt;
}
