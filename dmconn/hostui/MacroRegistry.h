#pragma once
// The host's macros and their menu entries. The registry file (the host's
// "Makros.INI" in its program folder, with the user's copy in the user's
// data folder read over it) names the macro programs: an executable regular
// file of the program folder that has a section becomes a menu entry in the
// "&Makros" popup of each host menu bar its modes select, is started when the
// registry asks for it, or when a project being opened holds its data.
// Running clients add, enable and remove items of their own; another
// client's id counts as unknown, and a client's items leave the menus when
// its connection ends. Host thread only.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace platform {
class ProcessLauncher;
}

namespace dmconn {

// Mode bits: the host menu bars for no mode, construction and design.
constexpr int32_t kMenuNoMode = 1;
constexpr int32_t kMenuModeConstruct = 2;
constexpr int32_t kMenuModeDesign = 4;
// The id of the "&Makros" popups and the host's options menu they precede.
constexpr int32_t kMacroPopupId = 132;
constexpr int32_t kHostOptionsMenuId = 128;

// Borrowed; null restores the system's launcher.
void SetMacroProcessLauncher(platform::ProcessLauncher* launcher);

// Reads the registry of the program folder and makes its entries; macros
// marked for automatic start are started. At the environment call.
void ReadMacroRegistry();
// The libraries the registry's "In-Process Macros" lists (comments left out).
QStringList InProcessMacroLines();
// Destroys the popups and forgets every entry and started macro (clean-up).
void FreeMacroMenus();
// The path of the user's copy of the registry, where remembered answers go.
QString UserMacroRegistryPath();

// The menu entry and automatic flag of the macro started as that process
// (0 for an in-process one); the record is taken. Both 0 when none matches.
void TakeStartedMacroInfo(uint32_t processId, int32_t* startupMenuId, int32_t* autoLoaded);
// A project being opened holds data of that chunk id: the first entry that
// lists it starts its macro, once, when its registry says so.
void StartMacroForChunk(uint32_t chunkId);

// The members of a client (its connection index); ids from the command-id
// range of the window environment, 0 when it is used up or nothing was made.
int32_t CreateMacroMenuItem(int32_t connection, int32_t parentMenu, int32_t beforeId, int32_t modes,
                            int32_t helpId, const QString& name, const QString& description);
int32_t CreateMacroMenuSeparator(int32_t connection, int32_t menu, int32_t before, int32_t modes);
bool EnableMacroMenuItem(int32_t connection, int32_t id, bool enable);
// With any (the client's internal mode) a host menu id may be removed too.
bool RemoveMacroMenuItem(int32_t connection, int32_t id, bool any);
// The connection has ended: its items and separators leave the menus.
void RemoveMacroMenuItemsOf(int32_t connection);

// The host's menu messages.
void ExecuteMacroMenuCommand(int32_t code, int32_t id);
int32_t SelectMacroMenuItem(int32_t id, int32_t flags, int32_t menu);
int32_t ShowMacroMenuHelp(int32_t id);

} // namespace dmconn
