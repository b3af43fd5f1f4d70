/*
 * Holds the O2C write parameters as one record with three text pointers, whose bytes live in
 * m_texts. Both ways in, SetParams for the host's side and the property puts for clients, pass
 * texts through SetText, so that a pointer in the record and the array behind it change together.
 * Members pairs a put and a get handler per property, by kind of field, and builds the dispatch
 * table from these pairs.
 */
#include "CO2cWriteParams.h"

#include "HostText.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {

using R = O2cWriteParamsRecord;
// The position in this array is also the index into m_texts and the number given to text() in
// Members, so the three have to keep the same order.
const char* R::*const kTexts[3] = {&R::backgroundFileName, &R::aboutUrl, &R::previewFileName};

CO2cWriteParams& Self(DispatchObject& self) { return static_cast<CO2cWriteParams&>(self); }

} // namespace

CO2cWriteParams::CO2cWriteParams() : DispatchObject(&Members()) {}

void CO2cWriteParams::SetText(int which, const QByteArray& text, bool present)
{
    m_texts[which] = text;
    // Taken from the member after the assignment, since assigning can replace the buffer an
    // earlier pointer led to. A text that is present but empty gives a pointer to an empty string,
    // an absent one gives null.
    m_record.*kTexts[which] = present ? m_texts[which].constData() : nullptr;
}

void CO2cWriteParams::SetParams(const O2cWriteParamsRecord& record)
{
    const O2cWriteParamsRecord source = record;
    // This also copies the caller's text pointers for a moment; the loop replaces each of the
    // three with the object's own text or null.
    m_record = source;
    for (int i = 0; i < 3; ++i) {
        const char* text = source.*kTexts[i];
        // The bytes are copied before SetText touches m_texts, so a record from GetParams, whose
        // texts lie in m_texts, can be passed back in.
        SetText(i, text ? QByteArray(text) : QByteArray(), text != nullptr);
    }
}

const DispatchInterface& CO2cWriteParams::Members()
{
    using K = DispatchKind;
    // Gives the put handler first and the get handler second, an order the table loop below relies
    // on. The member's type decides whether the argument is read as a float or a whole number.
    const auto number = [](auto R::*field) -> std::pair<DispatchHandler, DispatchHandler> {
        return {[field](DispatchObject& self, DispatchCall& call) {
                    using Field = std::remove_reference_t<decltype(Self(self).m_record.*field)>;
                    if constexpr (std::is_same_v<Field, float>)
                        Self(self).m_record.*field = call.arguments[0].AsR4();
                    else
                        Self(self).m_record.*field = call.arguments[0].AsI4();
                    return S_OK;
                },
                [field](DispatchObject& self, DispatchCall& call) {
                    call.result = Variant(Self(self).m_record.*field);
                    return S_OK;
                }};
    };
    const auto flag = [](int32_t R::*field) -> std::pair<DispatchHandler, DispatchHandler> {
        return {[field](DispatchObject& self, DispatchCall& call) {
                    // A put stores exactly 1 or 0, whatever nonzero value the client's boolean
                    // has.
                    Self(self).m_record.*field = call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0;
                    return S_OK;
                },
                [field](DispatchObject& self, DispatchCall& call) {
                    // Only a positive value reads as true: a record given to SetParams with 2
                    // reads true, one with -1 false.
                    call.result = Variant(Self(self).m_record.*field > 0);
                    return S_OK;
                }};
    };
    // An empty text leaves none.
    const auto text = [](int which) -> std::pair<DispatchHandler, DispatchHandler> {
        return {[which](DispatchObject& self, DispatchCall& call) {
                    const QString value = call.arguments[0].AsString();
                    // Whether the text is present is judged on the client's string, so putting an
                    // empty string sets the pointer to null and not to an empty text.
                    Self(self).SetText(which, ToHostText(value), !value.isEmpty());
                    return S_OK;
                },
                [which](DispatchObject& self, DispatchCall& call) {
                    call.result = Variant(FromHostText(Self(self).m_record.*kTexts[which]));
                    return S_OK;
                }};
    };
    // The numbers given to text() follow kTexts. IsCommercial is an int32_t like the flags but
    // goes through number, so its value is passed on unchanged and not reduced to 1 or 0.
    const std::pair<const char*, std::pair<DispatchHandler, DispatchHandler>> properties[] = {
        {"BackgroundFileName", text(0)},
        {"BackgroundColor", number(&R::backgroundColor)},
        {"BackgroundMode", number(&R::backgroundMode)},
        {"BackgroundQuality", number(&R::backgroundQuality)},
        {"BkOffsetX", number(&R::bkOffsetX)},
        {"BkOffsetY", number(&R::bkOffsetY)},
        {"PanX", number(&R::panX)},
        {"PanY", number(&R::panY)},
        {"Psi", number(&R::psi)},
        {"phi", number(&R::phi)},
        {"Zoom", number(&R::zoom)},
        {"AboutUrl", text(1)},
        {"TextureQuality", number(&R::textureQuality)},
        {"PreviewWidth", number(&R::previewWidth)},
        {"PreviewHeight", number(&R::previewHeight)},
        {"PreviewFileName", text(2)},
        {"PreviewQuality", number(&R::previewQuality)},
        {"CreatePreview", flag(&R::createPreview)},
        {"CombineTextures", flag(&R::combineTextures)},
        {"CombineMaterials", flag(&R::combineMaterials)},
        {"MayBeRepublished", flag(&R::mayBeRepublished)},
        {"IsCommercial", number(&R::isCommercial)},
    };
    // The lambda runs once, during the first call, while the pairs it captures by reference still
    // exist. The handlers are copied out of them and hold their member pointers or indices by
    // value.
    static const DispatchInterface table = [&] {
        std::vector<typelib::MemberHandler> handlers;
        for (const auto& [name, accessors] : properties) {
            handlers.push_back({name, K::PropertyPut, accessors.first});
            handlers.push_back({name, K::PropertyGet, accessors.second});
        }
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IO2cWriteParams"), handlers);
    }();
    return table;
}

} // namespace dmconn
