#pragma once
// A dormer of a roof: its kind, vertices, story, roof and walls from the
// host, and its geometry from the roof component. A geometry change with
// update false is held in the object; the next one with update true sends
// the held block once and has the host rebuild the dormer. The main block
// and its extension are held and sent apart; held changes never sent are
// dropped with the object.
#include "CModelObject.h"
#include "DormerRecords.h"

#include <memory>

namespace dmconn {

class CGaube final : public CModelObject<DormerRecord, DormerInfo> {
public:
    CGaube();

private:
    static constexpr ModelSlots kSlots{-1, -1, 285, -1};
    static constexpr int kDeleteSlot = 284;
    static constexpr int kRoofRecordSlot = 268;

    static const platform::DispatchInterface& Members();
    static platform::DispatchHandler Getter(const DormerField& field);
    static platform::DispatchHandler Setter(const DormerField& field);

    // The block the field lives in: the held one, else null.
    uint8_t* Held(DormerField::Block block) const;
    // Reads the block from the component (nothing without it).
    void ReadBlock(DormerField::Block block, int32_t reference, uint8_t* bytes) const;
    void WriteBlock(DormerField::Block block, int32_t reference, const uint8_t* bytes) const;
    platform::HRESULT Get(const DormerField& field, platform::DispatchCall& call);
    platform::HRESULT Set(const DormerField& field, platform::DispatchCall& call);
    void Rebuild();

    platform::HRESULT Vertices(platform::DispatchCall& call);
    platform::HRESULT GetRoofThicknesses(platform::DispatchCall& call);
    platform::HRESULT SetRoofThicknesses(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);

    std::unique_ptr<DormerData> m_held;
    std::unique_ptr<DormerDataExt> m_heldExtension;
};

} // namespace dmconn
