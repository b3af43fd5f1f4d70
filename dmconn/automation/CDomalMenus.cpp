/*
 * Carries a client's menu calls to the macro menu functions or to the host, and puts each answer
 * into the call's result. The item members pass m_connection along, so that an item is tied to the
 * client that asks. ShowMenu goes straight to a host slot instead. A refusal shows only as a false
 * or zero result, since each member here returns S_OK.
 */
#include "CDomal.h"

#include "HostCallbackTables.h"
#include "MacroRegistry.h"

namespace dmconn {

using namespace platform;

namespace {

constexpr int kShowMenuSlot = 1;  // HostWindowCallbacks

} // namespace

// The picture argument is a window-system icon handle, which no client can
// hand over here: the item goes without a bitmap.
HRESULT CDomal::CreateMenuItem(DispatchCall& call)
{
    const auto& a = call.arguments;
    call.result = Variant(CreateMacroMenuItem(m_connection, a[0].AsI4(), a[1].AsI4(), a[4].AsI4(), a[6].AsI4(),
                                              a[2].AsString(), a[3].AsString()));
    return S_OK;
}

HRESULT CDomal::CreateMenuSeparator(DispatchCall& call)
{
    const auto& a = call.arguments;
    call.result = Variant(CreateMacroMenuSeparator(m_connection, a[0].AsI4(), a[1].AsI4(), a[2].AsI4()));
    return S_OK;
}

HRESULT CDomal::EnableMenuItem(DispatchCall& call)
{
    const auto& a = call.arguments;
    call.result = Variant(EnableMacroMenuItem(m_connection, a[0].AsI4(), a[1].AsBool() != VARIANT_FALSE));
    return S_OK;
}

HRESULT CDomal::RemoveMenuItem(DispatchCall& call)
{
    call.result = Variant(RemoveMacroMenuItem(m_connection, call.arguments[0].AsI4(), false));
    return S_OK;
}

HRESULT CDomal::RemoveAnyMenuItem(DispatchCall& call)
{
    // In internal mode the last argument is true and widens what may be removed; otherwise this
    // acts exactly as RemoveMenuItem.
    call.result = Variant(RemoveMacroMenuItem(m_connection, call.arguments[0].AsI4(), m_internalMode != 0));
    return S_OK;
}

HRESULT CDomal::ShowMenu(DispatchCall& call)
{
    bool shown = false;
    // The table is tested before the slot is called, so a host without window callbacks gives
    // false.
    if (m_internalMode != 0 && CurrentHostTables().tables[HostWindowCallbacks]) {
        const int32_t show = call.arguments[1].AsBool() != VARIANT_FALSE ? 1 : 0;
        shown = CallHostSlot<int32_t>(HostWindowCallbacks, kShowMenuSlot, call.arguments[0].AsI4(), show) != 0;
    }
    call.result = Variant(shown);
    return S_OK;
}

} // namespace dmconn
