#pragma once
// The description and the two preview pictures the host keeps in a project
// file. The host's data stays the host's until the object goes, which has
// the host release it.
#include "ProjectRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CProjectPreview final : public platform::DispatchObject {
public:
    CProjectPreview();
    ~CProjectPreview() override;

    void SetRecord(const ProjectPreviewRecord& record) { m_record = record; }

    // The packed picture of a stored DIB: the offset of its pixels, then its
    // bytes. Empty for none and for a picture shorter than its header and
    // colour table.
    static platform::Variant PictureOf(const uint8_t* dib, uint32_t size);

private:
    static constexpr int kReleasePreviewSlot = 4;  // HostUtilityCallbacks

    static const platform::DispatchInterface& Members();

    ProjectPreviewRecord m_record{};
};

} // namespace dmconn
