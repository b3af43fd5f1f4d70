/*
 * Keeps the host's registered callback sets and the dialogs now open, and carries traffic both
 * ways: host calls become events for client connections, and client requests go through the
 * dialog's set into the host. LoadDialog comes first, because it creates the entry, keyed by
 * token, that the other dialog calls look up. For an unknown token, as after DialogEnd, they
 * report failure or do nothing. The set is chosen once, at load, and the entry keeps that pointer,
 * so the host's table must stay valid while the dialog is open.
 */
#include "DialogPages.h"

#include "ClientConnections.h"
#include "DomalDispids.h"
#include "LibraryEnvironment.h"
#include "LibraryHelp.h"
#include "ModelWrappers.h"

#include "DispatchObject.h"
#include "Variant.h"
#include "HostText.h"

#include <algorithm>
#include <list>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

constexpr int kAttachSlot = 0;
constexpr int kSetValueSlot = 1;
constexpr int kGetValueSlot = 2;
constexpr int kCloseSlot = 3;
constexpr int kRecalculationSlot = 4;

// These numbers travel in the record's type field, so their order is part of the agreement with
// the host.
enum ValueType : int32_t { kDouble, kInteger, kFloat, kText, kBoolean };

// Both ends belong to the range.
struct Registration {
    int32_t first;
    int32_t last;
    DialogCallbackSet set;
};

// The connection says which client gets the page's events, and window tells the pages of one
// dialog apart. A helpContext of 0 counts as no help id.
struct DialogPage {
    int32_t connection;
    int32_t window;
    int32_t helpContext;
};

struct OpenDialog {
    int32_t dialogId;
    int32_t token;
    DialogCallbackSet set;  // null when no registration covers the dialog
    std::vector<DialogPage> pages;
};

// Newest first, both.
std::list<Registration> g_registrations;
// A list keeps its elements in place when others come or go, so a pointer from FindDialog holds
// until that dialog's own entry is removed.
std::list<OpenDialog> g_dialogs;

OpenDialog* FindDialog(int32_t token)
{
    const auto found =
        std::find_if(g_dialogs.begin(), g_dialogs.end(), [token](const OpenDialog& d) { return d.token == token; });
    return found != g_dialogs.end() ? &*found : nullptr;
}

// The result points into the pages vector and is void once a page is attached or removed, so do
// not keep it across an event to a client.
const DialogPage* FindPage(int32_t token, int32_t window)
{
    const OpenDialog* dialog = FindDialog(token);
    if (!dialog)
        return nullptr;
    const auto found = std::find_if(dialog->pages.begin(), dialog->pages.end(),
                                    [window](const DialogPage& page) { return page.window == window; });
    return found != dialog->pages.end() ? &*found : nullptr;
}

// The argument types as passed become the signature of the called function. Callers therefore
// convert bool to int32_t first; a plain bool would call the host through the wrong type.
template<class Result, class... Args>
Result CallSetSlot(DialogCallbackSet set, int slot, Args... args)
{
    using Function = Result (*)(Args...);
    return reinterpret_cast<Function>(set[slot])(args...);
}

// The dialog's set with that slot, else null.
DialogCallbackSet SetWithSlot(int32_t token, int slot)
{
    const OpenDialog* dialog = FindDialog(token);
    return dialog && dialog->set && dialog->set[slot] ? dialog->set : nullptr;
}

} // namespace

int32_t AddDialogCallbacks(int32_t firstDialogId, int32_t lastDialogId, DialogCallbackSet set)
{
    // In front, so that the newest of overlapping ranges wins: after 100 to 200 and then 150 to
    // 160, dialog 155 gets the second set and 170 the first.
    g_registrations.push_front({firstDialogId, lastDialogId, set});
    return 1;
}

