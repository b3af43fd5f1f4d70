// The application's members of the host's 3D world: its objects and
// classes, event masks of 3D objects, texture pictures, O2C parameters,
// the running tool's data, and the classes made in-process from finished
// area objects.
#include "CDomal.h"

#include "AreaObjectBuilder.h"
#include "CModelCollection.h"
#include "CO2cWriteParams.h"
#include "CObject3D.h"
#include "CObjectConstructor.h"
#include "CToolData.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "TexturePicture.h"
#include "WrapperArrays.h"

namespace dmconn {

using namespace platform;

namespace {
// These numbers are positions in the host's callback tables, so they must match the host's order
// and cannot be renumbered freely.
constexpr int kO2cParamsSlot = 0;  // HostExportCallbacks
constexpr int kWorldRecordSlot = 0;  // HostWorldCallbacks
constexpr int kConstructorHandleSlot = 1;
constexpr int kSelectedObjectSlot = 11;
}

// The dmconn:: prefix picks the free function; without it the name would find this member and call
// itself.
int32_t CDomal::GetObjectConstructorCount() const { return dmconn::GetObjectConstructorCount(); }
int32_t CDomal::GetObject3DCount() const { return GetWorldObject3DCount(); }
int32_t CDomal::GetObject3DHandle(int32_t index) const { return GetWorldObject3D(index); }

// The index goes to the host as it is, with no range check here; callers keep it below
// GetObjectConstructorCount.
int32_t CDomal::GetObjectConstructorHandle(int32_t index) const
{
    return CallHostSlot<int32_t>(HostWorldCallbacks, kConstructorHandleSlot, index);
}

// Without a tool data object there is no answer to take, and 0 stands for that. This is the case
// when no client has asked for RunningTool during the run.
int32_t CDomal::TakeToolAnswer() { return m_toolData ? m_toolData->TakeAnswer() : 0; }

// Starting and stopping both drop the tool data, so that no run sees what the one before left. A
// client that still holds the old object keeps it alive through its own reference, but RunningTool
// no longer hands it out.
void CDomal::SetToolRunning(bool running)
{
    m_toolRunning = running;
    m_toolData.Reset();
}

// The two collections get a count member and a handle member as a pair, from which
// CollectionGetter makes the property. The other entries name a handler of their own.
void CDomal::AddObject3DMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"DesignObjects", K::PropertyGet,
                         CollectionGetter("IObject3DCollection", kObject3DKind, &CDomal::GetObject3DCount,
                                          &CDomal::GetObject3DHandle)},
                        {"DesignObjectConstructors", K::PropertyGet,
                         CollectionGetter("IObjectConstructorCollection", kObjectConstructorKind,
                                          &CDomal::GetObjectConstructorCount, &CDomal::GetObjectConstructorHandle)},
                        {"SetObject3DEventMask", K::Method, Handler(&CDomal::SetObject3DEventMask)},
                        {"TextureToPicture", K::Method, Handler(&CDomal::TextureToPicture)},
                        {"NewO2CSaveParams", K::Method, Handler(&CDomal::NewO2CSaveParams)},
                        {"GetO2CSaveParams", K::Method, Handler(&CDomal::GetO2CSaveParams)},
                        {"RunningTool", K::PropertyGet, Handler(&CDomal::RunningTool)},
                        {"Selected3DObjects", K::Method, Handler(&CDomal::Selected3DObjects)},
                    });
}

// Nothing selected gives an empty array.
HRESULT CDomal::Selected3DObjects(DispatchCall& call)
{
    // Zeroed before the host fills it, so that a host that writes nothing leaves a selection count
    // of 0.
    WorldRecord world{};
    CallHostSlot<void>(HostWorldCallbacks, kWorldRecordSlot, &world);
    // The count is read once and then one host call is made for each index from 0 up to it; the
    // selection is expected not to change in between.
    call.result = WrapperArrayOf(kObject3DKind, world.selectedCount, [](int32_t index) {
        return CallHostSlot<int32_t>(HostWorldCallbacks, kSelectedObjectSlot, index);
    });
    return S_OK;
}

// Only the library's own 3D objects can carry a connection's events.
HRESULT CDomal::SetObject3DEventMask(DispatchCall& call)
{
    CObject3D* object = nullptr;
    // A refused argument ends the call with that refusal, before any mask is changed and with
    // argument 2 untouched.
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IObject3D", &object); refusal != S_OK)
        return refusal;
    // The mask is set for this connection and the former one returned, so that a client can put it
    // back later. The casts keep the bits: -1 from the client sets all 32, and such a mask reads
    // as -1 again.
    const uint32_t old = object->SetEventMask(m_connection, uint32_t(call.arguments[1].AsI4()));
    call.arguments[2].SetReferenced(Variant(int32_t(old)));
    return S_OK;
}

