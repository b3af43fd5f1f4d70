/*
 * Pairs 3D objects with new matrices and sends a whole collection of such pairs to the host in one
 * call. A client fills transformers through their properties or lets Add make them; the collection
 * holds references, and Update reads the current handle and matrix from each one. Since nothing is
 * cached between updates, a client can change matrices and call Update again without rebuilding
 * the collection.
 */
#include "CObjectTransformer.h"

#include "CObject3D.h"
#include "HostCallbackTables.h"
#include "ObjectArguments.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
// The call takes a count, an array of handles, an array of matrices and a flag of 0 or 1.
constexpr int kMoveObjectsSlot = 5;  // HostWorldCallbacks
}

CObjectTransformer::CObjectTransformer() : DispatchObject(&Members()) {}

int32_t CObjectTransformer::ObjectHandle() const
{
    int32_t handle = 0;
    // Handle 0 stands for a transformer without an object. Asking the object each time means a
    // handle it gains later is picked up as well.
    if (m_object)
        m_object->GetHandle(&handle);
    return handle;
}

const DispatchInterface& CObjectTransformer::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IObjectTransformer"),
        {
            {"matrix", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 // A value that cannot be read as a matrix is reported to the client through the
                 // returned result.
                 return MatrixArgument(call.arguments[0], &static_cast<CObjectTransformer&>(self).m_matrix);
             }},
            {"matrix", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = MatrixValue(static_cast<CObjectTransformer&>(self).m_matrix.data());
                 return S_OK;
             }},
            // Only the library's own 3D objects; none clears the object.
            {"Object3D", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 CObjectTransformer& transformer = static_cast<CObjectTransformer&>(self);
                 // This test must come first, since an empty argument is a valid way to let go of
                 // the object and not a wrong type.
                 if (!call.arguments[0].AsObject()) {
                     transformer.m_object.Reset();
                     return S_OK;
                 }
                 CObject3D* object = nullptr;
                 if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IObject3D", &object);
                     refusal != S_OK)
                     return refusal;
                 // The counted reference keeps the object's wrapper alive for as long as the
                 // transformer points to it, even if the client drops its own.
                 transformer.m_object = Ref<CObject3D>(object);
                 return S_OK;
             }},
            {"Object3D", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(Ref<DispatchObject>(static_cast<CObjectTransformer&>(self).m_object));
                 return S_OK;
             }},
        });
    return table;
}

CObjectTransformerCollection::CObjectTransformerCollection() : EnumerableCollection(&Members()) {}

Ref<DispatchObject> CObjectTransformerCollection::Item(int32_t index) const
{
    // Clients count from 1, so item 1 is element 0. Anything outside 1 to Count gives an empty
    // reference.
    if (index < 1 || index > Count())
        return {};
    return m_transformers[std::size_t(index - 1)];
}

HRESULT CObjectTransformerCollection::Add(DispatchCall& call)
{
    Ref<CObjectTransformer> transformer(new CObjectTransformer);
    Variant ignored;
    // Sets members 1 and 2 of the new transformer through Invoke, just as a client would, so the
    // arguments pass the same checks as direct property puts.
    for (const auto& [dispid, argument] : {std::pair{1, call.arguments[0]}, std::pair{2, call.arguments[1]}}) {
        const HRESULT result =
            transformer->Invoke(dispid, DISPATCH_PROPERTYPUT, {argument}, &ignored, nullptr);
        // The transformer is not in the collection yet, so a refused argument drops it and leaves
        // the collection unchanged.
        if (result != S_OK)
            return result;
    }
    m_transformers.push_back(transformer);
    call.result = Variant(true);
    return S_OK;
}

HRESULT CObjectTransformerCollection::AddTransformer(DispatchCall& call)
{
    CObjectTransformer* transformer = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IObjectTransformer", &transformer);
        refusal != S_OK)
        return refusal;
    // Shares the client's transformer, so matrices the client sets on it later count in the next
    // Update. Duplicates are not filtered: one added twice is sent twice.
    m_transformers.push_back(Ref<CObjectTransformer>(transformer));
    call.result = Variant(true);
    return S_OK;
}

HRESULT CObjectTransformerCollection::Update(DispatchCall& call)
{
    // Entry i of both arrays belongs to the same transformer, so each pass must append to both,
    // even when the handle is 0.
    std::vector<int32_t> handles;
    std::vector<Matrix4x4> matrices;
    for (const Ref<CObjectTransformer>& transformer : m_transformers) {
        handles.push_back(transformer->ObjectHandle());
        matrices.push_back(transformer->Matrix());
    }
    // One call for all objects lets the host move them together. An empty collection still makes
    // the call, with a count of 0.
    CallHostSlot<int32_t>(HostWorldCallbacks, kMoveObjectsSlot, int32_t(handles.size()), handles.data(),
                          matrices.data(), call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0);
    call.result = Variant(true);
    return S_OK;
}

const DispatchInterface& CObjectTransformerCollection::Members()
{
    using K = DispatchKind;
    // The Count and _NewEnum members use the shared collection base, which works through this
    // class's Count and Item.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IObjectTransformerCollection"),
        {
            {"Count", K::PropertyGet, Handler(&CObjectTransformerCollection::GetCount)},
            {"_NewEnum", K::PropertyGet, Handler(&CObjectTransformerCollection::NewEnum)},
            {"Add", K::Method, Handler(&CObjectTransformerCollection::Add)},
            {"AddTransformer", K::Method, Handler(&CObjectTransformerCollection::AddTransformer)},
            {"Item", K::Method, Handler(&CObjectTransformerCollection::GetItemInRange)},
            {"update", K::Method, Handler(&CObjectTransformerCollection::Update)},
        });
    return table;
}

} // namespace dmconn
