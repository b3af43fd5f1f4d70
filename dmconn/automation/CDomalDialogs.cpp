#include "CDomal.h"

#include "DialogPages.h"
#include "ModalDialogs.h"
#include "HostText.h"

#include <cfloat>
#include <cmath>

namespace dmconn {

using namespace platform;

namespace {

bool Flag(const Variant& value) { return value.AsBool() != VARIANT_FALSE; }

// What the host takes of a client's value; none for a type it does not know
// and for a number that no float holds.
std::optional<DialogValue> HostDialogValue(const Variant& value)
{
    switch (value.Type()) {
    case VT_I2:
        return int32_t(value.AsI2());
    case VT_I4:
        return value.AsI4();
    case VT_UI1:
        return int32_t(value.AsUI1());
    case VT_R4:
        return value.AsR4();
    case VT_R8: {
        const double number = value.AsR8();
        if (std::isfinite(number) && std::fabs(number) > double(FLT_MAX))
            return std::nullopt;
        return float(number);
    }
    case VT_BSTR:
        return std::optional<QByteArray>(ToHostText(value.AsString()));
    case VT_BOOL:
        // The low byte of the value, as the host reads it.
        return (uint16_t(value.AsBool()) & 0xFF) != 0;
    default:
        return std::nullopt;
    }
}

Variant ClientDialogValue(const DialogValue& value)
{
    if (const auto* real = std::get_if<double>(&value))
        return Variant(*real);
    if (const auto* integer = std::get_if<int32_t>(&value))
        return Variant(*integer);
    if (const auto* single = std::get_if<float>(&value))
        return Variant(*single);
    if (const auto* flag = std::get_if<bool>(&value))
        return Variant(*flag);
    const std::optional<QByteArray>& text = std::get<std::optional<QByteArray>>(value);
    return Variant(text ? FromHostText(text->constData()) : QString());
}

} // namespace

HRESULT CDomal::AttachDialog(DispatchCall& call)
{
    const auto& a = call.arguments;
    AttachDialogPage(m_connection, a[0].AsI4(), a[1].AsI4(), a[2].AsI4(), a[3].AsI4(), Flag(a[4]), Flag(a[5]));
    return S_OK;
}

HRESULT CDomal::GetDialogData(DispatchCall& call)
{
    const auto& a = call.arguments;
    call.result = Variant();
    if (const std::optional<DialogValue> value = GetDialogValue(a[0].AsI4(), a[1].AsI4(), a[2].AsI4()))
        call.result = ClientDialogValue(*value);
    return S_OK;
}

HRESULT CDomal::SetDialogData(DispatchCall& call)
{
    const auto& a = call.arguments;
    const Variant& given = a[3].Type() == (VT_BYREF | VT_VARIANT) && a[3].Referenced() ? *a[3].Referenced() : a[3];
    const std::optional<DialogValue> value = HostDialogValue(given);
    call.result = Variant(value && SetDialogValue(a[0].AsI4(), a[1].AsI4(), a[2].AsI4(), *value));
    return S_OK;
}

HRESULT CDomal::CloseDialog(DispatchCall& call)
{
    call.result = Variant(CloseHostDialog(call.arguments[0].AsI4(), Flag(call.arguments[1])));
    return S_OK;
}

HRESULT CDomal::EnableDialogUpdate(DispatchCall& call)
{
    call.result = Variant(EnableDialogRecalculation(call.arguments[0].AsI4(), Flag(call.arguments[1])));
    return S_OK;
}

HRESULT CDomal::StartModalDialog(DispatchCall& call)
{
    call.result = Variant(PushModalDialog(m_connection, call.arguments[0].AsI4()));
    return S_OK;
}

HRESULT CDomal::EndModalDialog(DispatchCall& call)
{
    call.result = Variant(PopModalDialog(m_connection));
    return S_OK;
}

} // namespace dmconn
