#pragma once
// The detailed construction of one roof as the roof component keeps it. A
// construction opens once: on a roof's data (the roof's Construction, which
// owns it) or on a new, empty construction (the application's
// NewRoofConstruction) that CreateRoof turns into a roof and closes for good.
// Its polygons are the component's, read through the selection of the last
// GetPolygons, which the construction copies.
#include "RoofConstructionRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <cstdint>
#include <vector>

namespace dmconn {

class IDomalObject;

// A roof polygon or hole of the selection, with its own copy of the points.
struct SelectedRoofPolygon {
    RoofPolygonEntry entry;  // its points address is not kept
    std::vector<float> points;  // x, y, z per point
};

// What a construction needs of the roofs it creates: the index of the
// client whose construction created the roof, for its double-click event.
class IConstructedRoof {
public:
    virtual void SetConnection(int32_t index) = 0;
    virtual int32_t GetConnection() const = 0;

protected:
    ~IConstructedRoof() = default;
};

class CRoofConstruction final : public platform::DispatchObject {
public:
    // Binds the roof component, every time (a missing module is reported at
    // every construction).
    CRoofConstruction();
    ~CRoofConstruction() override;

    // The roof (none for a new construction) and the roof's data reference
    // for the component. With a handle open, a reference 0 closes it (true);
    // otherwise a construction that was opened before refuses (false); else
    // it opens on the reference. The reference is kept even when refused.
    bool Open(IDomalObject* roof, int32_t reference);
    // The connection index of the client that made the construction.
    void SetConnection(int32_t index) { m_connection = index; }

    int32_t Handle() const { return m_handle; }
    int32_t RoofHandle() const { return m_roof; }

    // An entry of the current selection: kind 1 a polygon, 0 a hole; null
    // outside the selection.
    const SelectedRoofPolygon* GetPolygonEntry(int32_t index, int32_t kind) const;

    // The host's callback for a double-click of a roof that CreateRoof made:
    // 1 when the host shall show its roof dialog.
    static int32_t OnRoofDoubleClicked(const int32_t* roof);

private:
    static constexpr int kPlaceRoofSlot = 263;  // HostModelCallbacks
    static constexpr int kRoofDormerSlot = 275;  // HostModelCallbacks

    static const platform::DispatchInterface& Members();
    static platform::DispatchHandler Getter(const RoofConstructionField& field);
    static platform::DispatchHandler Putter(const RoofConstructionField& field);

    bool ReadBlock(RoofBlock block, RoofBlockBytes* bytes) const;
    platform::HRESULT Get(const RoofConstructionField& field, platform::DispatchCall& call);
    platform::HRESULT Put(const RoofConstructionField& field, platform::DispatchCall& call);
    platform::HRESULT Fehler(platform::DispatchCall& call);
    platform::HRESULT CreateRoof(platform::DispatchCall& call);
    bool ContourPoints(std::vector<float>* points);
    platform::HRESULT AreaIsPartOfGaube(platform::DispatchCall& call);
    platform::HRESULT GetPolygons(platform::DispatchCall& call);
    bool SelectPolygons(int32_t selector);

    int32_t m_handle = 0;  // the component's construction handle; 0: not open
    int32_t m_connection = -1;
    bool m_opened = false;
    int32_t m_roof = 0;
    int32_t m_reference = 0;
    // The entries of the last selection, copied: the component's arrays may
    // change under a later call (their points stay the component's).
    int32_t m_selector = 0;
    std::vector<SelectedRoofPolygon> m_polygons;
    std::vector<SelectedRoofPolygon> m_holes;
};

} // namespace dmconn
