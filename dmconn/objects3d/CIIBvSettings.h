#pragma once
// The options of the host's living-area computation (II. BV): the open
// project's or the defaults for new projects, read and written on every
// access.
#include "HostSettingsObject.h"
#include "ProjectRecords.h"

namespace dmconn {

class CIIBvSettings final : public HostSettingsObject<IIBvSettingsRecord> {
public:
    CIIBvSettings();

    void Init(bool defaults) { m_defaults = defaults ? -1 : 0; }

private:
    // HostModelCallbacks
    static constexpr int kReadSlot = 29;
    static constexpr int kWriteSlot = 30;

    static const platform::DispatchInterface& Members();
    bool Read(IIBvSettingsRecord& record) const override;
    void Write(const IIBvSettingsRecord& record) override;

    int32_t m_defaults = 0;  // the VARIANT_BOOL as the host takes it
};

} // namespace dmconn
