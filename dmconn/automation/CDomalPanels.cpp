/*
 * Serves two kinds of panel calls. Creating, destroying and switching a user panel goes to the
 * library's panel functions, together with m_connection as the owner. Showing and enabling panels
 * or buttons goes through CallHostPanelSlot, which turns the panel number into a window for this
 * connection and then calls the slot it was given. The outcome is put into the call's result,
 * while the return value stays S_OK.
 */
#include "CDomal.h"

#include "HostCallbackTables.h"
#include "ObjectArguments.h"
#include "UserPanels.h"

namespace dmconn {

using namespace platform;

namespace {

// HostWindowCallbacks
constexpr int kShowPanelSlot = 2;
constexpr int kShowAllButtonsSlot = 3;
constexpr int kEnableAllButtonsSlot = 4;
// This slot and the next take two more numbers between the window and the flag, so their members
// pass true for withButtonId.
constexpr int kShowButtonSlot = 5;
constexpr int kEnableButtonSlot = 6;

} // namespace

HRESULT CDomal::CreateUserPanel(DispatchCall& call)
{
    const auto& a = call.arguments;
    // The dmconn:: prefix is needed here and in the next two members, as the plain name would find
    // the member itself.
    call.result = Variant(dmconn::CreateUserPanel(m_connection, a[0].AsI4(), a[1].AsI4(), HostFlag(a[2]) != 0,
                                                  HostFlag(a[3]) != 0));
    return S_OK;
}

HRESULT CDomal::DestroyUserPanel(DispatchCall& call)
{
    call.result = Variant(dmconn::DestroyUserPanel(m_connection, call.arguments[0].AsI4()));
    return S_OK;
}

HRESULT CDomal::SetUserPanelState(DispatchCall& call)
{
    const auto& a = call.arguments;
    call.result =
        Variant(dmconn::SetUserPanelState(m_connection, a[0].AsI4(), HostFlag(a[1]) != 0, HostFlag(a[2]) != 0));
    return S_OK;
}

// Without the internal mode, or for another client's user panel, the host
// is not asked.
HRESULT CDomal::CallHostPanelSlot(DispatchCall& call, int slot, bool withButtonId)
{
    const auto& a = call.arguments;
    // Empty when this connection may not reach the panel; the window is only read after the test
    // below.
    const std::optional<int32_t> window = PanelWindowFor(m_connection, a[0].AsI4());
    bool done = false;
    if (m_internalMode != 0 && window && CurrentHostTables().tables[HostWindowCallbacks]) {
        // The flag moves with the form of the call: it is argument 3 after the two button numbers,
        // but argument 1 when a whole panel is meant. A wrong withButtonId would therefore hand
        // the host the wrong arguments.
        done = withButtonId ? CallHostSlot<int32_t>(HostWindowCallbacks, slot, *window, a[1].AsI4(), a[2].AsI4(),
                                                    HostFlag(a[3])) != 0
                            : CallHostSlot<int32_t>(HostWindowCallbacks, slot, *window, HostFlag(a[1])) != 0;
    }
    call.result = Variant(done);
    return S_OK;
}

HRESULT CDomal::ShowPanel(DispatchCall& call) { return CallHostPanelSlot(call, kShowPanelSlot, false); }

HRESULT CDomal::ShowAllButtonsInPanel(DispatchCall& call) { return CallHostPanelSlot(call, kShowAllButtonsSlot, false); }

HRESULT CDomal::EnableAllButtonsInPanel(DispatchCall& call)
{
    return CallHostPanelSlot(call, kEnableAllButtonsSlot, false);
}

HRESULT CDomal::ShowButtonByID(DispatchCall& call) { return CallHostPanelSlot(call, kShowButtonSlot, true); }

HRESULT CDomal::EnableButtonByID(DispatchCall& call) { return CallHostPanelSlot(call, kEnableButtonSlot, true); }

} // namespace dmconn
