/*
 * Each method makes one dispatch call on the attached host object and turns the answer into a
 * value or nothing. Scalar reads go through Read, which checks the answer's type before converting
 * it; object reads go through AsHostObject, which keeps "no object" apart from a failed call. The
 * driver is the only state, so no order of calls is needed here, but a caller must test the
 * optional before using it.
 */
#include "HostObject.h"

#include <algorithm>

using namespace platform;

namespace {

// An empty or null answer is a success that holds a null object, so callers test the optional for
// failure and IsNull for absence. A number or text in place of an object is a failure.
std::optional<HostObject> AsHostObject(const Variant& value)
{
    switch (value.Type()) {
    case VT_EMPTY:
    case VT_NULL:
        return HostObject();
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return HostObject(value.AsObject());
    default:
        return std::nullopt;
    }
}

// Numbers answer for numbers and a boolean for a boolean; text that would
// convert does not count.
bool IsAnswerOf(VARTYPE asked, VARTYPE answered)
{
    // A whole number is accepted where a float is asked, but not the reverse: an answer of 2.5 to
    // Long is refused here instead of being rounded by the conversion. Types not listed, such as
    // VT_EMPTY, answer for nothing.
    switch (answered) {
    case VT_I2:
    case VT_I4:
    case VT_UI1:
        return asked == VT_I4 || asked == VT_R4;
    case VT_R4:
    case VT_R8:
        return asked == VT_R4;
    case VT_BOOL:
        return asked == VT_BOOL;
    case VT_BSTR:
        return asked == VT_BSTR;
    default:
        return false;
    }
}

} // namespace

std::optional<Variant> HostObject::Read(DISPID dispid, VARTYPE type) const
{
    const DispatchResult answer = m_driver.GetProperty(dispid);
    Variant value;
    if (!answer.Succeeded() || !IsAnswerOf(type, answer.value.Type()) ||
        Failed(Variant::ChangeType(answer.value, type, &value)))
        return std::nullopt;
    return value;
}

std::optional<int32_t> HostObject::Long(DISPID dispid) const
{
    const std::optional<Variant> value = Read(dispid, VT_I4);
    return value ? std::optional<int32_t>(value->AsI4()) : std::nullopt;
}

std::optional<float> HostObject::Float(DISPID dispid) const
{
    const std::optional<Variant> value = Read(dispid, VT_R4);
    return value ? std::optional<float>(value->AsR4()) : std::nullopt;
}

std::optional<bool> HostObject::Bool(DISPID dispid) const
{
    const std::optional<Variant> value = Read(dispid, VT_BOOL);
    return value ? std::optional<bool>(value->AsBool() != VARIANT_FALSE) : std::nullopt;
}

std::optional<QString> HostObject::String(DISPID dispid) const
{
    const std::optional<Variant> value = Read(dispid, VT_BSTR);
    return value ? std::optional<QString>(value->AsString()) : std::nullopt;
}

std::optional<HostObject> HostObject::Object(DISPID dispid) const
{
    const DispatchResult answer = m_driver.GetProperty(dispid);
    return answer.Succeeded() ? AsHostObject(answer.value) : std::nullopt;
}

std::optional<int32_t> HostObject::Count(DISPID dispid) const
{
    const std::optional<int32_t> count = Long(dispid);
    return count ? std::optional<int32_t>(std::max(*count, 0)) : std::nullopt;
}

std::optional<HostObject> HostObject::Item(DISPID dispid, int32_t index) const
{
    // Both flags are set so that the host may offer the item as a method or as an indexed
    // property.
    return ObjectOf(dispid, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Variant(index)});
}

std::optional<std::vector<Variant>> HostObject::Outs(DISPID dispid, std::vector<Variant> initial) const
{
    return Outs(dispid, {}, std::move(initial));
}

std::optional<std::vector<Variant>> HostObject::Outs(DISPID dispid, const std::vector<Variant>& in,
                                                     std::vector<Variant> initial) const
{
    std::vector<Variant> arguments = in;
    // The by-reference arguments point at the elements of initial, so initial must not grow or be
    // moved before the call returns.
    for (Variant& value : initial)
        arguments.push_back(Variant::ByRef(&value));
    if (!m_driver.InvokeHelper(dispid, DISPATCH_METHOD, arguments).Succeeded())
        return std::nullopt;
    return initial;
}

std::optional<std::vector<float>> HostObject::OutFloats(DISPID dispid, size_t count) const
{
    // The starting 0.0f makes each out a VT_R4, which is what AsR4 reads below. A success holds
    // exactly count floats, so callers may index up to count - 1.
    const std::optional<std::vector<Variant>> values = Outs(dispid, std::vector<Variant>(count, Variant(0.0f)));
    if (!values)
        return std::nullopt;
    std::vector<float> floats;
    for (const Variant& value : *values)
        floats.push_back(value.AsR4());
    return floats;
}

bool HostObject::Call(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments) const
{
    return m_driver.InvokeHelper(dispid, flags, arguments).Succeeded();
}

std::optional<HostObject> HostObject::ObjectOf(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments) const
{
    const DispatchResult answer = m_driver.InvokeHelper(dispid, flags, arguments);
    return answer.Succeeded() ? AsHostObject(answer.value) : std::nullopt;
}

std::optional<Variant> HostObject::Result(DISPID dispid, const std::vector<Variant>& arguments) const
{
    // Unlike in Read, the answer's type is not checked; that is left to the caller.
    DispatchResult answer = m_driver.InvokeHelper(dispid, DISPATCH_METHOD, arguments);
    return answer.Succeeded() ? std::optional<Variant>(std::move(answer.value)) : std::nullopt;
}

bool HostObject::Put(DISPID dispid, const Variant& value) const
{
    return Call(dispid, DISPATCH_PROPERTYPUT, {value});
}
