#pragma once
// The name and address of one of the open project's persons (the project,
// the architect, the client) or of the defaults for new projects, read
// and written on every access: two objects of one person see each other's puts.
#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <cstdint>

namespace dmconn {

class CPerson final : public platform::DispatchObject {
public:
    CPerson();

    // The person (DM_Project_Persons) and whether the defaults are meant.
    void Init(int32_t which, bool defaults)
    {
        m_which = which;
        m_defaults = defaults ? -1 : 0;
    }

private:
    // HostModelCallbacks: (person, record, defaults)
    static constexpr int kReadSlot = 8;
    static constexpr int kWriteSlot = 7;

    static const platform::DispatchInterface& Members();

    int32_t m_which = 0;
    int32_t m_defaults = 0;  // the VARIANT_BOOL as the host takes it
};

} // namespace dmconn
