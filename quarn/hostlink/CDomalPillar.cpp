/*
 * Reads a support or chimney from the host and turns its rectangular footprint into four vertical
 * sides. Each Read fetches the id, constructs the element and keeps it only if ReadSides succeeds;
 * ReadSides takes the plan data from ReadFootprint and the heights from the storey. Both kinds
 * share this path because their constructors bind the matching table of dispatch ids. A failed
 * host read ends in a null element, while a support that does not count becomes an element without
 * sides.
 */
#include "CDomalPillar.h"

#include "HostGeometry.h"
#include "HostReads.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;

namespace {

// The values must follow the declaration order of Members: a swapped pair would still compile but
// read the wrong property. Elements keep only a reference to the table, so it has to outlive them.
const CDomalPillar::Members kSupport{dispid::ISupport::id,        dispid::ISupport::GetPos, dispid::ISupport::Story,
                                     dispid::ISupport::ToCeiling, dispid::ISupport::height, dispid::ISupport::width,
                                     dispid::ISupport::Thickness, dispid::ISupport::Angle,  dispid::ISupport::Texture};
const CDomalPillar::Members kChimney{dispid::IChimney::id,        dispid::IChimney::GetPos, dispid::IChimney::Story,
                                     dispid::IChimney::ToCeiling, dispid::IChimney::height, dispid::IChimney::width,
                                     dispid::IChimney::Thickness, dispid::IChimney::Angle,  dispid::IChimney::Texture};

} // namespace

std::optional<RoomPillar> CDomalPillar::ReadFootprint(const HostObject& object, int32_t constructionType)
{
    // Every type other than actSupport is read as a chimney.
    const bool support = constructionType == actSupport;
    const Members& members = support ? kSupport : kChimney;
    const std::optional<HostPoint> position = PositionOf(object, members.getPos);
    const std::optional<int32_t> id = object.Long(members.id);
    const std::optional<bool> toCeiling = object.Bool(members.toCeiling);
    const std::optional<float> width = object.Float(members.width);
    const std::optional<float> thickness = object.Float(members.thickness);
    const std::optional<float> angle = object.Float(members.angle);
    // Only supports have a type; one of 0 or less stands for nothing.
    const std::optional<int32_t> type = support ? object.Long(dispid::ISupport::Type) : std::optional<int32_t>(1);
    if (!position || !id || !toCeiling || !width || !thickness || !angle || !type)
        return std::nullopt;
    // A support's angle comes in radians, a chimney's in degrees.
    return RoomPillar{*id,         *position, *width, *thickness, support ? *angle : ChimneyAngleRadians(*angle),
                      *toCeiling, *type > 0};
}

bool CDomalPillar::ReadSides()
{
    const std::optional<RoomPillar> footprint = ReadFootprint(hostObject, constructionType);
    const std::optional<HostObject> story = hostObject.Object(m_members.story);
    const std::optional<float> height = hostObject.Float(m_members.height);
    if (!footprint || !story || story->IsNull() || !height)
        return false;
    // True with no sides added: Read still returns the element, where false would drop it.
    if (!footprint->counts)
        return true;
    const std::optional<float> base = story->Float(dispid::IStory::BaseHeight);
    const std::optional<float> clearHeight = story->Float(dispid::IStory::LichteHoehe);
    if (!base || !clearHeight)
        return false;
    // With base 3.0, clear height 2.5 and own height 1.25, the top is 5.5 when it reaches the
    // ceiling and 4.25 otherwise.
    const float top = *base + (footprint->toCeiling ? *clearHeight : *height);
    const auto corners = FootprintCorners(footprint->position.x, footprint->position.y, footprint->angle,
                                          footprint->width, footprint->thickness);
    // Side numbers start at 1, and the modulo closes the ring: side 4 runs from corners[3] back to
    // corners[0]. The sides are appended, so a second call on the same element would double them.
    for (int32_t k = 0; k < 4; ++k)
        sides.push_back(std::make_unique<CDomalWallSide>(corners[size_t(k)], corners[size_t((k + 1) % 4)], *base, top,
                                                         *base, k + 1, this));
    return true;
}

std::unique_ptr<CDomalSideRecord> CDomalPillar::CreateSideRecord(int32_t sideIndex) const
{
    if (!GetSide(sideIndex))
        return nullptr;
    // If the colour cannot be read, the side gets no record at all.
    const std::optional<uint32_t> color = TextureColorOf(hostObject, m_members.texture);
    return color ? BoxSideRecord(sideIndex, *color) : nullptr;
}

CDomalSupport::CDomalSupport(int32_t elementId, HostObject support)
    : CDomalPillar(actSupport, elementId, std::move(support), kSupport)
{
}

std::unique_ptr<CDomalSupport> CDomalSupport::Read(const HostObject& support)
{
    const std::optional<int32_t> id = support.Long(dispid::ISupport::id);
    if (!id)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<CDomalSupport> element(new CDomalSupport(*id, support));
    return element->ReadSides() ? std::move(element) : nullptr;
}

CDomalChimney::CDomalChimney(int32_t elementId, HostObject chimney)
    : CDomalPillar(actChimney, elementId, std::move(chimney), kChimney)
{
}

std::unique_ptr<CDomalChimney> CDomalChimney::Read(const HostObject& chimney)
{
    const std::optional<int32_t> id = chimney.Long(dispid::IChimney::id);
    if (!id)
        return nullptr;
    std::unique_ptr<CDomalChimney> element(new CDomalChimney(*id, chimney));
    // When ReadSides fails, the half-read element is destroyed on return and the caller gets null.
    return element->ReadSides() ? std::move(element) : nullptr;
}