// After the clean-up nothing is registered any more.
int32_t RemoveDialogCallbacks(DialogCallbackSet set)
{
    if (LibraryEnvironment::CleanupDone())
        return 1;
    // A set registered for several ranges loses them all at once.
    g_registrations.remove_if([set](const Registration& registration) { return registration.set == set; });
    return 1;
}

int32_t LoadDialog(int32_t dialogId, int32_t token, int32_t objectHandle)
{
    if (!CurrentHostTables().tables[HostModelCallbacks])
        return 0;
    const auto registration =
        std::find_if(g_registrations.begin(), g_registrations.end(), [dialogId](const Registration& r) {
            return dialogId >= r.first && dialogId <= r.last;
        });
    // The entry must exist before the event goes out, since a handler may attach its page at once
    // with this token. A dialog that no range covers is still entered and announced, but its
    // values cannot be read or set.
    g_dialogs.push_front({dialogId, token, registration != g_registrations.end() ? registration->set : nullptr, {}});
    const Ref<DispatchObject> object = objectHandle != 0 ? WrapperFromHandle(objectHandle) : Ref<DispatchObject>();
    ClientConnections().FireToLiveClients(dispid::DomalEvents::LoadDialog,
                                          {Variant(dialogId), Variant(token), Variant(object)});
    return 1;
}

int32_t DialogActivateWindow(int32_t token, int32_t window, int32_t subObjectCount, int32_t activated)
{
    const DialogPage* page = FindPage(token, window);
    if (!page)
        return 0;
    // Not null: FindPage has just found the page in this dialog.
    const int32_t dialogId = FindDialog(token)->dialogId;
    ClientConnections().FireToClient(page->connection, dispid::DomalEvents::DialogActivation,
                                     {Variant(dialogId), Variant(token), Variant(subObjectCount),
                                      Variant(activated != 0)});
    return 1;
}

void DialogAsStandard(int32_t token)
{
    const OpenDialog* dialog = FindDialog(token);
    if (!dialog)
        return;
    // A handler may attach further pages: the pages are read before.
    const int32_t dialogId = dialog->dialogId;
    const std::vector<DialogPage> pages = dialog->pages;
    // One event for each page, so a connection with two pages in the dialog hears it twice.
    for (const DialogPage& page : pages)
        ClientConnections().FireToClient(page.connection, dispid::DomalEvents::SaveDialogDefaults,
                                         {Variant(dialogId), Variant(token)});
}

int32_t DialogChangedSubObject(int32_t token, int32_t subObject)
{
    const OpenDialog* dialog = FindDialog(token);
    if (!dialog)
        return 0;
    ClientConnections().FireToLiveClients(dispid::DomalEvents::DialogSubObjectChanged,
                                          {Variant(dialog->dialogId), Variant(token), Variant(subObject)});
    return 1;
}

void DialogEnd(int32_t token, int32_t ok)
{
    const OpenDialog* dialog = FindDialog(token);
    if (!dialog)
        return;
    // Fired while the entry still exists, so a handler can still read values through the token.
    // The removal afterwards goes by token and also takes any older entry that shares it.
    ClientConnections().FireToLiveClients(dispid::DomalEvents::EndDialog,
                                          {Variant(dialog->dialogId), Variant(ok != 0)});
    g_dialogs.remove_if([token](const OpenDialog& d) { return d.token == token; });
}

int32_t DialogHelp(int32_t token, int32_t window)
{
    const DialogPage* page = FindPage(token, window);
    if (!page)
        return 0;
    ShowMacroHelp(FromHostText(ClientConnections().HelpFile(page->connection)), uint32_t(page->helpContext));
    return 1;
}

int32_t GetDialogHelpId(int32_t token, int32_t window, int32_t* helpId)
{
    const DialogPage* page = FindPage(token, window);
    // On failure *helpId is left untouched.
    if (!page || !helpId || page->helpContext == 0)
        return 0;
    *helpId = page->helpContext;
    return 1;
}

