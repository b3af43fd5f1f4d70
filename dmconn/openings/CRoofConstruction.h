#pragma once
// The detailed construction of one roof as the roof component keeps it. A
// construction opens once: on a roof's data (the roof's Construction, which
// owns it) or on a new, empty construction (the application's
// NewRoofConstruction) that CreateRoof turns into a roof and closes for good.
#include "DispatchObject.h"

#include <cstdint>

namespace dmconn {

class IDomalObject;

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

private:
    static const platform::DispatchInterface& Members();

    int32_t m_handle = 0;  // the component's construction handle; 0: not open
    int32_t m_connection = -1;
    bool m_opened = false;
    int32_t m_roof = 0;
    int32_t m_reference = 0;
};

} // namespace dmconn
