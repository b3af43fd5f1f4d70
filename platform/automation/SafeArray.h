#pragma once
// A SAFEARRAY: elements of one automation type over one or more dimensions,
// each with its element count and lower bound. Numbers, booleans and bytes
// are kept packed, as in the memory of an automation array (one element
// takes its own size, not a whole value); texts, objects and variants are
// kept as values.
#include "HResult.h"
#include "Variant.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace platform {

struct SafeArrayBound {
    uint32_t elements = 0;
    int32_t lowerBound = 0;
    friend bool operator==(const SafeArrayBound&, const SafeArrayBound&) = default;
};

class SafeArray {
public:
    // Limits of every array, also of arrays that arrive over the bus.
    static constexpr std::size_t kMaxDimensions = 32;
    static constexpr std::size_t kMaxElements = std::size_t(1) << 24;

    // A new array, every element the empty value of its type. No array when the
    // element type cannot be an array element, when there are no dimensions or
    // more than kMaxDimensions, when an upper bound would pass 2^31 - 1 or the
    // elements would be more than kMaxElements.
    static std::optional<SafeArray> Create(VARTYPE elementType, const std::vector<SafeArrayBound>& bounds);
    static bool IsElementType(VARTYPE type);
    // The element count of these bounds; no value when they break the limits above.
    static std::optional<std::size_t> CountElements(const std::vector<SafeArrayBound>& bounds);
    // The bytes one packed element takes; 0 for element types kept as values.
    static std::size_t PackedSize(VARTYPE elementType);
    // The memory the elements of such an array take.
    static std::size_t StorageSize(VARTYPE elementType, std::size_t count);

    VARTYPE ElementType() const { return m_elementType; }
    std::size_t Dimensions() const { return m_bounds.size(); }
    // Dimensions in declaration order: the first is the one whose index comes first.
    const std::vector<SafeArrayBound>& Bounds() const { return m_bounds; }
    std::size_t ElementCount() const { return m_count; }

    // One index per dimension, in declaration order. DISP_E_BADINDEX for an
    // index outside its bounds or a wrong number of indices.
    HRESULT GetElement(const std::vector<int32_t>& indices, Variant* value) const;
    // The value is coerced to the element type (Variant::ChangeType).
    HRESULT PutElement(const std::vector<int32_t>& indices, const Variant& value);

    // Elements in storage order: the first index varies fastest, as in the
    // memory of an automation array (a 4 x 4 float matrix copied byte for byte
    // keeps its element order).
    Variant At(std::size_t position) const;
    // The value is coerced to the element type.
    HRESULT Put(std::size_t position, const Variant& value);
    // The packed elements in storage order, native byte order; empty for
    // element types kept as values.
    std::span<const std::byte> Bytes() const { return m_packed; }
    std::span<std::byte> Bytes() { return m_packed; }

    friend bool operator==(const SafeArray&, const SafeArray&) = default;

private:
    SafeArray(VARTYPE elementType, std::vector<SafeArrayBound> bounds, std::size_t count);
    std::optional<std::size_t> Position(const std::vector<int32_t>& indices) const;

    VARTYPE m_elementType;
    std::vector<SafeArrayBound> m_bounds;
    std::size_t m_count;
    std::vector<std::byte> m_packed;
    std::vector<Variant> m_values;
};

} // namespace platform
