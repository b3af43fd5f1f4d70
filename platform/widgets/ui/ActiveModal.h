#pragma once

class QDialog;

namespace platform {

// Runs the dialog modal and returns what exec() returns. The dialog becomes
// the active window when it shows, whichever window was active before (with
// no window manager nothing else would give it the keys), and when it closes
// while active, the window it stood over is made active again, so the keys
// that follow reach it. The first call also sets up the same hand-back for
// every modal window of the application (the boxes Qt's own dialogs run).
int ExecActive(QDialog& dialog);

} // namespace platform
