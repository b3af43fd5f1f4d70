#pragma once
// A door of a wall: detached between the application's NewDoor and the
// wall's PlaceDoor, the default door of a kind (handle -1), or bound to a
// host door. Its three textures keep only their texture ids in the door's
// record.
#include "CModelObject.h"
#include "IWallOpening.h"
#include "OpeningRecords.h"

#include <array>

namespace dmconn {

class CDoor final : public CModelObject<DoorRecord, DoorInfoRecord>, public IWallOpening {
public:
    CDoor();
    ~CDoor() override;

    // At (x, y) of the wall.
    bool PlaceInWall(int32_t wall, const WallOpeningPlace& place) override;

    void OnDataChanged() override;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{237, 238, 243, 241};
    static constexpr int kPlaceSlot = 239;
    static constexpr int kDeleteSlot = 240;
    static constexpr int kSetPositionSlot = 242;
    static constexpr int kPolygonsSlot = 244;
    static constexpr int kExtendedSlot = 246;

    static const platform::DispatchInterface& Members();
    static platform::DispatchHandler TextureGetter(int32_t index);
    static platform::DispatchHandler TexturePutter(int32_t index);
    static void WriteTexture(platform::DispatchObject* owner, const CTexture& texture, int32_t index);

    const platform::Ref<CTexture>& TextureOf(int32_t index);
    static CTexture::Record TextureRecordOf(int32_t textureId);

    platform::HRESULT Delete(platform::DispatchCall& call);
    platform::HRESULT GetPolygons(platform::DispatchCall& call);
    platform::HRESULT GetPos(platform::DispatchCall& call);
    platform::HRESULT SetPos(platform::DispatchCall& call);
    platform::HRESULT GetExtendedData(platform::DispatchCall& call);

    std::array<platform::Ref<CTexture>, 3> m_textures;
};

} // namespace dmconn
