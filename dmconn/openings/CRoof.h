#pragma once
// A roof of a story: new from the application's NewRoof until a story
// places it, the host's default roof (handle -1, whose record reads all
// zero without asking the host), or bound to a host roof. It sums its
// edges and areas, hands out its outline, textures, windows, faces and
// dormers, and places roof windows and dormers.
#include "CModelObject.h"
#include "CRoofConstruction.h"
#include "RoofRecords.h"
#include "StoryPlacement.h"

namespace dmconn {

class CRoof final : public CModelObject<RoofRecord, NoMeasures>, public IStoryPlaceable, public IConstructedRoof {
public:
    CRoof();
    ~CRoof() override;

    // Places the roof on the story by the outline or, with one point, the
    // contour the host finds around it; binds the host's answer (also 0).
    bool Place(int32_t story, int32_t pointCount, const float* points, bool withDialog);
    bool PlaceAutomatic(int32_t story, float x, float y, bool withDialog);
    bool PlaceOnStory(const StoryPlacement& placement) override;

    // The record as it is now; all zero for the default roof.
    RoofRecord ReadRoof() const;

    // The roof's windows, faces and dormers: their number and the handle of
    // one by index from 0.
    int32_t GetWindowCount() const;
    int32_t GetWindow(int32_t index) const;
    int32_t GetRoofAreaCount() const;
    int32_t GetRoofArea(int32_t index) const;
    int32_t GetGaubeCount() const;
    int32_t GetGaube(int32_t index) const;

    // The client whose roof construction made the roof; -1 for none.
    void SetConnection(int32_t index) override { m_connection = index; }
    int32_t GetConnection() const override { return m_connection; }

    // The host is about to destroy the roof's data: the construction closes
    // and, for a value other than 0, opens on that data reference anew;
    // value 0 lets the construction go.
    HRESULT OnHandleWillBeDestroyed(int32_t value) override;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, 268, -1};
    static constexpr int kPlaceSlot = 263;
    static constexpr int kPlaceAutomaticSlot = 264;
    static constexpr int kDeleteSlot = 265;
    static constexpr int kEditSlot = 266;
    static constexpr int kOutlineSlot = 269;
    static constexpr int kSetTextureSlot = 270;
    static constexpr int kGetTextureSlot = 271;
    static constexpr int kHeightSlot = 272;
    static constexpr int kWindowSlot = 273;
    static constexpr int kRoofAreaSlot = 274;
    static constexpr int kDormerSlot = 275;
    static constexpr int kCreateDormerSlot = 283;

    static const platform::DispatchInterface& Members();
    template<class Value>
    static platform::DispatchHandler RecordGetter(RecordField<RoofRecord, Value> field);

    platform::HRESULT Polygon(platform::DispatchCall& call);
    platform::HRESULT Story(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);
    platform::HRESULT Edit(platform::DispatchCall& call);
    platform::HRESULT CreateGaube(platform::DispatchCall& call);
    platform::HRESULT PlaceWindow(platform::DispatchCall& call);
    platform::HRESULT BeyondAllBuildings(platform::DispatchCall& call);
    platform::HRESULT GetHeightAt(platform::DispatchCall& call);
    platform::HRESULT Construction(platform::DispatchCall& call);
    platform::HRESULT GetWoodConstruction(platform::DispatchCall& call);

    int32_t m_connection = -1;
    platform::Ref<CRoofConstruction> m_construction;  // made by the first read, owned
};

} // namespace dmconn
