#pragma once
// The label font that a room or balcony wrapper holds: made at its first use
// from the record's LOGFONTA (Arial 12 when that names no face) and watched,
// so that a change of it is written into the record at once. A put takes a
// copy of one of the library's fonts; any other object is refused.
#include "CFontObject.h"

#include "DispatchObject.h"

#include <functional>

namespace dmconn {

class LabelFont {
public:
    using ReadFont = std::function<LogFontBytes()>;
    using WriteFont = std::function<void(const LogFontBytes&)>;

    LabelFont(ReadFont read, WriteFont write) : m_read(std::move(read)), m_write(std::move(write)) {}
    // A client may keep the font beyond its owner.
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    const platform::Ref<CFontObject>& Font();
    // E_POINTER for a value that is no object, E_INVALIDARG for an object
    // that is no font of the library.
    platform::HRESULT Put(const platform::Variant& value);

private:
    void Write() { m_write(m_font->ToLogFont()); }

    ReadFont m_read;
    WriteFont m_write;
    platform::Ref<CFontObject> m_font;
};

} // namespace dmconn
