/*
 * Puts the newel-post members into a dispatch table and answers them from the Ausb component. The
 * binding is checked when a member is called, not when the table is filled, so AddNewelPostMembers
 * needs no component.
 */
#include "StairComponent.h"

#include "AusbModule.h"
#include "OpeningRules.h"

namespace dmconn {

using namespace platform;

namespace {

HRESULT AvailableNewelPosts(DispatchObject&, DispatchCall& call)
{
    // Stays 0 without the component, so a client looping up to the count asks for no texts.
    int32_t count = 0;
    if (EnsureAusbBound())
        Ausb().Entries().treppeOcxGetAnzahlPfostenObjekte(&count);
    call.result = Variant(count);
    return S_OK;
}

// The index goes to the component as the client gave it; the text stays
// the component's.
template<const char* (*AusbEntries::*entry)(int32_t)>
HRESULT NewelPostText(DispatchObject&, DispatchCall& call)
{
    // The entry is a template argument, so each instantiation is a plain function whose address
    // fits the table.
    const char* text = EnsureAusbBound() ? (Ausb().Entries().*entry)(call.arguments[0].AsI4()) : nullptr;
    call.result = HostTextValue(text);
    return S_OK;
}

} // namespace

void AddNewelPostMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    const typelib::MemberHandler members[] = {
        {"AvailablePfostenObjects", K::Method, &AvailableNewelPosts},
        {"GetPfostenObject", K::Method, &NewelPostText<&AusbEntries::treppeOcxGetPfostenObjektNamen>},
        {"GetPfostenBeschreibung", K::Method, &NewelPostText<&AusbEntries::treppeOcxGetPfostenBezeichnung>},
    };
    handlers.insert(handlers.end(), std::begin(members), std::end(members));
}

} // namespace dmconn
