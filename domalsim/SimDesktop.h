#pragma once
// The stand-in host's desktop: a record per window it has, lent to the
// library as the host's window functions (dqLinkRegisterDesktopCallbacks).
// Its main window is the fixture's "desktop" record (1280 x 1024 at (0, 0),
// titled "domalsim", without one); each of the fixture's views with a
// "window" record gives its view window that rectangle and its caption
// window that title:
//   "desktop": {"rect": [0, 0, 1280, 1024], "title": "Dum - domalsim"}
//   "views": [{..., "captionWindow": 71, "viewWindow": 72,
//              "window": {"rect": [10, 40, 650, 520], "caption": "Půdorys"}}]
// A rectangle is left, top, right, bottom, the right and bottom edges
// outside. The windows are records only and nothing is shown: enabling,
// activating, raising and moving a window and setting the cursor change the
// records and are journaled as the table "HostDesktopCallbacks"
// ({"table":"HostDesktopCallbacks","slot":0,"args":[1,0],"result":0}: the
// main window disabled). A window the stand-in does not have, a client's
// dialog, counts as enabled and visible and has no rectangle.
#include "HostCallbackTables.h"

#include <QString>

namespace domalsim {

class SlotJournal;

// False (and the reason in *error) when the fixture cannot be read.
bool ReadDesktopFile(const QString& fixture, int32_t mainWindow, QString* error);
// The table of window functions, for the process's life; calls journaled there.
const dmconn::HostFunction* DesktopSlots(SlotJournal& journal);

} // namespace domalsim
