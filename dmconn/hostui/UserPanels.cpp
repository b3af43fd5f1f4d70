/*
 * Maps panel ids to windows and keeps the table of panels that clients create through the host's
 * panel slots. A client's call goes from the id to the table entry to the host's handle. A host
 * callback goes the other way: it asks the query slot for the descriptor, whose index leads back
 * to the entry and its connection. That index is given to the host at creation, so an entry must
 * keep its place while it is in use; entries are marked free and reused, not erased one by one.
 */
#include "UserPanels.h"

#include "ClientConnections.h"
#include "DomalDispids.h"
#include "LibraryEnvironment.h"
#include "HostCallbackTables.h"
#include "LibraryHelp.h"
#include "MacroButtonRecords.h"

#include "Variant.h"

#include <algorithm>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

constexpr int kCreateSlot = 0;  // HostPanelCallbacks
constexpr int kDestroySlot = 1;
constexpr int kQuerySlot = 2;
constexpr int kSetStateSlot = 3;
constexpr size_t kFirstCapacity = 10;

// Panel ids of the host's panels and the window-environment words (from the
// first panel word) that hold their windows.
constexpr int32_t kUpperPanel = 1;
constexpr int32_t kHowPanel = 3;
constexpr int32_t kLeftPanel = 4;
constexpr int32_t kViewPanel = 5;
constexpr int32_t kStatusPanel = 6;
constexpr int kUpperPanelWord = 0;
constexpr int kDesignLeftPanelWord = 1;
constexpr int kViewPanelWord = 2;
constexpr int kConstructionLeftPanelWord = 3;
constexpr int kHowPanelWord = 4;
constexpr int kStatusPanelWord = 5;
constexpr int32_t kNoModeBit = 0x10000;
constexpr int32_t kConstructionModeBit = 0x20000;
constexpr int32_t kDesignModeBit = 0x40000;

// An entry is free by inUse alone: handle stays 0 in a used entry when the host's panel table was
// absent at creation.
struct UserPanel {
    int32_t handle = 0;
    bool enabled = false;
    bool inUse = false;
    int32_t connection = -1;
    int32_t helpId = 0;
};

// What the host keeps of a panel and gives back through the query slot.
struct PanelDescriptor {
    int32_t position;
    int32_t visible;
    int32_t index;
    int32_t unused;
};

struct PanelRect {
    int32_t left, top, right, bottom;
};

// Growth may move the entries, so pointers from OwnPanel and PanelOfHandle are for short use,
// whereas an index stays good.
std::vector<UserPanel> g_panels;

bool HostPanelsReady() { return CurrentHostTables().tables[HostPanelCallbacks] != nullptr; }

// The connection's panel of an id; null for any other.
UserPanel* OwnPanel(int32_t connection, int32_t panelId)
{
    if (panelId < kFirstUserPanelId || panelId > kLastUserPanelId)
        return nullptr;
    const size_t index = size_t(panelId - kFirstUserPanelId);
    if (index >= g_panels.size() || !g_panels[index].inUse || g_panels[index].connection != connection)
        return nullptr;
    return &g_panels[index];
}

// The entry the host's panel handle stands for, by asking the host.
UserPanel* PanelOfHandle(int32_t panel, PanelRect* rect = nullptr)
{
    PanelDescriptor descriptor{};
    if (!HostPanelsReady() || CallHostSlot<int32_t>(HostPanelCallbacks, kQuerySlot, panel, &descriptor, rect) == 0)
        return nullptr;
    // The index comes back from the host, so it is checked against the table and the use flag.
    // Without a live entry a callback does nothing or answers 0.
    if (descriptor.index < 0 || size_t(descriptor.index) >= g_panels.size() || !g_panels[descriptor.index].inUse)
        return nullptr;
    return &g_panels[size_t(descriptor.index)];
}

// The entry must be an element of g_panels, not a copy, since its index comes from its address:
// the third element gives 32 + 2 = 34.
int32_t IdOf(const UserPanel& entry) { return kFirstUserPanelId + int32_t(&entry - g_panels.data()); }

int32_t EnabledCallback(int32_t panel)
{
    const UserPanel* entry = PanelOfHandle(panel);
    return entry && entry->enabled ? 1 : 0;
}

int32_t AdjustSizeCallback(int32_t panel, int32_t* width, int32_t* height)
{
    const UserPanel* entry = PanelOfHandle(panel);
    if (!entry || !width || !height || !ClientConnections().Application(entry->connection))
        return 0;
    // The client changes these copies through the by-reference arguments. They start as the host's
    // values and an ok of true, so a client that leaves them alone accepts the proposed size; a
    // refusal leaves the host's width and height untouched.
    Variant newWidth(*width);
    Variant newHeight(*height);
    Variant ok(true);
    ClientConnections().FireToClient(entry->connection, dispid::DomalEvents::UserPanelAdjustSize,
                                     {Variant(IdOf(*entry)), Variant::ByRef(&newWidth), Variant::ByRef(&newHeight),
                                      Variant::ByRef(&ok)});
    if (ok.AsBool() == VARIANT_FALSE)
        return 0;
    *width = newWidth.AsI4();
    *height = newHeight.AsI4();
    return 1;
}

void PositionChangedCallback(int32_t panel)
{
    PanelRect rect{};
    if (const UserPanel* entry = PanelOfHandle(panel, &rect))
        ClientConnections().FireToClient(entry->connection, dispid::DomalEvents::UserPanelPosChanged,
                                         {Variant(IdOf(*entry)), Variant(rect.left), Variant(rect.top),
                                          Variant(rect.right), Variant(rect.bottom)});
}

