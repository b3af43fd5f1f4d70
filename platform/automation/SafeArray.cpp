#include "SafeArray.h"

#include "DispatchObject.h"

#include <limits>

namespace platform {

namespace {

Variant EmptyElement(VARTYPE type)
{
    switch (type) {
    case VT_I2: return Variant::I2(0);
    case VT_I4: return Variant(int32_t(0));
    case VT_R4: return Variant(0.0f);
    case VT_R8: return Variant(0.0);
    case VT_BSTR: return Variant(QString(""));
    case VT_DISPATCH: return Variant(Ref<DispatchObject>());
    case VT_UNKNOWN: return Variant::Unknown(Ref<DispatchObject>());
    case VT_ERROR: return Variant::Error(0);
    case VT_BOOL: return Variant::Bool(VARIANT_FALSE);
    case VT_UI1: return Variant::UI1(0);
    default: return Variant();
    }
}

} // namespace

bool SafeArray::IsElementType(VARTYPE type)
{
    switch (type) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BSTR: case VT_DISPATCH:
    case VT_ERROR: case VT_BOOL: case VT_VARIANT: case VT_UNKNOWN: case VT_UI1:
        return true;
    default:
        return false;
    }
}

std::optional<std::size_t> SafeArray::CountElements(const std::vector<SafeArrayBound>& bounds)
{
    if (bounds.empty() || bounds.size() > kMaxDimensions)
        return std::nullopt;
    std::size_t count = 1;
    for (const SafeArrayBound& bound : bounds) {
        const int64_t upper = int64_t(bound.lowerBound) + int64_t(bound.elements) - 1;
        if (upper > std::numeric_limits<int32_t>::max() || bound.elements > kMaxElements)
            return std::nullopt;
        count *= bound.elements;
        if (count > kMaxElements)
            return std::nullopt;
    }
    return count;
}

std::optional<SafeArray> SafeArray::Create(VARTYPE elementType, const std::vector<SafeArrayBound>& bounds)
{
    const std::optional<std::size_t> count = CountElements(bounds);
    if (!IsElementType(elementType) || !count)
        return std::nullopt;
    return SafeArray(elementType, bounds, *count);
}

SafeArray::SafeArray(VARTYPE elementType, std::vector<SafeArrayBound> bounds, std::size_t count)
    : m_elementType(elementType), m_bounds(std::move(bounds)), m_elements(count, EmptyElement(elementType))
{
}

std::optional<std::size_t> SafeArray::Position(const std::vector<int32_t>& indices) const
{
    if (indices.size() != m_bounds.size())
        return std::nullopt;
    std::size_t position = 0;
    std::size_t stride = 1;
    for (std::size_t d = 0; d < m_bounds.size(); ++d) {
        const int64_t offset = int64_t(indices[d]) - m_bounds[d].lowerBound;
        if (offset < 0 || offset >= int64_t(m_bounds[d].elements))
            return std::nullopt;
        position += std::size_t(offset) * stride;
        stride *= m_bounds[d].elements;
    }
    return position;
}

HRESULT SafeArray::GetElement(const std::vector<int32_t>& indices, Variant* value) const
{
    if (!value)
        return E_POINTER;
    const std::optional<std::size_t> position = Position(indices);
    if (!position)
        return DISP_E_BADINDEX;
    *value = m_elements[*position];
    return S_OK;
}

HRESULT SafeArray::PutElement(const std::vector<int32_t>& indices, const Variant& value)
{
    const std::optional<std::size_t> position = Position(indices);
    if (!position)
        return DISP_E_BADINDEX;
    if (m_elementType == VT_VARIANT && value.IsByRef())
        return DISP_E_BADVARTYPE;
    Variant converted;
    const HRESULT result = Variant::ChangeType(value, m_elementType, &converted);
    if (Succeeded(result))
        m_elements[*position] = std::move(converted);
    return result;
}

} // namespace platform
