/*
 * Stores array elements in one of two vectors: raw bytes in m_packed for types with a fixed packed
 * size, Variants in m_values for the others. Create checks the element type and the bounds before
 * the private constructor allocates, so the index arithmetic afterwards works on limited sizes.
 * GetElement and PutElement turn indices into a flat position through Position and then go through
 * At and Put, which callers with a storage position can use directly. PackedSize decides which
 * vector applies and must agree with the switches in At and Put.
 */
#include "SafeArray.h"

#include "DispatchObject.h"

#include <cstring>
#include <limits>

namespace platform {

namespace {

// Each empty value carries the element type's own tag, so an unwritten text element reads as
// VT_BSTR; elements of VT_VARIANT start as VT_EMPTY.
Variant EmptyValue(VARTYPE type)
{
    switch (type) {
    case VT_BSTR: return Variant(QString(""));
    case VT_DISPATCH: return Variant(Ref<DispatchObject>());
    case VT_UNKNOWN: return Variant::Unknown(Ref<DispatchObject>());
    default: return Variant();
    }
}

template<class T>
T Load(const std::byte* at)
{
    // Copying the bytes avoids reading the buffer through a pointer of another type, which the
    // aliasing rules forbid.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template<class T>
void Store(std::byte* at, T value)
{
    std::memcpy(at, &value, sizeof value);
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

std::size_t SafeArray::PackedSize(VARTYPE elementType)
{
    switch (elementType) {
    case VT_UI1: return 1;
    case VT_I2: case VT_BOOL: return 2;
    case VT_I4: case VT_R4: case VT_ERROR: return 4;
    case VT_R8: return 8;
    default: return 0;
    }
}

std::size_t SafeArray::StorageSize(VARTYPE elementType, std::size_t count)
{
    const std::size_t packed = PackedSize(elementType);
    // Elements kept as values count only the Variant itself, not the text or object data it refers
    // to.
    return count * (packed != 0 ? packed : sizeof(Variant));
}

std::optional<std::size_t> SafeArray::CountElements(const std::vector<SafeArrayBound>& bounds)
{
    if (bounds.empty() || bounds.size() > kMaxDimensions)
        return std::nullopt;
    std::size_t count = 1;
    for (const SafeArrayBound& bound : bounds) {
        // Computed in 64 bits because the sum can pass the 32-bit range. Lower bound 1 with 3
        // elements gives upper bound 3; a dimension with no elements gives lowerBound - 1 and is
        // accepted.
        const int64_t upper = int64_t(bound.lowerBound) + int64_t(bound.elements) - 1;
        if (upper > std::numeric_limits<int32_t>::max() || bound.elements > kMaxElements)
            return std::nullopt;
        // Both factors are at most 2^24 here, so the product stays within 2^48 and cannot wrap a
        // 64-bit size before the check. A dimension of zero elements makes the whole count 0.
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
    : m_elementType(elementType), m_bounds(std::move(bounds)), m_count(count)
{
    // Zero bytes are the empty value of every packed type.
    if (PackedSize(elementType) != 0)
        m_packed.assign(count * PackedSize(elementType), std::byte{0});
    else
        m_values.assign(count, EmptyValue(elementType));
}

Variant SafeArray::At(std::size_t position) const
{
    // The position is not checked here: the caller keeps it below ElementCount(), as GetElement
    // does through Position.
    if (m_packed.empty())
        return m_values[position];
    const std::byte* at = m_packed.data() + position * PackedSize(m_elementType);
    switch (m_elementType) {
    case VT_UI1: return Variant::UI1(Load<uint8_t>(at));
    case VT_I2: return Variant::I2(Load<int16_t>(at));
    case VT_BOOL: return Variant::Bool(Load<VARIANT_BOOL>(at));
    case VT_I4: return Variant(Load<int32_t>(at));
    case VT_ERROR: return Variant::Error(Load<SCODE>(at));
    case VT_R4: return Variant(Load<float>(at));
    default: return Variant(Load<double>(at));
    }
}

HRESULT SafeArray::Put(std::size_t position, const Variant& value)
{
    if (position >= m_count)
        return DISP_E_BADINDEX;
    // ChangeType to VT_VARIANT would copy a reference as it is, and the element would then point
    // to a variable the array does not own.
    if (m_elementType == VT_VARIANT && value.IsByRef())
        return DISP_E_BADVARTYPE;
    // Conversion goes into a local first, so a failed Put leaves the old element untouched.
    Variant converted;
    const HRESULT result = Variant::ChangeType(value, m_elementType, &converted);
    if (Failed(result))
        return result;
    if (m_packed.empty()) {
        m_values[position] = std::move(converted);
        return result;
    }
    std::byte* at = m_packed.data() + position * PackedSize(m_elementType);
    switch (m_elementType) {
    case VT_UI1: Store(at, converted.AsUI1()); break;
    case VT_I2: Store(at, converted.AsI2()); break;
    case VT_BOOL: Store(at, converted.AsBool()); break;
    case VT_I4: Store(at, converted.AsI4()); break;
    case VT_ERROR: Store(at, converted.AsError()); break;
    case VT_R4: Store(at, converted.AsR4()); break;
    default: Store(at, converted.AsR8()); break;
    }
    return result;
}

std::optional<std::size_t> SafeArray::Position(const std::vector<int32_t>& indices) const
{
    if (indices.size() != m_bounds.size())
        return std::nullopt;
    std::size_t position = 0;
    std::size_t stride = 1;
    for (std::size_t d = 0; d < m_bounds.size(); ++d) {
        // The difference is taken in 64 bits, since an index near 2^31 - 1 with a negative lower
        // bound would overflow 32 bits.
        const int64_t offset = int64_t(indices[d]) - m_bounds[d].lowerBound;
        if (offset < 0 || offset >= int64_t(m_bounds[d].elements))
            return std::nullopt;
        // The stride is the product of the earlier dimensions' sizes. With bounds of 2 and 3
        // elements, both from 0, indices (1, 2) give 1 * 1 + 2 * 2 = 5, the last of 6 positions.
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
    *value = At(*position);
    return S_OK;
}

HRESULT SafeArray::PutElement(const std::vector<int32_t>& indices, const Variant& value)
{
    const std::optional<std::size_t> position = Position(indices);
    return position ? Put(*position, value) : DISP_E_BADINDEX;
}

} // namespace platform