void RightClickedCallback(int32_t panel)
{
    if (const UserPanel* entry = PanelOfHandle(panel))
        ClientConnections().FireToClient(entry->connection, dispid::DomalEvents::UserPanelRightClicked,
                                         {Variant(IdOf(*entry))});
}

void HelpCallback(int32_t panel)
{
    if (const UserPanel* entry = PanelOfHandle(panel))
        ShowMacroHelp(ClientConnections().HelpFile(entry->connection), entry->helpId);
}

const UserPanelCallbacks kCallbacks = {&EnabledCallback, &AdjustSizeCallback, &PositionChangedCallback,
                                   &RightClickedCallback, &HelpCallback};

int32_t HostPanelWindow(int32_t panelId)
{
    const auto& words = LibraryEnvironment::WindowEnvironment().buttonResources;
    // The low seven bits select the panel and higher bits carry the mode: 0x40004 is panel 4 with
    // the design bit, hence the design left panel's window.
    switch (panelId & 0x7F) {
    case kUpperPanel:
        return words[kUpperPanelWord];
    case kHowPanel:
        return words[kHowPanelWord];
    case kLeftPanel:
        // Tested before the design bit, so the construction window wins when both are set. A left
        // panel id without a mode bit yields 0.
        if ((panelId & (kNoModeBit | kConstructionModeBit)) != 0)
            return words[kConstructionLeftPanelWord];
        return (panelId & kDesignModeBit) != 0 ? words[kDesignLeftPanelWord] : 0;
    case kViewPanel:
        return words[kViewPanelWord];
    case kStatusPanel:
        return words[kStatusPanelWord];
    default:
        return 0;
    }
}

bool DestroyEntry(UserPanel& entry)
{
    // The entry is given up only once the host has destroyed the panel; otherwise it stays in use
    // and the call can be repeated.
    if (!HostPanelsReady() || CallHostSlot<int32_t>(HostPanelCallbacks, kDestroySlot, entry.handle) == 0)
        return false;
    entry = UserPanel{};
    return true;
}

} // namespace

std::optional<int32_t> PanelWindowFor(int32_t connection, int32_t panelId)
{
    const int32_t selected = panelId & 0x7F;
    if (selected < kFirstUserPanelId)
        return HostPanelWindow(panelId);
    const size_t index = size_t(selected - kFirstUserPanelId);
    if (index >= g_panels.size() || !g_panels[index].inUse)
        return 0;
    // Another client's panel answers nullopt and an unused id answers 0, so the caller can tell
    // the two apart.
    if (g_panels[index].connection != connection)
        return std::nullopt;
    return g_panels[index].handle;
}

int32_t CreateUserPanel(int32_t connection, int32_t position, int32_t helpId, bool visible, bool enabled)
{
    auto free = std::find_if(g_panels.begin(), g_panels.end(), [](const UserPanel& entry) { return !entry.inUse; });
    if (free == g_panels.end()) {
        // The id range holds 127 - 32 + 1 = 96 entries. 0 is no user panel id, so it can report a
        // full table.
        if (size_t(kLastUserPanelId - kFirstUserPanelId + 1) == g_panels.size())
            return 0;
        if (g_panels.empty())
            g_panels.reserve(kFirstCapacity);
        free = g_panels.insert(g_panels.end(), UserPanel{});
    }
    const auto index = int32_t(free - g_panels.begin());
    *free = UserPanel{0, enabled, true, connection, helpId};
    PanelDescriptor descriptor{position, visible ? 1 : 0, index, 0};
    // The entry is filled in before this call, so a callback made during it finds the flags and
    // the connection. C++17 evaluates the right side first, so the entry is looked up by index
    // after the host returns, even if the table has moved meanwhile.
    if (HostPanelsReady())
        g_panels[size_t(index)].handle =
            CallHostSlot<int32_t>(HostPanelCallbacks, kCreateSlot, &descriptor, &kCallbacks);
    return kFirstUserPanelId + index;
}

bool DestroyUserPanel(int32_t connection, int32_t panelId)
{
    UserPanel* entry = OwnPanel(connection, panelId);
    return entry && DestroyEntry(*entry);
}

bool SetUserPanelState(int32_t connection, int32_t panelId, bool visible, bool enabled)
{
    UserPanel* entry = OwnPanel(connection, panelId);
    if (!entry || !HostPanelsReady())
        return false;
    const bool enabledChanged = entry->enabled != enabled;
    entry->enabled = enabled;
    const int32_t handle = entry->handle;
    PanelDescriptor descriptor{};
    const bool known = CallHostSlot<int32_t>(HostPanelCallbacks, kQuerySlot, handle, &descriptor, nullptr) != 0;
    // When the query fails the visible state is unknown, so the host is asked anyway.
    if (!enabledChanged && known && (descriptor.visible != 0) == visible)
        return true;
    // The host asks for the enabled flag again as it shows the panel.
    CallHostSlot<void>(HostPanelCallbacks, kSetStateSlot, handle, visible ? 1 : 0);
    return true;
}

void DestroyConnectionPanels(int32_t connection)
{
    for (UserPanel& entry : g_panels) {
        // The entry is cleared even when the host refuses: its connection is gone, and a leftover
        // would count as the panel of a later connection with the same index.
        if (entry.inUse && entry.connection == connection && !DestroyEntry(entry))
            entry = UserPanel{};
    }
}

void FreeUserPanels() { g_panels = {}; }

} // namespace dmconn
