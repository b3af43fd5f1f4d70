/*
 * Implements the tagged value: m_type decides which of the union, m_text, m_object, m_array or
 * m_target holds the content, and the factories and constructors set both together. ChangeType is
 * the centre of all coercion: it settles equal types, references and refused kinds first, then
 * sends text to TextOf, objects to ObjectOf and numbers through NumberOf and NumberToType, with a
 * double as the common step. SetReferenced uses it to write into a caller's variable. A reference
 * holds a plain pointer, so the variable must outlive every copy of the reference.
 */
#include "Variant.h"

#include "DispatchObject.h"
#include "SafeArray.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace platform {

namespace {

bool IsNumberType(VARTYPE type)
{
    switch (type) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BOOL: case VT_UI1:
        return true;
    default:
        return false;
    }
}

// The value of a number, empty or text variant as a double; text is read in
// the C locale, surrounding blanks allowed.
HRESULT NumberOf(const Variant& source, double* number)
{
    switch (source.Type()) {
    case VT_EMPTY: *number = 0; return S_OK;
    case VT_I2: *number = source.AsI2(); return S_OK;
    case VT_I4: *number = source.AsI4(); return S_OK;
    case VT_R4: *number = source.AsR4(); return S_OK;
    case VT_R8: *number = source.AsR8(); return S_OK;
    // Any nonzero boolean counts as -1, so true converted to VT_I4 gives -1 and to VT_UI1
    // overflows.
    case VT_BOOL: *number = source.AsBool() ? -1 : 0; return S_OK;
    case VT_UI1: *number = source.AsUI1(); return S_OK;
    case VT_BSTR: {
        // Empty or blank text is no number and gives a type mismatch, whereas VT_EMPTY above
        // counts as 0.
        bool ok = false;
        *number = source.AsString().trimmed().toDouble(&ok);
        return ok ? S_OK : DISP_E_TYPEMISMATCH;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Integers take the nearest value, a half going to the even neighbour.
HRESULT ToInteger(double number, double lowest, double highest, int64_t* value)
{
    // NaN compares false with both limits and would slip through to the integer cast, which is
    // undefined for it.
    if (std::isnan(number))
        return DISP_E_OVERFLOW;
    // The range is checked after rounding: for VT_I2, 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and overflows. In the default rounding mode 2.5 gives 2 and 3.5 gives
    // 4.
    const double rounded = std::nearbyint(number);
    if (rounded < lowest || rounded > highest)
        return DISP_E_OVERFLOW;
    *value = int64_t(rounded);
    return S_OK;
}

HRESULT NumberToType(double number, VARTYPE type, Variant* result)
{
    int64_t integer = 0;
    HRESULT hr = S_OK;
    switch (type) {
    case VT_I2:
        // On overflow integer is still 0, so the result becomes a VT_I2 zero alongside the failure
        // code; callers go by the code.
        hr = ToInteger(number, INT16_MIN, INT16_MAX, &integer);
        *result = Variant::I2(int16_t(integer));
        return hr;
    case VT_I4:
        hr = ToInteger(number, INT32_MIN, INT32_MAX, &integer);
        *result = Variant(int32_t(integer));
        return hr;
    case VT_UI1:
        hr = ToInteger(number, 0, UINT8_MAX, &integer);
        *result = Variant::UI1(uint8_t(integer));
        return hr;
    case VT_R4:
        // Infinities and NaN exist in single precision and pass; only finite numbers beyond its
        // range are refused.
        if (std::isfinite(number) && std::fabs(number) > FLT_MAX)
            return DISP_E_OVERFLOW;
        *result = Variant(float(number));
        return S_OK;
    case VT_R8:
        *result = Variant(number);
        return S_OK;
    case VT_BOOL:
        *result = Variant::Bool(number != 0 ? VARIANT_TRUE : VARIANT_FALSE);
        return S_OK;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

HRESULT TextOf(const Variant& source, QString* text)
{
    switch (source.Type()) {
    case VT_EMPTY: *text = QString(""); return S_OK;
    case VT_BSTR: *text = source.AsString(); return S_OK;
    case VT_I2: *text = QString::number(source.AsI2()); return S_OK;
    case VT_I4: *text = QString::number(source.AsI4()); return S_OK;
    case VT_UI1: *text = QString::number(source.AsUI1()); return S_OK;
    // Booleans become their stored number, so VARIANT_TRUE reads "-1" and VARIANT_FALSE "0".
    case VT_BOOL: *text = QString::number(source.AsBool()); return S_OK;
    // Seven digits for single and fifteen for double precision hide the binary remainder: 0.1f
    // gives "0.1", not the longer digits its double value would show.
    case VT_R4: *text = QString::number(double(source.AsR4()), 'g', 7); return S_OK;
    case VT_R8: *text = QString::number(source.AsR8(), 'g', 15); return S_OK;
    default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT ObjectOf(const Variant& source, VARTYPE type, Variant* result)
{
    // An empty value passes and becomes a null object, because AsObject answers null for it.
    if (source.Type() != VT_EMPTY && !source.IsObject())
        return DISP_E_TYPEMISMATCH;
    *result = type == VT_DISPATCH ? Variant(source.AsObject()) : Variant::Unknown(source.AsObject());
    return S_OK;
}

} // namespace

Variant::Variant() = default;
Variant::Variant(int32_t value) : m_type(VT_I4) { m_value.m_i4 = value; }
Variant::Variant(float value) : m_type(VT_R4) { m_value.m_r4 = value; }
Variant::Variant(double value) : m_type(VT_R8) { m_value.m_r8 = value; }
Variant::Variant(bool value) : m_type(VT_BOOL) { m_value.m_i2 = value ? VARIANT_TRUE : VARIANT_FALSE; }
Variant::Variant(const QString& value) : m_type(VT_BSTR), m_text(value) {}
Variant::Variant(const Ref<DispatchObject>& object) : m_type(VT_DISPATCH), m_object(object) {}
// m_type is declared before m_array and so is initialised first; the element type is read before
// the array is moved away.
Variant::Variant(SafeArray array)
    : m_type(VT_ARRAY | array.ElementType()), m_array(std::make_unique<SafeArray>(std::move(array)))
{
}

Variant Variant::Null()
{
    Variant v;
    v.m_type = VT_NULL;
    return v;
}

Variant Variant::I2(int16_t value)
{
    Variant v;
    v.m_type = VT_I2;
    v.m_value.m_i2 = value;
    return v;
}

Variant Variant::UI1(uint8_t value)
{
    Variant v;
    v.m_type = VT_UI1;
    v.m_value.m_ui1 = value;
    return v;
}

Variant Variant::Error(SCODE value)
{
    // SCODE is int32_t, so this stores the code in m_i4 as VT_I4 and only the tag needs changing.
    Variant v(value);
    v.m_type = VT_ERROR;
    return v;
}

Variant Variant::Bool(VARIANT_BOOL value)
{
    // The number is kept as given, not normalised to VARIANT_TRUE; since equality compares the
    // stored numbers, Bool(1) and Bool(-1) differ.
    Variant v = I2(value);
    v.m_type = VT_BOOL;
    return v;
}

Variant Variant::Unknown(const Ref<DispatchObject>& object)
{
    Variant v(object);
    v.m_type = VT_UNKNOWN;
    return v;
}

Variant Variant::ByRef(Variant* target)
{
    Variant v;
    // A null target or one that is itself a reference yields VT_EMPTY instead. The type is taken
    // now and does not follow later changes of the variable.
    if (target && !target->IsByRef()) {
        v.m_type = VT_BYREF | target->Type();
        v.m_target = target;
    }
    return v;
}

Variant Variant::ByRefVariant(Variant* target)
{
    Variant v;
    if (target && !target->IsByRef()) {
        v.m_type = VT_BYREF | VT_VARIANT;
        v.m_target = target;
    }
    return v;
}

// Arrays are copied in full, while objects gain a reference and VT_BYREF copies point to the same
// variable.
Variant::Variant(const Variant& other)
    : m_type(other.m_type),
      m_value(other.m_value),
      m_text(other.m_text),
      m_object(other.m_object),
      m_array(other.m_array ? std::make_unique<SafeArray>(*other.m_array) : nullptr),
      m_target(other.m_target)
{
}

Variant::Variant(Variant&& other) noexcept = default;

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        // The full copy comes first, so other may even be an element of this variant's own array,
        // which the move then frees.
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept = default;
Variant::~Variant() = default;

bool Variant::IsObject() const
{
    return m_type == VT_DISPATCH || m_type == VT_UNKNOWN;
}

int16_t Variant::AsI2() const { return m_type == VT_I2 ? m_value.m_i2 : 0; }
int32_t Variant::AsI4() const { return m_type == VT_I4 ? m_value.m_i4 : 0; }
float Variant::AsR4() const { return m_type == VT_R4 ? m_value.m_r4 : 0.0f; }
double Variant::AsR8() const { return m_type == VT_R8 ? m_value.m_r8 : 0.0; }
VARIANT_BOOL Variant::AsBool() const { return m_type == VT_BOOL ? m_value.m_i2 : VARIANT_FALSE; }
uint8_t Variant::AsUI1() const { return m_type == VT_UI1 ? m_value.m_ui1 : 0; }
SCODE Variant::AsError() const { return m_type == VT_ERROR ? m_value.m_i4 : 0; }
QString Variant::AsString() const { return m_type == VT_BSTR ? m_text : QString(); }
Ref<DispatchObject> Variant::AsObject() const { return IsObject() ? m_object : Ref<DispatchObject>(); }
// A reference to an array has IsArray() true but owns no array, so this gives null; the array is
// reached through Referenced().
const SafeArray* Variant::AsArray() const { return IsByRef() ? nullptr : m_array.get(); }
SafeArray* Variant::AsArray() { return IsByRef() ? nullptr : m_array.get(); }

HRESULT Variant::SetReferenced(const Variant& value) const
{
    if (!IsByRef() || value.IsByRef())
        return E_INVALIDARG;
    // The VT_ARRAY test keeps a reference to an array of variants out of this branch; that one may
    // only take an array of the same type.
    if ((m_type & VT_TYPEMASK) == VT_VARIANT && !(m_type & VT_ARRAY)) {
        *m_target = value;
        return S_OK;
    }
    Variant converted;
    // The target changes only on success: behind a VT_I4 reference, text "12" stores 12 and text
    // "x" leaves the variable as it was.
    const HRESULT hr = ChangeType(value, VARTYPE(m_type & ~VT_BYREF), &converted);
    if (Succeeded(hr))
        *m_target = std::move(converted);
    return hr;
}

HRESULT Variant::ChangeType(const Variant& source, VARTYPE type, Variant* result)
{
    if (!result)
        return E_POINTER;
    // This must precede the reference and VT_NULL checks, so that equal types, including arrays,
    // references and VT_NULL, are copied unchanged.
    if (type == VT_VARIANT || type == source.Type()) {
        *result = source;
        return S_OK;
    }
    if (source.IsByRef())
        return ChangeType(*source.m_target, type, result);
    // Arrays are not converted element by element: an array type is reached only from the same
    // type, above.
    if (source.Type() == VT_NULL || (type & (VT_ARRAY | VT_BYREF)))
        return DISP_E_TYPEMISMATCH;
    if (type == VT_EMPTY) {
        *result = Variant();
        return S_OK;
    }
    if (type == VT_BSTR) {
        QString text;
        const HRESULT hr = TextOf(source, &text);
        if (Succeeded(hr))
            *result = Variant(text);
        return hr;
    }
    if (type == VT_DISPATCH || type == VT_UNKNOWN)
        return ObjectOf(source, type, result);
    // VT_ERROR ends here too, so an error code comes only from another VT_ERROR value.
    if (!IsNumberType(type))
        return DISP_E_TYPEMISMATCH;
    double number = 0;
    const HRESULT hr = NumberOf(source, &number);
    return Failed(hr) ? hr : NumberToType(number, type, result);
}

bool operator==(const Variant& a, const Variant& b)
{
    // No coercion takes place: a VT_I2 of 1 and a VT_I4 of 1 are unequal.
    if (a.m_type != b.m_type)
        return false;
    if (a.IsByRef())
        return a.m_target == b.m_target;
    // A moved-from array variant keeps its tag but has no array, and then equals nothing, not even
    // itself.
    if (a.IsArray())
        return a.m_array && b.m_array && *a.m_array == *b.m_array;
    switch (a.m_type) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_I2: case VT_BOOL: return a.m_value.m_i2 == b.m_value.m_i2;
    case VT_I4: case VT_ERROR: return a.m_value.m_i4 == b.m_value.m_i4;
    case VT_R4: return a.m_value.m_r4 == b.m_value.m_r4;
    case VT_R8: return a.m_value.m_r8 == b.m_value.m_r8;
    case VT_UI1: return a.m_value.m_ui1 == b.m_value.m_ui1;
    case VT_BSTR: return a.m_text == b.m_text;
    default: return a.m_object == b.m_object;
    }
}

} // namespace platform
