#pragma once
// What wall windows and roof windows share through the host and its window
// component: the window key, the rebuild after a component change, the
// textures by index, the free construction and the left/right and
// inside/out swap.
#include "OpeningRecords.h"
#include "OpeningRules.h"

#include "DispatchInterface.h"

#include <cstdint>
#include <functional>

namespace dmconn {

// The host slots of one kind of window (HostModelCallbacks).
struct WindowSlots {
    int info;  // (handle, record or null, information or null)
    int rebuild;  // (handle): rebuild from the component's data
    int constructibleKinds;  // (&value, &count of kinds with a construction)
    int setTexture;  // (handle, index, texture id)
    int getTexture;  // (handle, index, &texture id)
    int32_t roofFlag;  // 0 wall window, 1 roof window
};

extern const WindowSlots kWallWindowSlots;
extern const WindowSlots kRoofWindowSlots;

// The first field of the window's information record, as the host gives it
// now (0 when it gives none).
int32_t WindowKey(const WindowSlots& host, int32_t handle);
void RebuildWindow(const WindowSlots& host, int32_t handle);

// The component's construction record of the window: zero when the
// component cannot fill it; false then.
bool ReadConstruction(int32_t key, WindowConstructionRecord* record);

// SetTexture (Index, TextureName, retval) and GetTexture (Index, retval)
// among the window's textures: DISP_E_BADINDEX outside 0 to count - 1 (a
// negative index without asking the host for the count).
platform::HRESULT SetWindowTexture(const WindowSlots& host, int32_t handle, const TextureCount& count,
                                   platform::DispatchCall& call);
platform::HRESULT GetWindowTexture(const WindowSlots& host, int32_t handle, const TextureCount& count,
                                   platform::DispatchCall& call);

// Construction (retval): a construction object for a window of a kind below
// the host's number of constructible kinds; null otherwise and for -1.
platform::HRESULT WindowConstructionOf(const WindowSlots& host, int32_t handle, platform::DispatchCall& call);

// GetSwaped (out leftRight, out insideOut, retval) and Swap (leftRight,
// insideOut, retval); VARIANT_FALSE for -1 and without the component.
platform::HRESULT GetWindowSwapped(const WindowSlots& host, int32_t handle, platform::DispatchCall& call);
platform::HRESULT SwapWindow(const WindowSlots& host, int32_t handle, platform::DispatchCall& call);

} // namespace dmconn