// An empty name finds no texture; the picture is cleared in every case.
HRESULT CDomal::TextureToPicture(DispatchCall& call)
{
    // Done before any test, so that a client that reuses its variable does not keep the picture of
    // an earlier texture.
    call.arguments[3].SetReferenced(Variant());
    call.result = Variant(false);
    if (call.arguments[0].AsString().isEmpty())
        return S_OK;
    // The converted name needs a variable of its own, since the pointer passed below is valid only
    // as long as these bytes live.
    const QByteArray name = ToHostText(call.arguments[0].AsString());
    TexturePicture texture;
    const bool found = dmconn::TextureToPicture(name.constData(), &texture);
    // Only a found texture writes the other outputs. Argument 1 then tells which of two is filled:
    // the picture in argument 3 for a bitmap, or the colour in argument 2. The one not chosen gets
    // no new value, so clients must look at argument 1 first.
    if (found) {
        call.arguments[1].SetReferenced(Variant(texture.isBitmap));
        call.arguments[4].SetReferenced(Variant(texture.widthInMetres));
        call.arguments[5].SetReferenced(Variant(texture.heightInMetres));
        if (texture.isBitmap)
            call.arguments[3].SetReferenced(texture.picture);
        else
            call.arguments[2].SetReferenced(Variant(texture.colour));
    }
    call.result = Variant(found);
    return S_OK;
}

// Unlike GetO2CSaveParams, which copies the host's present settings into the object, this asks the
// host nothing and hands out a newly constructed one.
HRESULT CDomal::NewO2CSaveParams(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>(new CO2cWriteParams));
    return S_OK;
}

HRESULT CDomal::GetO2CSaveParams(DispatchCall& call)
{
    // The record is local and the object gets its contents through SetParams, so the host is read
    // once, at the time of this call.
    O2cWriteParamsRecord record{};
    CallHostSlot<int32_t>(HostExportCallbacks, kO2cParamsSlot, &record);
    Ref<CO2cWriteParams> params(new CO2cWriteParams);
    params->SetParams(record);
    call.result = Variant(Ref<DispatchObject>(params));
    return S_OK;
}

// Nothing while none of the client's How tools is active; the same object
// for the whole run of one.
HRESULT CDomal::RunningTool(DispatchCall& call)
{
    // The result is a null object until a running tool is found, so the early return still leaves
    // a valid answer.
    call.result = Variant(Ref<DispatchObject>());
    if (!m_toolRunning)
        return S_OK;
    // Made on the first request of a run and kept in m_toolData, where TakeToolAnswer later looks
    // for it. SetToolRunning drops it again.
    if (!m_toolData)
        m_toolData = Ref<CToolData>(new CToolData);
    call.result = Variant(Ref<DispatchObject>(m_toolData));
    return S_OK;
}

// The shorter form for callers that have no additional flags: it passes 0 for them and leaves all
// checks to the Ex form.
HRESULT CDomal::CreateConstructorFromAreaObject(int32_t value, const AreaObjectEndResult* endResult,
                                                const char* name, int32_t storeInProject, int32_t duration,
                                                DispatchObject** constructor)
{
    return CreateConstructorFromAreaObjectEx(value, endResult, name, storeInProject, duration, 0, constructor);
}

// On success the caller receives one reference and must release it. On E_ACCESSDENIED or E_POINTER
// nothing is made and *constructor is not written.
HRESULT CDomal::CreateConstructorFromAreaObjectEx(int32_t value, const AreaObjectEndResult* endResult,
                                                  const char* name, int32_t storeInProject, int32_t duration,
                                                  int32_t additionalFlags, DispatchObject** constructor)
{
    // Tested before the pointers, so an application that is not started answers E_ACCESSDENIED
    // even for null arguments.
    if (!Started())
        return E_ACCESSDENIED;
    if (!constructor || !endResult)
        return E_POINTER;
    Ref<CObjectConstructor> made(new CObjectConstructor);
    made->CreateFromAreaObject(value, *endResult, name, storeInProject != 0, duration, additionalFlags);
    // The caller's reference, taken while made still holds the object; without it the pointer
    // would dangle once made goes out of scope.
    made->AddRef();
    *constructor = made.Get();
    return S_OK;
}

} // namespace dmconn
