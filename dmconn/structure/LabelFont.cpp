#include "LabelFont.h"

namespace dmconn {

using namespace platform;

LabelFont::~LabelFont()
{
    if (m_font)
        m_font->SetObserver({});
}

const Ref<CFontObject>& LabelFont::Font()
{
    if (!m_font) {
        const LogFontBytes font = m_read();
        m_font = Ref<CFontObject>(new CFontObject(CFontObject::FromLogFont(font.data()).value_or(FontDescription{})));
        m_font->SetObserver([this] { Write(); });
    }
    return m_font;
}

// The given font is copied: later changes of the client's font object do not
// reach the record, nor do changes of the copy (it is not watched).
HRESULT LabelFont::Put(const Variant& value)
{
    const Ref<DispatchObject> given = value.Type() == VT_DISPATCH ? value.AsObject() : Ref<DispatchObject>();
    if (!given)
        return E_POINTER;
    const auto* font = dynamic_cast<const CFontObject*>(given.Get());
    if (!font)
        return E_INVALIDARG;
    const Ref<CFontObject> copy = font->Clone();
    if (m_font)
        m_font->SetObserver({});
    m_font = copy;
    Write();
    return S_OK;
}

} // namespace dmconn
