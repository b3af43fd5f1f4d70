/*
 * Resolves an object argument either to the library's own object, by comparing the interface name
 * in its member table, or to its host handle. Null is tested first, so E_POINTER stays distinct
 * from E_INVALIDARG.
 */
#include "ObjectArguments.h"

#include "ModelWrappers.h"

#include "DispatchInterface.h"

namespace dmconn {

using namespace platform;

// A client's own object reaches the library as a proxy without a member
// table.
HRESULT OwnObjectArgument(const Variant& argument, const char* interfaceName, Ref<DispatchObject>* object)
{
    *object = argument.AsObject();
    if (!*object)
        return E_POINTER;
    const DispatchInterface* members = (*object)->MemberTable();
    // Drops the reference taken above, so a refused argument leaves *object null.
    if (!members || members->Name() != QLatin1String(interfaceName)) {
        *object = {};
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT HandleArgument(const Variant& argument, const char* interfaceName, int32_t* handle)
{
    const Ref<DispatchObject> object = argument.AsObject();
    if (!object)
        return E_POINTER;
    return HandleOfObject(object.Get(), interfaceName, handle) ? S_OK : E_INVALIDARG;
}

} // namespace dmconn