void AttachDialogPage(int32_t connection, int32_t token, int32_t window, int32_t icon, int32_t helpContext,
                      bool isActive, bool exclusive)
{
    OpenDialog* dialog = FindDialog(token);
    if (!dialog)
        return;
    // Recorded before the host is told, so a host that activates the window from within the attach
    // call finds the page. Without an attach slot the page is kept all the same and gets its
    // events.
    dialog->pages.push_back({connection, window, helpContext});
    if (dialog->set && dialog->set[kAttachSlot])
        CallSetSlot<void>(dialog->set, kAttachSlot, token, window, icon, int32_t(isActive), int32_t(exclusive));
}

std::optional<DialogValue> GetDialogValue(int32_t token, int32_t subObject, int32_t dataId)
{
    const DialogCallbackSet set = SetWithSlot(token, kGetValueSlot);
    DialogValueRecord record{};
    if (!set || CallSetSlot<int32_t>(set, kGetValueSlot, token, subObject, dataId, &record) == 0)
        return std::nullopt;
    switch (record.type) {
    case kDouble:
        return record.value.real;
    case kInteger:
        return record.value.integer;
    case kFloat:
        return record.value.single;
    case kText:
        // The text is copied, as the pointer is the host's. A null pointer gives a present value
        // that holds an empty optional, which differs from the plain nullopt of a failed call.
        return record.value.text ? std::optional<QByteArray>(QByteArray(record.value.text)) : std::nullopt;
    case kBoolean:
        return record.value.flag != 0;
    default:
        return std::nullopt;
    }
}

bool SetDialogValue(int32_t token, int32_t subObject, int32_t dataId, const DialogValue& value)
{
    const DialogCallbackSet set = SetWithSlot(token, kSetValueSlot);
    if (!set)
        return false;
    DialogValueRecord record{};
    record.given = 1;
    // Declared outside the branches because the record only points at its characters, which must
    // last until the host call returns. A null text goes out as an empty string, so the host does
    // not see the difference.
    const QByteArray text = std::holds_alternative<std::optional<QByteArray>>(value)
                                ? std::get<std::optional<QByteArray>>(value).value_or(QByteArray())
                                : QByteArray();
    if (const auto* real = std::get_if<double>(&value)) {
        record.type = kDouble;
        record.value.real = *real;
    } else if (const auto* integer = std::get_if<int32_t>(&value)) {
        record.type = kInteger;
        record.value.integer = *integer;
    } else if (const auto* single = std::get_if<float>(&value)) {
        record.type = kFloat;
        record.value.single = *single;
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        record.type = kBoolean;
        record.value.flag = *flag ? 1 : 0;
    } else {
        record.type = kText;
        record.value.text = text.constData();
    }
    return CallSetSlot<int32_t>(set, kSetValueSlot, token, subObject, dataId, &record) != 0;
}

bool CloseHostDialog(int32_t token, bool withOk)
{
    const DialogCallbackSet set = SetWithSlot(token, kCloseSlot);
    // False stands alike for an unknown dialog, a set without this slot and a refusal by the host.
    return set && CallSetSlot<int32_t>(set, kCloseSlot, token, int32_t(withOk)) != 0;
}

bool EnableDialogRecalculation(int32_t token, bool enabled)
{
    const DialogCallbackSet set = SetWithSlot(token, kRecalculationSlot);
    return set && CallSetSlot<int32_t>(set, kRecalculationSlot, token, int32_t(enabled)) != 0;
}

// Only the library's entries go: the host's set is not called, and the dialogs stay open with the
// pages of other connections.
void RemoveConnectionDialogPages(int32_t connection)
{
    for (OpenDialog& dialog : g_dialogs)
        std::erase_if(dialog.pages, [connection](const DialogPage& page) { return page.connection == connection; });
}

// Host calls that arrive later for a dialog still on screen find no token and return without an
// event.
void FreeDialogPages()
{
    g_registrations.clear();
    g_dialogs.clear();
}

} // namespace dmconn
