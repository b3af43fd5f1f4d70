#pragma once
// The records the host hands over at registration and at the environment
// call. The host's layout had 32-bit pointers; here every pointer field is a
// machine pointer in the same order, and the record without pointers keeps
// its byte layout.
#include <cstddef>
#include <cstdint>

namespace dmconn {

// Indices of HostEnvironment::paths, which are DM_GETPATH_INDEX minus 1.
constexpr int kHostPathCount = 7;
// Indices of HostEnvironment::names (DM_Domal_Names).
constexpr int kHostNameCount = 5;

struct HostEnvironment {
    const char* programFolder;  // macro registry, macro programs, auxiliary modules
    const char* macroRegistryFile;  // "Makros.INI"
    const char* installFolder;  // kept as the host's pointer, never copied
    const char* paths[kHostPathCount];  // help, ini, textures, alt. textures, objects, alt. objects, materials
    int32_t reserved;  // must be 0
    int32_t programTypeId;
    int32_t programVersion;  // high word major, low word minor
    int32_t programProperties;  // flag 0x10: every client starts in internal mode
    const char* programName;
    const char* furtherText;  // kept, read nowhere
    const char* names[kHostNameCount];  // message-box title and four grammatical cases
};
// 84 bytes where pointers have 32 bits.
static_assert(sizeof(HostEnvironment) == 17 * sizeof(void*) + 4 * sizeof(int32_t));
static_assert(offsetof(HostEnvironment, reserved) == 10 * sizeof(void*));

struct HostWindowEnvironment {
    int32_t mainWindow;  // owner of the library's messages and dialogs
    int32_t menus[5];  // the three menu bars and the command-id range of macro entries
    int32_t buttonResources[6];
    int32_t vrDeviceAvailable;
    int32_t spaceMouseAvailable;
};
static_assert(sizeof(HostWindowEnvironment) == 56);

} // namespace dmconn
