#pragma once
// One roof polygon or hole of a roof construction's polygon selection. It
// holds its construction and reads its entry afresh at every call: a later
// selection of the construction changes what it reads.
#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <cstdint>

namespace dmconn {

class CRoofConstruction;
struct SelectedRoofPolygon;

class CRCPolygon3D final : public platform::DispatchObject {
public:
    CRCPolygon3D();

    // The entry's index in the selection; kind 1 a polygon, 0 a hole.
    void Init(platform::Ref<CRoofConstruction> construction, int32_t index, int32_t kind);
    // The entry as the construction's current selection has it; null when
    // the selection holds no such entry.
    const SelectedRoofPolygon* Selected() const;

private:
    static const platform::DispatchInterface& Members();

    platform::HRESULT Points(platform::DispatchCall& call);

    platform::Ref<CRoofConstruction> m_construction;
    int32_t m_index = 0;
    int32_t m_kind = 0;
};

} // namespace dmconn
