/*
 * Holds the desktop the library currently talks to, starting with a built-in one that does
 * nothing. Callers reach it through CurrentHostDesktop, which therefore has an object to return
 * even when no host has set one.
 */
#include "HostDesktop.h"

namespace dmconn {

namespace {

// No window system is reached: the host's windows are not the library's to see.
class WindowlessDesktop final : public HostDesktop {
public:
    void EnableWindow(int32_t, bool) override {}
    // Window id 0 means no window, so it alone counts as disabled and invisible.
    bool IsWindowEnabled(int32_t window) const override { return window != 0; }
    bool IsWindowVisible(int32_t window) const override { return window != 0; }
    void ActivateWindow(int32_t) override {}
    void BringToForeground(int32_t) override {}
    std::optional<QRect> WindowRect(int32_t) const override { return std::nullopt; }
    QString WindowTitle(int32_t) const override { return {}; }
    void MoveWindow(int32_t, const QPoint&) override {}
    void SetCursor(intptr_t) override {}
};

WindowlessDesktop g_windowless;
HostDesktop* g_desktop = &g_windowless;

} // namespace

void SetHostDesktop(HostDesktop* desktop) { g_desktop = desktop ? desktop : &g_windowless; }

HostDesktop& CurrentHostDesktop() { return *g_desktop; }

} // namespace dmconn
