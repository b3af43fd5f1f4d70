#pragma once
// A section line of a story, made and deleted in the host only: its
// reference line, its story and the 2D elements drawn in it (one collection
// for the cut's life, shared by every caller).
#include "CDomalObjectBase.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CCut final : public platform::DispatchObject, public CDomalObjectBase {
public:
    CCut();

private:
    static constexpr int kCutRecordSlot = 326;  // HostModelCallbacks: (cut, record or null, story or null)

    static const platform::DispatchInterface& Members();
    // The cut's story handle (slot 326), 0 for none.
    int32_t StoryHandle() const;
    platform::HRESULT Graphics2D(platform::DispatchCall& call);
    platform::HRESULT GetReferenceLine(platform::DispatchCall& call);

    platform::Ref<platform::DispatchObject> m_graphics;  // made at the first ask, kept
};

} // namespace dmconn
