#pragma once
// One layer of a wall's build-up (plaster, masonry, insulation ...). A layer
// is no host object: it is the wall and a position in the wall's layers, and
// every read asks the host anew. Layers are read-only and never registered,
// so each Item of the collection is a new object.
#include "CDomalObjectBase.h"
#include "WallRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CWall;

class CWallLayer final : public platform::DispatchObject, public CDomalObjectBase {
public:
    CWallLayer();

    void SetWall(const platform::Ref<CWall>& wall) { m_wall = wall; }
    void SetIndex(int32_t index) { m_index = index; }
    int32_t Index() const { return m_index; }

private:
    // HostModelCallbacks
    static constexpr int kLayerSlot = 128;
    static constexpr int kPolygonsSlot = 129;

    struct Layer {
        const char* name = nullptr;
        float thickness = 0;
        HatchGuid hatch{};
        int32_t hatchColour = 0;
        int32_t material = 0;
        int32_t supporting = 0;
    };

    static const platform::DispatchInterface& Members();
    static platform::DispatchHandler Getter(platform::Variant (*convert)(const Layer&));

    // The layer as the host has it now; false without a wall or when the
    // host has no such layer.
    bool ReadLayer(Layer* layer) const;
    platform::HRESULT GetPolygons2D(platform::DispatchCall& call);

    platform::Ref<CWall> m_wall;
    int32_t m_index = -1;
};

} // namespace dmconn
