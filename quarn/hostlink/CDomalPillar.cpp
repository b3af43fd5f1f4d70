#include "CDomalPillar.h"

#include "HostGeometry.h"
#include "HostReads.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;

namespace {

const CDomalPillar::Members kSupport{dispid::ISupport::id,        dispid::ISupport::GetPos, dispid::ISupport::Story,
                                     dispid::ISupport::ToCeiling, dispid::ISupport::height, dispid::ISupport::width,
                                     dispid::ISupport::Thickness, dispid::ISupport::Angle,  dispid::ISupport::Texture};
const CDomalPillar::Members kChimney{dispid::IChimney::id,        dispid::IChimney::GetPos, dispid::IChimney::Story,
                                     dispid::IChimney::ToCeiling, dispid::IChimney::height, dispid::IChimney::width,
                                     dispid::IChimney::Thickness, dispid::IChimney::Angle,  dispid::IChimney::Texture};

float Radians(float angle) { return angle; }

} // namespace

bool CDomalPillar::ReadSides(float (*angleToRadians)(float))
{
    const std::optional<HostPoint> position = PositionOf(hostObject, m_members.getPos);
    const std::optional<HostObject> story = hostObject.Object(m_members.story);
    const std::optional<bool> toCeiling = hostObject.Bool(m_members.toCeiling);
    const std::optional<float> height = hostObject.Float(m_members.height);
    const std::optional<float> width = hostObject.Float(m_members.width);
    const std::optional<float> thickness = hostObject.Float(m_members.thickness);
    const std::optional<float> angle = hostObject.Float(m_members.angle);
    if (!position || !story || story->IsNull() || !toCeiling || !height || !width || !thickness || !angle)
        return false;
    const std::optional<float> base = story->Float(dispid::IStory::BaseHeight);
    const std::optional<float> clearHeight = story->Float(dispid::IStory::LichteHoehe);
    if (!base || !clearHeight)
        return false;
    const float top = *base + (*toCeiling ? *clearHeight : *height);
    const auto corners = FootprintCorners(position->x, position->y, angleToRadians(*angle), *width, *thickness);
    for (int32_t k = 0; k < 4; ++k)
        sides.push_back(std::make_unique<CDomalWallSide>(corners[size_t(k)], corners[size_t((k + 1) % 4)], *base, top,
                                                         *base, k + 1, this));
    return true;
}

std::unique_ptr<CDomalSideRecord> CDomalPillar::CreateSideRecord(int32_t sideIndex) const
{
    if (!GetSide(sideIndex))
        return nullptr;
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
    const std::optional<int32_t> type = support.Long(dispid::ISupport::Type);
    if (!id || !type)
        return nullptr;
    std::unique_ptr<CDomalSupport> element(new CDomalSupport(*id, support));
    if (*type <= 0)
        return element;
    return element->ReadSides(Radians) ? std::move(element) : nullptr;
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
    return element->ReadSides(ChimneyAngleRadians) ? std::move(element) : nullptr;
}
