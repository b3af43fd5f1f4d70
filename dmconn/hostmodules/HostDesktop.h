#pragma once
// What the library asks of the desktop about windows and processes: the
// host's main window enabled or disabled, a window brought to the front or
// moved. Window ids are the opaque
// 32-bit values the host and the clients pass. The library starts with a
// desktop that reaches no window system (every window counts as enabled and
// visible, no rectangle is known); a host that lends its window functions
// (DesktopCallbacks.h), or a test, sets its own.
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

namespace dmconn {

class HostDesktop {
public:
    virtual ~HostDesktop() = default;

    virtual void EnableWindow(int32_t window, bool enable) = 0;
    virtual bool IsWindowEnabled(int32_t window) const = 0;
    virtual bool IsWindowVisible(int32_t window) const = 0;
    // Activates a top-level window of this process.
    virtual void ActivateWindow(int32_t window) = 0;
    virtual void BringToForeground(int32_t window) = 0;
    // Screen rectangle; none for an unknown window.
    virtual std::optional<QRect> WindowRect(int32_t window) const = 0;
    // The title bar's text; empty for an unknown window.
    virtual QString WindowTitle(int32_t window) const = 0;
    // Moves without resizing and without waiting for the window's owner.
    virtual void MoveWindow(int32_t window, const QPoint& topLeft) = 0;
    // The mouse cursor over the host's view, a cursor a client handed over.
    virtual void SetCursor(intptr_t cursor) = 0;
};

// Borrowed; null restores the desktop without a window system.
void SetHostDesktop(HostDesktop* desktop);
HostDesktop& CurrentHostDesktop();

} // namespace dmconn
