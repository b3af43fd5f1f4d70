/*
 * Converts between a client's Variant and sixteen plain floats: FloatArrayOf unwraps the argument,
 * MatrixArgument checks its shape and copies it out, and MatrixValue builds a fresh array for the
 * way back.
 */
#include "MatrixArgument.h"

#include "DomalErrors.h"

#include "SafeArray.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {
constexpr uint32_t kNotAMatrix = 5003;
}

const SafeArray* FloatArrayOf(const Variant& argument)
{
    const Variant* value = &argument;
    // Only one level of VARIANT reference is followed.
    if (value->Type() == (VT_BYREF | VT_VARIANT) && value->Referenced())
        value = value->Referenced();
    const SafeArray* array = nullptr;
    if (value->Type() == (VT_ARRAY | VT_R4))
        array = value->AsArray();
    else if (value->Type() == (VT_BYREF | VT_ARRAY | VT_R4) && value->Referenced())
        array = value->Referenced()->AsArray();
    return array && array->ElementType() == VT_R4 ? array : nullptr;
}

HRESULT MatrixArgument(const Variant& argument, Matrix4x4* matrix)
{
    const SafeArray* array = FloatArrayOf(argument);
    // Only element counts are compared, so an array indexed 1 to 4 passes like one indexed 0 to 3.
    // On failure the caller's matrix stays untouched.
    if (!array || array->ElementType() != VT_R4 || array->Dimensions() != 2 || array->Bounds()[0].elements != 4 ||
        array->Bounds()[1].elements != 4)
        return ReportError(kNotAMatrix);
    std::memcpy(matrix->data(), array->Bytes().data(), sizeof(Matrix4x4));
    return S_OK;
}

Variant MatrixValue(const void* matrix)
{
    std::optional<SafeArray> array = SafeArray::Create(VT_R4, {{4, 0}, {4, 0}});
    std::memcpy(array->Bytes().data(), matrix, sizeof(Matrix4x4));
    return Variant(std::move(*array));
}

} // namespace dmconn
