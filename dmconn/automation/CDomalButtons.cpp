#include "CDomal.h"

#include "ButtonPictures.h"
#include "MacroButtons.h"
#include "OneClickRequest.h"

#include "DomalErrors.h"
#include "HostText.h"

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kNotAPicture = 5007;

QByteArray AnsiText(const Variant& text) { return ToHostText(text.AsString()); }

// A new button with one variant, shown and enabled at once.
int32_t DefineShownButton(int32_t connection, int32_t info, const QImage& picture, const QByteArray& text,
                          int32_t helpId)
{
    const int32_t id = DefMultiButton(connection, info);
    AddButtonVariant(connection, id, picture, text, helpId);
    SetButtonState(connection, id, ButtonState{0, false, true, true});
    return id;
}

} // namespace

HRESULT CDomal::DefButton(DispatchCall& call)
{
    const auto& a = call.arguments;
    const std::optional<QImage> picture = PictureFromBytes(a[0]);
    if (!picture)
        return ReportError(kNotAPicture);
    call.result = Variant(DefineShownButton(m_connection, a[1].AsI4(), *picture, AnsiText(a[2]), a[3].AsI4()));
    return S_OK;
}

HRESULT CDomal::DefButtonRes(DispatchCall& call)
{
    const auto& a = call.arguments;
    const QImage picture = ResourcePicture(a[1].AsString(), a[0].AsI4());
    call.result = Variant(DefineShownButton(m_connection, a[2].AsI4(), picture, AnsiText(a[3]), a[4].AsI4()));
    return S_OK;
}

HRESULT CDomal::DefMultiButton(DispatchCall& call)
{
    call.result = Variant(dmconn::DefMultiButton(m_connection, call.arguments[0].AsI4()));
    return S_OK;
}

HRESULT CDomal::DefMultiButtonVariant(DispatchCall& call)
{
    const auto& a = call.arguments;
    const std::optional<QImage> picture = PictureFromBytes(a[1]);
    if (!picture)
        return ReportError(kNotAPicture);
    call.result = Variant(AddButtonVariant(m_connection, a[0].AsI4(), picture, AnsiText(a[2]), a[3].AsI4()));
    return S_OK;
}

HRESULT CDomal::DefMultiButtonVariantRes(DispatchCall& call)
{
    const auto& a = call.arguments;
    const QImage picture = ResourcePicture(a[2].AsString(), a[1].AsI4());
    call.result = Variant(AddButtonVariant(m_connection, a[0].AsI4(), picture, AnsiText(a[3]), a[4].AsI4()));
    return S_OK;
}

HRESULT CDomal::DefHowButton(DispatchCall& call)
{
    const auto& a = call.arguments;
    const std::optional<QImage> picture = PictureFromBytes(a[1]);
    if (!picture)
        return ReportError(kNotAPicture);
    call.result = Variant(DefineHowTool(m_connection, a[0].AsI4(), a[2].AsI4(), *picture, AnsiText(a[3]), a[4].AsI4()));
    return S_OK;
}

HRESULT CDomal::DefHowButtonRes(DispatchCall& call)
{
    const auto& a = call.arguments;
    const QImage picture = ResourcePicture(a[2].AsString(), a[1].AsI4());
    call.result = Variant(DefineHowTool(m_connection, a[0].AsI4(), a[3].AsI4(), picture, AnsiText(a[4]), a[5].AsI4()));
    return S_OK;
}

HRESULT CDomal::SetButtonState(DispatchCall& call)
{
    const auto& a = call.arguments;
    const ButtonState state{a[1].AsI4(), a[2].AsBool() != VARIANT_FALSE, a[3].AsBool() != VARIANT_FALSE,
                            a[4].AsBool() != VARIANT_FALSE};
    call.result = Variant(dmconn::SetButtonState(m_connection, a[0].AsI4(), state));
    return S_OK;
}

