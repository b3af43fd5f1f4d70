#include "CObject3D.h"

#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"
#include "SafeArray.h"

namespace dmconn {

using namespace platform;

CObject3D::CObject3D() : DispatchObject(&Members()) {}

const DispatchInterface& CObject3D::Members()
{
    static const DispatchInterface table = typelib::BuildDispatchInterface(*typelib::FindInterface("IObject3D"), {});
    return table;
}

bool CObject3D::MakeObjectArray(const std::vector<int32_t>& handles, Variant* out)
{
    *out = Variant();
    std::optional<SafeArray> array = SafeArray::Create(VT_DISPATCH, {{uint32_t(handles.size()), 0}});
    if (!array)
        return false;
    for (std::size_t i = 0; i < handles.size(); ++i)
        array->Put(i, Variant(FindOrCreateWrapper(handles[i], kObject3DKind)));
    *out = Variant(std::move(*array));
    return true;
}

Variant CObject3D::ObjectsOf(int32_t count, const std::function<int32_t(int32_t)>& handleAt)
{
    std::vector<int32_t> handles;
    if (count > 0 && std::size_t(count) <= SafeArray::kMaxElements) {
        handles.reserve(std::size_t(count));
        for (int32_t i = 0; i < count; ++i)
            handles.push_back(handleAt(i));
    }
    Variant objects;
    MakeObjectArray(handles, &objects);
    return objects;
}

} // namespace dmconn
