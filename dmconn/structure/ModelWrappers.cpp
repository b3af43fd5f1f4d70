/*
 * Finds or makes the automation object that stands for a host handle. A lookup tries the
 * registered wrappers first; failing that, the factory makes an object for the handle's kind,
 * which is bound with SetHandle before it is returned. SetWrapperClassFactory has to run before
 * wrappers can be created, since until then creation gives null and a trace line.
 */
#include "ModelWrappers.h"

#include "HostCallbackTables.h"
#include "LibraryMessages.h"

#include "DispatchInterface.h"
#include "DomalObjectServices.h"
#include "IDomalObject.h"

#include <QString>

namespace dmconn {

using namespace platform;

namespace {

constexpr int kKindSlot = 2;  // HostIdentityCallbacks

// The automation server's classes of the kinds; none before it hands them over.
WrapperClassFactory g_wrapperClasses = nullptr;

Ref<DispatchObject> NewObjectOfKind(int32_t kind)
{
    return g_wrapperClasses ? g_wrapperClasses(kind) : Ref<DispatchObject>();
}

} // namespace

void SetWrapperClassFactory(WrapperClassFactory factory) { g_wrapperClasses = factory; }

int32_t HostKindOf(int32_t handle)
{
    // Without the identity table the kind is 0 and no slot is called.
    return CurrentHostTables().tables[HostIdentityCallbacks] ? CallHostSlot<int32_t>(HostIdentityCallbacks, kKindSlot, handle)
                                                             : 0;
}

Ref<DispatchObject> RegisteredWrapper(int32_t handle)
{
    DomalObjectServices* services = CurrentDomalObjectServices();
    IDomalObject* registered = services ? services->FindWrapper(handle) : nullptr;
    // The cast crosses from the model interface to the dispatch base; null stays null, so missing
    // services and an unregistered handle both give an empty reference.
    return Ref<DispatchObject>(dynamic_cast<DispatchObject*>(registered));
}

Ref<DispatchObject> CreateWrapperOfKind(int32_t handle, int32_t kind)
{
    Ref<DispatchObject> object = NewObjectOfKind(kind);
    // An object without the model interface cannot be bound to a handle, so it is dropped and
    // reported like a missing class.
    if (IDomalObject* model = DomalObjectOf(object.Get())) {
        model->SetHandle(handle);
        return object;
    }
    TraceLine(QString::asprintf("Could not create OLE Object from handle 0x%x (type = %d)", uint32_t(handle), kind));
    return {};
}

// Does no lookup, so for a handle that may already have a wrapper use WrapperFromHandle.
Ref<DispatchObject> CreateOleObjectFromHandle(int32_t handle)
{
    return CreateWrapperOfKind(handle, HostKindOf(handle));
}

Ref<DispatchObject> WrapperFromHandle(int32_t handle)
{
    if (Ref<DispatchObject> registered = RegisteredWrapper(handle))
        return registered;
    return CreateOleObjectFromHandle(handle);
}

Ref<DispatchObject> FindOrCreateWrapper(int32_t handle, int32_t kind)
{
    if (handle == 0)
        return {};
    if (Ref<DispatchObject> registered = RegisteredWrapper(handle))
        return registered;
    return CreateWrapperOfKind(handle, kind);
}

IDomalObject* DomalObjectOf(DispatchObject* object) { return dynamic_cast<IDomalObject*>(object); }

bool HandleOfObject(DispatchObject* object, const char* interfaceName, int32_t* handle)
{
    IDomalObject* model = DomalObjectOf(object);
    if (!model || !object->MemberTable() || object->MemberTable()->Name() != QLatin1String(interfaceName))
        return false;
    // Reached only when both checks pass, so an object of another interface leaves *handle
    // untouched.
    return model->GetHandle(handle) == S_OK;
}

} // namespace dmconn
