/*
 * Lets one client connection at a time keep the host's main window disabled behind its dialogs.
 * PushModalDialog takes the ownership or stacks a further dialog, PopModalDialog and EndModality
 * undo it, and DomalWmActivate checks the top dialog when the host window is activated. They share
 * three globals: the owner, its top dialog and the dialogs beneath. The owner is forgotten before
 * the host window is enabled again; ClearModalDialogs forgets it without touching the host.
 */
#include "ModalDialogs.h"

#include "ClientConnections.h"
#include "LibraryEnvironment.h"
#include "HostDesktop.h"
#include "LibraryMessages.h"

#include "ui/UiServices.h"

#include <vector>

namespace dmconn {

namespace {

int32_t g_owner = -1;
// The owner's dialog on top, else 0, and the dialogs under it.
int32_t g_topDialog = 0;
std::vector<int32_t> g_outerDialogs;

int32_t HostMainWindow() { return LibraryEnvironment::WindowEnvironment().mainWindow; }

// Integer division as the host's window arithmetic has it (towards zero).
void CentreOverHost(int32_t window)
{
    HostDesktop& desktop = CurrentHostDesktop();
    const std::optional<QRect> host = desktop.WindowRect(HostMainWindow());
    const std::optional<QRect> dialog = desktop.WindowRect(window);
    if (!host || !dialog)
        return;
    // x plus width is the edge one past the last pixel; QRect::right() would give one less.
    const int32_t hostRight = host->x() + host->width();
    const int32_t hostBottom = host->y() + host->height();
    // With a host at x 100 and 801 wide and a dialog 301 wide, this is 1001 / 2 - 301 / 2 = 500 -
    // 150, so the dialog goes to x 350.
    desktop.MoveWindow(window, QPoint((host->x() + hostRight) / 2 - dialog->width() / 2,
                                      (host->y() + hostBottom) / 2 - dialog->height() / 2));
}

void ForgetModality()
{
    g_owner = -1;
    g_topDialog = 0;
    g_outerDialogs.clear();
}

void GiveHostBack()
{
    CurrentHostDesktop().EnableWindow(HostMainWindow(), true);
    CurrentHostDesktop().ActivateWindow(HostMainWindow());
}

} // namespace

bool PushModalDialog(int32_t index, int32_t window)
{
    if (!ClientConnections().IsLive(index) || (g_owner != -1 && g_owner != index))
        return false;
    if (g_owner == -1) {
        g_owner = index;
        g_outerDialogs.clear();
        g_topDialog = window;
        if (window != 0) {
            CentreOverHost(window);
            CurrentHostDesktop().EnableWindow(HostMainWindow(), false);
            CurrentHostDesktop().BringToForeground(window);
            return true;
        }
    }
    g_outerDialogs.push_back(g_topDialog);
    g_topDialog = window;
    return true;
}

bool PopModalDialog(int32_t index)
{
    if (index == -1 || g_owner != index)
        return false;
    if (g_outerDialogs.empty()) {
        ForgetModality();
        GiveHostBack();
        return true;
    }
    g_topDialog = g_outerDialogs.back();
    g_outerDialogs.pop_back();
    return true;
}

void EndModality(int32_t index)
{
    if (g_owner != index)
        return;
    ForgetModality();
    GiveHostBack();
}

int32_t ModalDialogOwner() { return g_owner; }

int32_t ModalDialogOnTop() { return g_topDialog; }

void DomalWmActivate(int32_t state, int32_t minimized)
{
    if (minimized != 0 || state == 0 || g_owner == -1)
        return;
    const int32_t window = g_topDialog;
    HostDesktop& desktop = CurrentHostDesktop();
    if (window != 0 && desktop.IsWindowEnabled(window) && desktop.IsWindowVisible(window)) {
        desktop.BringToForeground(window);
        return;
    }
    // Kept aside because ForgetModality resets g_owner to -1 and Terminate still needs the index.
    // With no owner left, an activation that arrives while the message shows returns at the first
    // test.
    const int32_t lost = g_owner;
    ForgetModality();
    // The host must not stay disabled behind a dialog that is gone.
    GiveHostBack();
    ShowLibraryMessage(32, LibraryString(32), LibraryString(33), platform::MessageIcon::Stop);
    ClientConnections().Terminate(lost);
}

void ClearModalDialogs() { ForgetModality(); }

} // namespace dmconn
