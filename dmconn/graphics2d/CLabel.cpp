/*
 * Exposes a text label to automation clients and stores its settings in the element record that
 * the base class opens and commits. The caption goes through the host's caption calls, so the font
 * object is the one piece of state held here. An observer on that font runs WriteObjectState,
 * which copies the font's bytes into the record whenever the font reports a change. An imported
 * label attaches its record first and then fills it in a single change.
 */
#include "CLabel.h"

#include "ElementHostServices.h"
#include "HostText.h"

#include <cstdlib>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

constexpr uint16_t kAlignmentBits = kFlagAlignRight | kFlagAlignCentre;

} // namespace

// The label has a font from the start, so WriteObjectState can use m_font without a null check.
CLabel::CLabel() : CGraphics2DElement(&Members()) { HoldFont(Ref<CFontObject>(new CFontObject)); }

CLabel::~CLabel()
{
    // A client that fetched the font may keep it longer than the label lives. The observer
    // captures a bare this pointer, so it must be removed here.
    if (m_font)
        m_font->SetObserver({});
}

const DispatchInterface& CLabel::Members()
{
    using K = DispatchKind;
    using D = GraphicElementData;
    static const DispatchInterface table = [] {
        MemberList members{
            {"Alignment", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 auto& label = static_cast<CLabel&>(self);
                 const int16_t alignment = call.arguments[0].AsI2();
                 GraphicElementData& data = label.BeginElementChange(true);
                 // Both bits are cleared first so that right and centre can't be set together. 1
                 // then sets right, 2 sets centre, and other values leave the text with neither
                 // bit.
                 data.flags &= uint16_t(~kAlignmentBits);
                 if (alignment == 1)
                     data.flags |= kFlagAlignRight;
                 else if (alignment == 2)
                     data.flags |= kFlagAlignCentre;
                 label.CommitElementChange(false);
                 return S_OK;
             }},
            {"Alignment", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 const uint16_t flags = static_cast<CLabel&>(self).ReadElementData().flags;
                 // Right is tested before centre, so a record carrying both bits reads as 1.
                 call.result = Variant::I2(flags & kFlagAlignRight ? 1 : (flags & kFlagAlignCentre ? 2 : 0));
                 return S_OK;
             }},
            {"Angle", K::PropertyPut, FieldPut(&D::angle)},
            {"Angle", K::PropertyGet, FieldGet(&D::angle)},
            {"AutoSize", K::PropertyPut, FlagBitPut(kFlagAutoSize1)},
            {"AutoSize", K::PropertyGet, FlagBitGet(kFlagAutoSize1)},
            {"Caption", K::PropertyPut, Handler(&CLabel::PutCaption)},
            {"Caption", K::PropertyGet, Handler(&CLabel::GetCaption)},
            {"Font", K::PropertyPut, Handler(&CLabel::PutFont)},
            {"Font", K::PropertyGet, Handler(&CLabel::GetFont)},
            {"ForeColor", K::PropertyPut, FieldPut(&D::borderColor)},
            {"ForeColor", K::PropertyGet, FieldGet(&D::borderColor)},
            {"WordWrap", K::PropertyPut, FlagBitPut(kFlagWordWrap)},
            {"WordWrap", K::PropertyGet, FlagBitGet(kFlagWordWrap)},
            {"Disable", K::Method, &Disable},
        };
        AddBoxFields(members);
        AddField(members, "BackColor", &D::backColor);
        AddField(members, "BackStyle", &D::backStyle);
        AddField(members, "BorderStyle", &D::borderStyle);
        return BuildElementInterface("ILabel", members);
    }();
    return table;
}

void CLabel::InitKind()
{
    BeginElementChange(true).kind = kKindText;
    CommitElementChange(false);
}

void CLabel::WriteObjectState()
{
    // The record's font field receives the raw bytes of the font structure, so its size must be at
    // least that of LogFontBytes.
    const LogFontBytes logFont = m_font->ToLogFont();
    std::memcpy(BeginElementChange(true).font, logFont.data(), logFont.size());
    CommitElementChange(false);
}

// The label follows the font it holds now, also after a Font put.
void CLabel::HoldFont(Ref<CFontObject> font)
{
    // The old font may still be in a client's hands. Unless it is detached, a change to it would
    // make the label rewrite its record. The test covers the constructor's call, when there is no
    // old font yet.
    if (m_font)
        m_font->SetObserver({});
    m_font = std::move(font);
    m_font->SetObserver([this] { WriteObjectState(); });
}

// The label takes a copy: later changes of the client's font stay its own.
HRESULT CLabel::PutFont(DispatchCall& call)
{
    const Variant& value = call.arguments[0];
    // The type is checked before AsObject, and the cast turns down objects of another class, so
    // both cases end in E_POINTER with the current font kept.
    auto* font = value.Type() == VT_DISPATCH ? dynamic_cast<CFontObject*>(value.AsObject().Get()) : nullptr;
    if (!font)
        return E_POINTER;
    HoldFont(font->Clone());
    // HoldFont only installs the observer and writes nothing, so the new font has to be copied to
    // the record here.
    WriteObjectState();
    return S_OK;
}

HRESULT CLabel::GetFont(DispatchCall& call)
{
    // This is the label's own font and not a copy, so changes a client makes to it reach the
    // record through the observer.
    call.result = Variant(Ref<DispatchObject>(m_font));
    return S_OK;
}

HRESULT CLabel::PutCaption(DispatchCall& call)
{
    const QByteArray text = ToHostText(call.arguments[0].AsString());
    // The converted text must outlive this call, since constData points into it. Without a record
    // the caption is dropped and the put still succeeds.
    if (const int32_t index = GetIndex(); index != kNoElement)
        Set2DPrimitiveCaption(index, text.constData());
    return S_OK;
}

// No text (and no record) reads as null.
HRESULT CLabel::GetCaption(DispatchCall& call)
{
    call.result = Variant(FromHostText(Get2DPrimitiveCaption(GetIndex())));
    return S_OK;
}

void CLabel::InitFromImport(int32_t index, int32_t connection, int32_t layer, uint32_t colour, float left, float top,
                            float width, float height, const char* text)
{
    AttachImportedRecord(index, connection, layer);
    GraphicElementData& data = BeginElementChange(true);
    data.borderColor = colour;
    data.x1 = left;
    data.y1 = top;
    // x2 and y2 hold the width and height of the box here, not its opposite corner.
    data.x2 = width;
    data.y2 = height;
    if (GetIndex() != kNoElement) {
        std::free(data.buffer);
        // The size includes the terminator: "Hall" takes 5 bytes, and a null text takes 1 byte and
        // becomes an empty string.
        const std::size_t size = std::strlen(text ? text : "") + 1;
        data.buffer = std::malloc(size);
        std::memcpy(data.buffer, text ? text : "", size);
    }
    data.drawMode = kDrawModeCopy;
    data.borderWidth = 0;
    data.kind = kKindText;
    CommitElementChange(false);
}

} // namespace dmconn
