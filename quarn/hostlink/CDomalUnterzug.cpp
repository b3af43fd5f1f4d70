/*
 * Reads a beam from the host as four vertical sides and, on an upstand beam, a cover face.
 * ReadSides works out top and bottom from the storey, then lets the room found at the beam's
 * centre replace the bottom before the sides are made; a failed host call on the way makes Read
 * return null. CreateSideRecord serves only the vertical sides, since the cover builds its own
 * record and asks the beam just for its colour.
 */
#include "CDomalUnterzug.h"

#include "HostCollections.h"
#include "HostGeometry.h"
#include "HostReads.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;

std::unique_ptr<CDomalUnterzug> CDomalUnterzug::Read(const HostObject& beam)
{
    const std::optional<int32_t> id = beam.Long(dispid::IUnterUeberzug::id);
    if (!id)
        return nullptr;
    std::unique_ptr<CDomalUnterzug> element(new CDomalUnterzug(*id, beam));
    return element->ReadSides() ? std::move(element) : nullptr;
}

bool CDomalUnterzug::ReadSides()
{
    const std::optional<std::vector<float>> c = hostObject.OutFloats(dispid::IUnterUeberzug::GetPos, 8);
    const std::optional<HostObject> story = hostObject.Object(dispid::IUnterUeberzug::Story);
    const std::optional<bool> upstand = hostObject.Bool(dispid::IUnterUeberzug::Ueberzug);
    const std::optional<float> height = hostObject.Float(dispid::IUnterUeberzug::height);
    if (!c || !story || story->IsNull() || !upstand || !height)
        return false;
    const std::optional<float> base = story->Float(dispid::IStory::BaseHeight);
    const std::optional<float> clearHeight = story->Float(dispid::IStory::LichteHoehe);
    if (!base || !clearHeight)
        return false;
    // An upstand beam stands on the storey's base, another hangs from the ceiling. With base 0,
    // clear height 2.5 and height 0.5, the first spans 0 to 0.5, the second 2.0 to 2.5.
    const float top = *upstand ? *base + *height : *base + *clearHeight;
    float bottom = top - *height;

    const auto& v = *c;
    // The eight floats are x, y pairs. Their order has to run round the beam, because neighbouring
    // corners become the ends of a side.
    const std::array<HostPoint, 4> corners{HostPoint{v[0], v[1]}, HostPoint{v[2], v[3]}, HostPoint{v[4], v[5]},
                                           HostPoint{v[6], v[7]}};
    // Standing in a room, the beam reaches down to the room's floor.
    const HostPoint centre = GetQuadCentre(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    const std::optional<HostObject> room =
        story->ObjectOf(dispid::IStory::FindRoom, platform::DISPATCH_METHOD, {platform::Variant(centre.x),
                                                                              platform::Variant(centre.y)});
    // An empty optional is a failed call; a null object means no room was found, and bottom keeps
    // its value.
    if (!room)
        return false;
    if (!room->IsNull()) {
        const bool read = ForEachItemOf(
            *room, dispid::IRoom::Conturs, {dispid::IConturCollection::Count, dispid::IConturCollection::Item},
            [&](const HostObject& contour) {
                const std::optional<bool> inner = contour.Bool(dispid::IContur::Inner);
                const std::optional<HostObject> segments = contour.Object(dispid::IContur::WallSegments);
                if (!inner || !segments)
                    return false;
                // Contours without the Inner flag or without segments are passed over with true;
                // false is kept for failed reads, which fail the whole beam.
                if (!*inner || segments->IsNull())
                    return true;
                const std::optional<int32_t> count = segments->Count(dispid::IWallSegmentCollection::Count);
                if (!count)
                    return false;
                if (*count == 0)
                    return true;
                const std::optional<HostObject> first = segments->Item(dispid::IWallSegmentCollection::Item, 1);
                const std::optional<float> zBottom =
                    first && !first->IsNull() ? first->Float(dispid::IWallSegment::zBottom) : std::nullopt;
                // Each contour that gets this far overwrites bottom, so with several the last one
                // counts. Only its first segment is asked.
                if (zBottom)
                    bottom = *zBottom;
                return zBottom.has_value();
            });
        if (!read)
            return false;
    }
    // This has to follow the room lookup, since the sides receive bottom as it stands now.
    for (int32_t k = 0; k < 4; ++k)
        sides.push_back(std::make_unique<CDomalWallSide>(corners[size_t(k)], corners[size_t((k + 1) % 4)], bottom, top,
                                                         bottom, k + 1, this));
    if (*upstand)
        horizontalSide = std::make_unique<CDomalHorzSide>(corners[0], corners[1], corners[2], corners[3], true, this);
    return true;
}

CDomalSide* CDomalUnterzug::GetSide(int32_t sideIndex) const
{
    // Cover records carry the linked side's number in their index, so every value from 5 up means
    // the one cover; without an upstand the result is null.
    if (sideIndex >= 5)
        return horizontalSide.get();
    return CDomalElement::GetSide(sideIndex);
}

std::unique_ptr<CDomalSideRecord> CDomalUnterzug::CreateSideRecord(int32_t sideIndex) const
{
    static constexpr platform::DISPID kTextures[] = {dispid::IUnterUeberzug::Seg1Textur,
                                                     dispid::IUnterUeberzug::Seg2Textur,
                                                     dispid::IUnterUeberzug::Seg3Textur,
                                                     dispid::IUnterUeberzug::Seg4Textur};
    // Keeps the array index within 0 to 3: side 2 reads Seg2Textur at index 1, and a cover index
    // gets null.
    if (sideIndex < 1 || sideIndex > 4)
        return nullptr;
    const std::optional<uint32_t> color = TextureColorOf(hostObject, kTextures[sideIndex - 1]);
    return color ? BoxSideRecord(sideIndex, *color) : nullptr;
}

uint32_t CDomalUnterzug::CoverTextureColor() const
{
    // A failed read falls back to 0, so the cover's record is still built, whereas a vertical side
    // without a colour gets none.
    return TextureColorOf(hostObject, dispid::IUnterUeberzug::DeckelTextur).value_or(0u);
}
