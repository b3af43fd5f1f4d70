#pragma once
// The desktop of a host that lends the library its window functions: a
// table of plain C functions, a slot by its index, as the host's callback
// tables are (dqLinkRegisterDesktopCallbacks). Window ids are the host's
// opaque 32-bit values; texts come in the host's single-byte code page.
//
//   0 EnableWindow       void (int32 window, int32 enable)
//   1 IsWindowEnabled    int32 (int32 window)
//   2 IsWindowVisible    int32 (int32 window)
//   3 ActivateWindow     void (int32 window)
//   4 BringToForeground  void (int32 window)
//   5 WindowRect         int32 (int32 window, int32 rect[4]): left, top,
//                        right, bottom (right and bottom outside); 0 for an
//                        unknown window
//   6 WindowTitle        int32 (int32 window, char* buffer, int32 size):
//                        the title's length, at most size - 1 bytes and a
//                        terminating zero written; 0 for an unknown window
//   7 MoveWindow         void (int32 window, int32 left, int32 top)
//   8 SetCursor          void (intptr cursor)
#include "HostCallbackTables.h"

namespace dmconn {

constexpr int kDesktopSlotCount = 9;

// The table must outlive the library's use of it; null gives the desktop
// without windows back.
void RegisterDesktopCallbacks(const HostFunction* table);

} // namespace dmconn
