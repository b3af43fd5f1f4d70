#include "xml/XmlMarkupGuard.h"

#include <string_view>

namespace platform {

namespace {

// Names in messages are cut to this many units.
constexpr size_t kNameCut = 64;

bool IsSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
}

bool StartsWith(std::u16string_view text, std::u16string_view start)
{
    return text.substr(0, start.size()) == start;
}

} // namespace

std::optional<XmlMarkupGuard::Breach> XmlMarkupGuard::look(const char* data, qsizetype length)
{
    if (m_units == Units::Unknown) {
        // Enough of the start to tell the units, which a first piece of a
        // real document always holds.
        m_head.append(data, length);
        if (m_head.size() < 4 && length > 0)
            return m_breach;
        const QByteArray head = m_head;
        m_head.clear();
        decideUnits(head.constData(), head.size());
        return look(head.constData(), head.size());
    }
    const auto* byte = reinterpret_cast<const unsigned char*>(data);
    const auto* const end = byte + length;
    if (m_units == Units::Bytes) {
        while (byte < end && m_state != State::Done) {
            // The long runs, text and values, without a step per byte.
            if (m_state == State::Text) {
                while (byte < end && *byte != '<')
                    m_line += *byte++ == '\n';
                if (byte == end)
                    break;
            } else if (m_state == State::Value) {
                const auto* const start = byte;
                while (byte < end && *byte != m_quote)
                    m_line += *byte++ == '\n';
                m_valueBytes += byte - start;
                if (m_valueBytes > XmlDocument::kValueLengthLimit) {
                    breach(XmlError::Kind::AttributeTooLong, m_attribute);
                    break;
                }
                if (byte == end)
                    break;
            }
            step(*byte++);
        }
        return m_breach;
    }
    const bool little = m_units == Units::Utf16LittleEndian;
    for (; byte < end && m_state != State::Done; ++byte) {
        if (m_pendingByte < 0) {
            m_pendingByte = *byte;
            continue;
        }
        const auto first = static_cast<char16_t>(m_pendingByte);
        m_pendingByte = -1;
        step(little ? static_cast<char16_t>(first | (*byte << 8)) : static_cast<char16_t>((first << 8) | *byte));
    }
    return m_breach;
}

void XmlMarkupGuard::decideUnits(const char* data, qsizetype length)
{
    const auto byteAt = [&](qsizetype index) { return index < length ? static_cast<unsigned char>(data[index]) : 0x100; };
    if ((byteAt(0) == 0xFF && byteAt(1) == 0xFE) || (byteAt(0) == '<' && byteAt(1) == 0 && byteAt(2) == '?' && byteAt(3) == 0))
        m_units = Units::Utf16LittleEndian;
    else if ((byteAt(0) == 0xFE && byteAt(1) == 0xFF) || (byteAt(0) == 0 && byteAt(1) == '<' && byteAt(2) == 0 && byteAt(3) == '?'))
        m_units = Units::Utf16BigEndian;
    else
        m_units = Units::Bytes;
    // A byte-order mark reads as text (U+FEFF), which changes nothing.
}

void XmlMarkupGuard::step(char16_t unit)
{
    if (unit == u'\n')
        ++m_line;
    switch (m_state) {
    case State::Text:
        if (unit == u'<')
            m_state = State::Open;
        break;
    case State::Open:
        if (unit == u'!') {
            m_state = State::Bang;
            m_bang.clear();
        } else if (unit == u'?') {
            m_state = State::Instruction;
            m_run = 0;
        } else if (unit == u'/') {
            m_state = State::EndTag;
        } else {
            m_state = State::TagName;
            m_element.assign(1, unit);
            m_attribute.clear();
            m_attributes = 0;
            m_nameEnded = true;
        }
        break;
    case State::Bang: {
        constexpr std::u16string_view comment = u"--";
        constexpr std::u16string_view cdata = u"[CDATA[";
        m_bang.push_back(unit);
        m_run = 0;
        if (m_bang == comment)
            m_state = State::Comment;
        else if (m_bang == cdata)
            m_state = State::CData;
        else if (!StartsWith(comment, m_bang) && !StartsWith(cdata, m_bang))
            m_state = State::Done;
        break;
    }
    case State::Comment:
    case State::CData: {
        const char16_t closing = m_state == State::Comment ? u'-' : u']';
        if (unit == closing) {
            ++m_run;
            break;
        }
        if (unit == u'>' && m_run >= 2)
            m_state = State::Text;
        m_run = 0;
        break;
    }
    case State::Instruction:
        if (unit == u'>' && m_run != 0)
            m_state = State::Text;
        m_run = unit == u'?';
        break;
    case State::EndTag:
        if (unit == u'>')
            m_state = State::Text;
        break;
    case State::TagName:
        if (unit == u'>')
            m_state = State::Text;
        else if (IsSpace(unit) || unit == u'/')
            m_state = State::InTag;
        else if (m_element.size() < kNameCut)
            m_element.push_back(unit);
        break;
    case State::InTag:
        if (unit == u'"' || unit == u'\'') {
            m_state = State::Value;
            m_quote = unit;
            m_valueBytes = 0;
            m_nameEnded = true;
        } else if (unit == u'>') {
            m_state = State::Text;
        } else if (unit == u'=') {
            m_nameEnded = true;
            if (++m_attributes > XmlDocument::kAttributeLimit)
                breach(XmlError::Kind::TooManyAttributes, m_element);
        } else if (IsSpace(unit) || unit == u'/') {
            m_nameEnded = true;
        } else {
            if (m_nameEnded)
                m_attribute.clear();
            m_nameEnded = false;
            if (m_attribute.size() < kNameCut)
                m_attribute.push_back(unit);
        }
        break;
    case State::Value:
        if (unit == m_quote)
            m_state = State::InTag;
        else if ((m_valueBytes += m_units == Units::Bytes ? 1 : 2) > XmlDocument::kValueLengthLimit)
            breach(XmlError::Kind::AttributeTooLong, m_attribute);
        break;
    case State::Done:
        break;
    }
}

void XmlMarkupGuard::breach(XmlError::Kind kind, const std::u16string& name)
{
    m_breach = Breach{kind, m_line, nameText(name)};
    m_state = State::Done;
}

QString XmlMarkupGuard::nameText(const std::u16string& name) const
{
    if (m_units != Units::Bytes)
        return QString::fromStdU16String(name);
    QByteArray bytes;
    for (const char16_t unit : name)
        bytes.append(static_cast<char>(unit));
    return QString::fromUtf8(bytes);
}

} // namespace platform
