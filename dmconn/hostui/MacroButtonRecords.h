#pragma once
// The records and callbacks that macro buttons, bars, how tools and user
// panels exchange with the host's tables (HostButtonCallbacks,
// HostButtonBarCallbacks, HostPanelCallbacks).
// The host's layout had 32-bit pointers; here every pointer field is a
// machine pointer in the same order. Ids and handles stay 32-bit. Shared
// with the stand-in host.
#include <cstddef>
#include <cstdint>

namespace dmconn {

// A picture handed to the host: 32-bit ARGB pixels, rows from the top, no
// padding. The library owns it.
struct HostBitmap {
    int32_t width;
    int32_t height;
    const uint32_t* pixels;
};

using ButtonRefreshCallback = void (*)(int32_t hostHandle);
using ButtonRightClickCallback = void (*)(int32_t hostHandle);
// flags: the top bit set for a change of the selected variant.
using ButtonClickCallback = void (*)(int32_t hostHandle, int32_t unused, uint32_t flags);
using ButtonHelpCallback = void (*)(int32_t hostHandle, int32_t variantIndex);

// Kinds of HostButtonDescriptor::kind.
constexpr int32_t kHostPushButton = 1;
constexpr int32_t kHostCheckButton = 2;
constexpr int32_t kHostSeparator = 3;
// HostButtonDescriptor::separatorFlag of a separator.
constexpr int32_t kHostSeparatorFlag = 7;

struct HostButtonDescriptor {
    int32_t kind;  // 0 neither, push, check or separator
    int32_t place;  // 0 at start, 1 at next, 2 at end
    int32_t reserved8;
    int32_t userData;  // the button's id, given back in HostButtonState
    int32_t variantCount;
    const HostBitmap* const* bitmaps;  // one per variant
    int32_t reserved24;
    int32_t separatorFlag;
    const char* const* texts;  // ANSI tool-tip texts, one per variant
    ButtonRefreshCallback stateRefresh;
    ButtonRightClickCallback rightClick;
    ButtonClickCallback click;
    ButtonHelpCallback help;
    int32_t reserved52;
};

// Filled by buttons slot 4, also the state the library sets.
struct HostButtonState {
    int32_t userData;
    int32_t enabled;
    int32_t visible;
    int32_t pressed;
    int32_t unused;
    int32_t selectedIndex;
};
static_assert(sizeof(HostButtonState) == 24);

// How-tool callbacks, in the order of HostHowToolDescriptor::callbacks.
// Points are two floats (x, y).
struct HowToolCallbacks {
    void (*aborted)(int32_t how);
    void (*finished)(int32_t how);
    void (*statusText)(int32_t how, int32_t view, const float* point);  // null unless asked for
    int32_t (*mouseMove)(int32_t how, int32_t view, const float* point);  // 1: feedback changed
    void (*endFeedback)(int32_t how);
    // The macro's answer: 0 abort or none, 1 finish, 2 continue.
    int32_t (*input)(int32_t how, const float* point, const float* direction, int32_t extended, int32_t noDialog,
                     int32_t mouse, int32_t unused, int32_t cutView);
    int32_t (*snap)(int32_t how, int32_t view, const float* point, float snapDistance);  // null unless asked for
    void (*feedback)(int32_t how, int32_t view, const float* point, intptr_t value);  // value: the canvas
    int32_t (*valueQuery)(int32_t how);
    void (*activation)(int32_t how, int32_t active);
    void (*variantToggle)(int32_t how, int32_t which);
    int32_t (*setCursor)(int32_t how);  // 1 when the tool set its cursor
};

struct HostHowToolDescriptor {
    int32_t id;  // the how tool's id
    const HostBitmap* bitmap;
    const char* text;
    void (*rightClick)(int32_t how);
    void (*help)(int32_t how);
    HowToolCallbacks callbacks;
    int32_t noSnap;
    int32_t noCuts;
};

struct HostBarVariantDescriptor {
    const HostBitmap* bitmap;
    const char* text;
    void (*rightClick)(int32_t variantHandle);
    void (*help)(int32_t variantHandle);
};

using BarStateFunction = void (*)(int32_t hostHandle, int32_t* enabled, int32_t* visible);

// The callbacks of a user panel, handed to HostPanelCallbacks slot 0 with
// the panel's descriptor.
struct UserPanelCallbacks {
    int32_t (*enabled)(int32_t panel);
    // 1 when the client took the size (written back), else 0.
    int32_t (*adjustSize)(int32_t panel, int32_t* width, int32_t* height);
    void (*positionChanged)(int32_t panel);
    void (*rightClicked)(int32_t panel);
    void (*help)(int32_t panel);
};

} // namespace dmconn