// The outs stay as they were when the host cannot tell.
HRESULT CDomal::GetButtonState(DispatchCall& call)
{
    const auto& a = call.arguments;
    const std::optional<ButtonState> state = dmconn::GetButtonState(m_connection, a[0].AsI4());
    if (state) {
        a[1].SetReferenced(Variant(state->pressed));
        a[2].SetReferenced(Variant(state->visible));
        a[3].SetReferenced(Variant(state->enabled));
    }
    call.result = Variant(state.has_value());
    return S_OK;
}

HRESULT CDomal::DeleteButton(DispatchCall& call)
{
    call.result = Variant(DeleteMacroButton(m_connection, call.arguments[0].AsI4()));
    return S_OK;
}

HRESULT CDomal::SetButtonPosition(DispatchCall& call)
{
    const auto& a = call.arguments;
    call.result = Variant(
        SetButtonPlacement(m_connection, a[0].AsI4(), a[1].AsI4(), a[2].AsI4(), a[3].AsBool() != VARIANT_FALSE));
    return S_OK;
}

HRESULT CDomal::SetButtonVisibilityModes(DispatchCall& call)
{
    dmconn::SetButtonVisibilityModes(m_connection, call.arguments[0].AsI4(), call.arguments[1].AsI4());
    return S_OK;
}

// The picture goes with the request unless it is empty, null or the number 0.
HRESULT CDomal::GetOneClick(DispatchCall& call)
{
    const auto& a = call.arguments;
    const Variant& picture = a[1].Type() == (VT_BYREF | VT_VARIANT) && a[1].Referenced() ? *a[1].Referenced() : a[1];
    std::unique_ptr<QImage> cursor;
    Variant number;
    const bool none = picture.Type() == VT_EMPTY || picture.Type() == VT_NULL ||
                      (Variant::ChangeType(picture, VT_I4, &number) == S_OK && number.AsI4() == 0);
    if (!none) {
        const std::optional<QImage> image = PictureFromBytes(picture);
        if (!image)
            return ReportError(kNotAPicture);
        cursor = std::make_unique<QImage>(*image);
    }
    RequestOneClick(m_connection, a[2].AsI4(), std::move(cursor), AnsiText(a[0]));
    return S_OK;
}

HRESULT CDomal::DefButtonBitmap(const HostBitmap* bitmap, int32_t info, const char* text, int32_t helpId,
                                int32_t* buttonId)
{
    if (!Started())
        return E_ACCESSDENIED;
    if (!buttonId)
        return E_POINTER;
    const int32_t id = dmconn::DefMultiButton(m_connection, info);
    AddButtonVariant(m_connection, id, PictureFromHostBitmap(bitmap), QByteArray(text ? text : ""), helpId);
    dmconn::SetButtonState(m_connection, id, ButtonState{0, false, true, true});
    *buttonId = id;
    return S_OK;
}

HRESULT CDomal::DefHowButtonBitmap(int32_t variantId, const HostBitmap* bitmap, int32_t info, const char* text,
                                   int32_t helpId, int32_t* howToolId)
{
    if (!Started())
        return E_ACCESSDENIED;
    if (!howToolId)
        return E_POINTER;
    const std::optional<QImage> picture = PictureFromHostBitmap(bitmap);
    *howToolId = picture ? DefineHowTool(m_connection, variantId, info, *picture, QByteArray(text ? text : ""), helpId)
                         : 0;
    return S_OK;
}

HRESULT CDomal::DefMultiButtonVariantBitmap(int32_t buttonId, const HostBitmap* bitmap, const char* text,
                                            int32_t helpId, int32_t* variantId)
{
    if (!Started())
        return E_ACCESSDENIED;
    if (!variantId)
        return E_POINTER;
    *variantId =
        AddButtonVariant(m_connection, buttonId, PictureFromHostBitmap(bitmap), QByteArray(text ? text : ""), helpId);
    return S_OK;
}

HRESULT CDomal::SetHowToolCursor(intptr_t cursor)
{
    if (!Started())
        return E_ACCESSDENIED;
    SetReportedHowToolCursor(m_connection, cursor);
    return S_OK;
}

} // namespace dmconn
