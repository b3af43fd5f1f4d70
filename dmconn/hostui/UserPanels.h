#pragma once
// The panels macro buttons live in: the host's own tool panels and user
// panels that a client creates for itself. A user panel's id is 32 plus its
// entry in the library's table (ids 32 to 127); free entries are reused,
// lowest first. A client acts only on its own user panels: another's id
// counts as unknown and reaches no host slot. Host thread only.
#include <cstdint>
#include <optional>

namespace dmconn {

constexpr int32_t kFirstUserPanelId = 32;
constexpr int32_t kLastUserPanelId = 127;

// The panel window a panel id selects for the connection: the host panels of
// the window environment, the connection's user panels, 0 for anything else
// (the lower panel too). None for another client's user panel.
std::optional<int32_t> PanelWindowFor(int32_t connection, int32_t panelId);

// The new panel's id; the panel stays the connection's even when the host
// could not make it.
int32_t CreateUserPanel(int32_t connection, int32_t position, int32_t helpId, bool visible, bool enabled);
bool DestroyUserPanel(int32_t connection, int32_t panelId);
// The host is asked to change the panel only when its visibility or enabled
// flag changes.
bool SetUserPanelState(int32_t connection, int32_t panelId, bool visible, bool enabled);

// The connection has ended: its user panels are destroyed in the host.
void DestroyConnectionPanels(int32_t connection);
// Forgets the table without host calls (clean-up).
void FreeUserPanels();

} // namespace dmconn
