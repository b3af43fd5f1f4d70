#include "ModalDialogs.h"

#include "ClientConnectionTable.h"
#include "LibraryEnvironment.h"
#include "HostDesktop.h"
#include "LibraryMessages.h"

#include "ui/UiServices.h"

#include <vector>

namespace dmconn {

namespace {

int32_t g_owner = -1;
// The owner's outer dialogs; the record holds the one on top.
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
    const int32_t hostRight = host->x() + host->width();
    const int32_t hostBottom = host->y() + host->height();
    desktop.MoveWindow(window, QPoint((host->x() + hostRight) / 2 - dialog->width() / 2,
                                      (host->y() + hostBottom) / 2 - dialog->height() / 2));
}

void ForgetModality(ClientConnection* owner)
{
    g_owner = -1;
    g_outerDialogs.clear();
    if (owner)
        owner->modalWindow = 0;
}

void GiveHostBack()
{
    CurrentHostDesktop().EnableWindow(HostMainWindow(), true);
    CurrentHostDesktop().ActivateWindow(HostMainWindow());
}

} // namespace

bool PushModalDialog(int32_t index, int32_t window)
{
    ClientConnection* record = ConnectionRecord(index);
    if (!IsConnectionLive(index) || (g_owner != -1 && g_owner != index))
        return false;
    if (g_owner == -1) {
        g_owner = index;
        g_outerDialogs.clear();
        record->modalWindow = window;
        if (window != 0) {
            CentreOverHost(window);
            CurrentHostDesktop().EnableWindow(HostMainWindow(), false);
            CurrentHostDesktop().BringToForeground(window);
            return true;
        }
    }
    g_outerDialogs.push_back(record->modalWindow);
    record->modalWindow = window;
    return true;
}

bool PopModalDialog(int32_t index)
{
    ClientConnection* record = ConnectionRecord(index);
    if (!record || g_owner != index)
        return false;
    if (g_outerDialogs.empty()) {
        ForgetModality(record);
        GiveHostBack();
        return true;
    }
    record->modalWindow = g_outerDialogs.back();
    g_outerDialogs.pop_back();
    return true;
}

void EndModality(int32_t index)
{
    if (g_owner != index)
        return;
    ForgetModality(ConnectionRecord(index));
    GiveHostBack();
}

int32_t ModalDialogOwner() { return g_owner; }

void DomalWmActivate(int32_t state, int32_t minimized)
{
    if (minimized != 0 || state == 0 || g_owner == -1)
        return;
    ClientConnection* owner = ConnectionRecord(g_owner);
    const int32_t window = owner ? owner->modalWindow : 0;
    HostDesktop& desktop = CurrentHostDesktop();
    if (window != 0 && desktop.IsWindowEnabled(window) && desktop.IsWindowVisible(window)) {
        desktop.BringToForeground(window);
        return;
    }
    const int32_t lost = g_owner;
    ForgetModality(owner);
    // The host must not stay disabled behind a dialog that is gone.
    GiveHostBack();
    ShowLibraryMessage(32, LibraryString(32), LibraryString(33), platform::MessageIcon::Stop);
    TerminateConnection(lost);
}

void ClearModalDialogs() { ForgetModality(ConnectionRecord(g_owner)); }

} // namespace dmconn
