#pragma once
// Objects that members take as arguments must be the library's own: a
// member reaches its implementation without asking the client's object.
#include "DispatchObject.h"

namespace dmconn {

// The library's object of the interface named (for example "IWall") behind
// an object argument: E_POINTER for null; E_INVALIDARG for a client's own
// object and for one of another interface.
platform::HRESULT OwnObjectArgument(const platform::Variant& argument, const char* interfaceName,
                                    platform::Ref<platform::DispatchObject>* object);

// The host handle of the library's model object of the interface behind an
// argument; the same refusals.
platform::HRESULT HandleArgument(const platform::Variant& argument, const char* interfaceName, int32_t* handle);

// A client's truth value as the host's flag: 1 or 0.
inline int32_t HostFlag(const platform::Variant& value) { return value.AsBool() != platform::VARIANT_FALSE ? 1 : 0; }

// The same, as the library's class behind the interface; E_INVALIDARG too
// when the object is not of that class.
template<class T>
platform::HRESULT OwnObjectArgument(const platform::Variant& argument, const char* interfaceName, T** object)
{
    *object = nullptr;
    platform::Ref<platform::DispatchObject> own;
    if (const platform::HRESULT refusal = OwnObjectArgument(argument, interfaceName, &own);
        refusal != platform::S_OK)
        return refusal;
    *object = dynamic_cast<T*>(own.Get());
    return *object ? platform::S_OK : platform::E_INVALIDARG;
}

} // namespace dmconn
