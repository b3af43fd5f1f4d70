#pragma once
// The automation value: one tagged value of the types automation members
// exchange. Text is UTF-16 (QString); VT_R4 stays single precision; arrays are
// SAFEARRAYs with dimensions and lower bounds; VT_BYREF points to a variable
// of the caller that the callee may change.
#include "HResult.h"
#include "Ref.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

class DispatchObject;
class SafeArray;

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
using SCODE = int32_t;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_UI1 = 17,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0fff,
};

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

class Variant {
public:
    Variant();
    Variant(int32_t value);
    Variant(float value);
    Variant(double value);
    Variant(bool value);
    Variant(const QString& value);
    Variant(const char* value) = delete; // would silently become VT_BOOL
    Variant(const Ref<DispatchObject>& object);
    Variant(SafeArray array);

    static Variant Null();
    static Variant I2(int16_t value);
    static Variant UI1(uint8_t value);
    static Variant Error(SCODE value);
    static Variant Bool(VARIANT_BOOL value);
    static Variant Unknown(const Ref<DispatchObject>& object);
    // A reference to the caller's variable: VT_BYREF with the variable's type.
    // The callee changes the variable only as a value of that type.
    static Variant ByRef(Variant* target);
    // A reference to a caller's VARIANT, which the callee may give any type
    // (VT_BYREF | VT_VARIANT).
    static Variant ByRefVariant(Variant* target);

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    VARTYPE Type() const { return m_type; }
    bool IsByRef() const { return (m_type & VT_BYREF) != 0; }
    bool IsArray() const { return (m_type & VT_ARRAY) != 0; }
    bool IsObject() const;

    // Values; each answers 0, an empty text or null for a variant of another type.
    int16_t AsI2() const;
    int32_t AsI4() const;
    float AsR4() const;
    double AsR8() const;
    VARIANT_BOOL AsBool() const;
    uint8_t AsUI1() const;
    SCODE AsError() const;
    QString AsString() const;
    Ref<DispatchObject> AsObject() const;
    const SafeArray* AsArray() const;
    SafeArray* AsArray();

    // The variable a VT_BYREF variant points to (null for any other variant).
    Variant* Referenced() const { return IsByRef() ? m_target : nullptr; }
    // Stores a value into the referenced variable: coerced to the variable's
    // type, or as it is behind VT_BYREF | VT_VARIANT. E_INVALIDARG when this
    // is not a reference or the value is one; coercion failures as ChangeType.
    HRESULT SetReferenced(const Variant& value) const;

    // Coerces a value to another type the way automation arguments are
    // coerced: numbers round half to even and fail with DISP_E_OVERFLOW out of
    // range, text converts to and from numbers in the C locale, a reference is
    // read through, VT_NULL and mismatched kinds give DISP_E_TYPEMISMATCH.
    // VT_VARIANT takes the value as it is (references included).
    static HRESULT ChangeType(const Variant& source, VARTYPE type, Variant* result);

    // Same type and equal value; arrays element by element, objects by identity,
    // references by the variable they point to.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    VARTYPE m_type = VT_EMPTY;
    union {
        int16_t m_i2;
        int32_t m_i4;
        float m_r4;
        double m_r8;
        uint8_t m_ui1;
    } m_value{};
    QString m_text;
    Ref<DispatchObject> m_object;
    std::unique_ptr<SafeArray> m_array;
    Variant* m_target = nullptr;
};

} // namespace platform
