#pragma once
// A terrain of the project: the global terrain, an estate or a region. A new
// terrain keeps its name and remark in the object; the default terrain of a
// type (handle -1) reads and writes the type's default surface and has no
// name, remark or figures.
#include "CModelObject.h"

#include <vector>

namespace dmconn {

class CTerrain final : public CModelObject<TerrainData, TerrainMeasures> {
public:
    CTerrain();

    // Places a new terrain with the outline of (x, y) pairs, its name,
    // remark and hedge; false without a detached record or when the host
    // refuses.
    bool Place(const std::vector<float>& outline);

    // The buildings on the terrain and its sub-terrains, for the collections.
    int32_t GetBuildingCount() const;
    int32_t GetBuilding(int32_t index) const;
    int32_t GetTerrainCount() const;
    int32_t GetTerrain(int32_t index) const;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{289, 290, 296, 297};
    static constexpr int kDeleteSlot = 294;
    static constexpr int kEditSlot = 295;
    static constexpr int kPlaceSlot = 293;
    static constexpr int kBorderSlot = 298;
    static constexpr int kSetBorderSlot = 299;
    static constexpr int kBuildingSlot = 300;
    static constexpr int kTerrainSlot = 301;

    static const platform::DispatchInterface& Members();
    static platform::DispatchHandler HeaderText(const char* TerrainRecord::*field, QString CTerrain::*detached,
                                                bool put);

    platform::HRESULT Buildings(platform::DispatchCall& call);
    platform::HRESULT Terrains(platform::DispatchCall& call);
    platform::HRESULT Owner(platform::DispatchCall& call);
    platform::HRESULT Hedge(platform::DispatchCall& call);
    platform::HRESULT GetTransparency(platform::DispatchCall& call);
    platform::HRESULT PutTransparency(platform::DispatchCall& call);
    platform::HRESULT GetTransparent(platform::DispatchCall& call);
    platform::HRESULT PutTransparent(platform::DispatchCall& call);
    platform::HRESULT GetType(platform::DispatchCall& call);
    platform::HRESULT PutType(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);
    platform::HRESULT Edit(platform::DispatchCall& call);
    platform::HRESULT GetTransformation(platform::DispatchCall& call);
    platform::HRESULT SetTransformation(platform::DispatchCall& call);
    platform::HRESULT GetPolygon(platform::DispatchCall& call);
    platform::HRESULT SetPolygon(platform::DispatchCall& call);
    platform::HRESULT GetBorderStyle(platform::DispatchCall& call);
    platform::HRESULT SetBorderStyle(platform::DispatchCall& call);

    QString m_name;  // of a new terrain
    QString m_remark;
    platform::Ref<platform::DispatchObject> m_hedge;
};

} // namespace dmconn
