#include "xml/XmlMarkupGuard.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// Names in messages are cut to this many bytes.
constexpr size_t kNameCut = 64;

bool IsSpace(char unit)
{
    return unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n';
}

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// A byte of a tag's or an attribute's name: what ends one is markup.
bool IsNameUnit(char unit)
{
    return !IsSpace(unit) && unit != '/' && unit != '>' && unit != '=' && unit != '"' && unit != '\'';
}

// The bytes appended to the name as far as messages keep it.
void AppendCut(std::string& name, const char* from, const char* to)
{
    const size_t room = kNameCut > name.size() ? kNameCut - name.size() : 0;
    name.append(from, std::min(room, size_t(to - from)));
}

} // namespace

std::optional<XmlMarkupGuard::Breach> XmlMarkupGuard::look(const char* data, qsizetype length)
{
    // In stretches, so that a run of markup is measured at least this often
    // while it grows, not only once it ends.
    constexpr qsizetype kStretch = 64 * 1024;
    for (qsizetype at = 0; at < length && m_state != State::Done; at += kStretch) {
        lookAtStretch(data + at, std::min(kStretch, length - at));
        if (m_inMarkup && m_state != State::Done)
            checkMarkupLength(m_looked);
    }
    return m_breach;
}

void XmlMarkupGuard::lookAtStretch(const char* data, qsizetype length)
{
    const char* byte = data;
    const char* const end = data + length;
    while (byte < end && m_state != State::Done) {
        // The long runs, text and values, without a step per byte.
        if (m_state == State::Text) {
            // Where a run of markup has just ended: its whole length.
            if (m_inMarkup && !checkMarkupLength(m_looked + (byte - data)))
                break;
            while (byte < end && *byte != '<')
                m_line += *byte++ == '\n';
            if (byte == end)
                break;
            m_inMarkup = true;
            m_markupStart = m_looked + (byte - data);
            m_markupLine = m_line;
            m_markupKind = MarkupKind::Other;
        } else if (m_state == State::Value) {
            const char* const start = byte;
            while (byte < end && *byte != m_quote)
                m_line += *byte++ == '\n';
            m_valueBytes += byte - start;
            if (m_valueBytes > XmlDocument::kValueLengthLimit) {
                breach(XmlError::Kind::AttributeTooLong, m_attribute);
                break;
            }
            if (byte == end)
                break;
        } else if ((m_state == State::TagName || m_state == State::InTag) && IsNameUnit(*byte)) {
            // A name, which holds no line break, taken whole up to the
            // markup that ends it; step takes that.
            const char* const start = byte;
            while (byte < end && IsNameUnit(*byte))
                ++byte;
            if (m_state == State::TagName) {
                AppendCut(m_element, start, byte);
            } else {
                if (m_nameEnded)
                    m_attribute.clear();
                m_nameEnded = false;
                AppendCut(m_attribute, start, byte);
            }
            if (byte == end)
                break;
        }
        step(*byte++);
    }
    m_looked += length;
}

bool XmlMarkupGuard::checkMarkupLength(qsizetype at)
{
    m_inMarkup = m_state != State::Text;
    // A CDATA section is text, held whole by the parser before it is
    // counted with the text around it: refused as a text too long, in the
    // element whose start tag came last.
    if (m_markupKind == MarkupKind::CData) {
        constexpr qsizetype kFrame = 12; // `<![CDATA[` and `]]>`
        if (at - m_markupStart - kFrame <= XmlDocument::kValueLengthLimit)
            return true;
        breach(XmlError::Kind::TextTooLong, m_element);
    } else {
        if (at - m_markupStart <= XmlDocument::kMarkupLengthLimit)
            return true;
        // A start tag's name; nothing for other markup.
        breach(XmlError::Kind::MarkupTooLong, m_markupKind == MarkupKind::StartTag ? m_element : std::string());
    }
    m_breach->line = m_markupLine;
    return false;
}

void XmlMarkupGuard::step(char unit)
{
    if (unit == '\n')
        ++m_line;
    switch (m_state) {
    case State::Text:
        if (unit == '<')
            m_state = State::Open;
        break;
    case State::Open:
        if (unit == '!') {
            m_state = State::Bang;
            m_bang.clear();
        } else if (unit == '?') {
            m_state = State::Instruction;
            m_run = 0;
        } else if (unit == '/') {
            m_state = State::EndTag;
        } else {
            m_state = State::TagName;
            m_markupKind = MarkupKind::StartTag;
            m_element.assign(1, unit);
            m_attribute.clear();
            m_attributes = 0;
            m_nameEnded = true;
        }
        break;
    case State::Bang: {
        constexpr std::string_view comment = "--";
        constexpr std::string_view cdata = "[CDATA[";
        m_bang.push_back(unit);
        m_run = 0;
        if (m_bang == comment)
            m_state = State::Comment;
        else if (m_bang == cdata) {
            m_state = State::CData;
            m_markupKind = MarkupKind::CData;
        }
        else if (!StartsWith(comment, m_bang) && !StartsWith(cdata, m_bang))
            m_state = State::Done;
        break;
    }
    case State::Comment:
    case State::CData: {
        const char closing = m_state == State::Comment ? '-' : ']';
        if (unit == closing) {
            ++m_run;
            break;
        }
        if (unit == '>' && m_run >= 2)
            m_state = State::Text;
        m_run = 0;
        break;
    }
    case State::Instruction:
        if (unit == '>' && m_run != 0)
            m_state = State::Text;
        m_run = unit == '?';
        break;
    case State::EndTag:
        if (unit == '>')
            m_state = State::Text;
        break;
    case State::TagName:
        if (unit == '>')
            m_state = State::Text;
        else if (IsSpace(unit) || unit == '/')
            m_state = State::InTag;
        else if (m_element.size() < kNameCut)
            m_element.push_back(unit);
        break;
    case State::InTag:
        if (unit == '"' || unit == '\'') {
            m_state = State::Value;
            m_quote = unit;
            m_valueBytes = 0;
            m_nameEnded = true;
        } else if (unit == '>') {
            m_state = State::Text;
        } else if (unit == '=') {
            m_nameEnded = true;
            if (++m_attributes > XmlDocument::kAttributeLimit)
                breach(XmlError::Kind::TooManyAttributes, m_element);
        } else if (IsSpace(unit) || unit == '/') {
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
        else if (++m_valueBytes > XmlDocument::kValueLengthLimit)
            breach(XmlError::Kind::AttributeTooLong, m_attribute);
        break;
    case State::Done:
        break;
    }
}

void XmlMarkupGuard::breach(XmlError::Kind kind, const std::string& name)
{
    m_breach = Breach{kind, m_line, QString::fromUtf8(name.data(), qsizetype(name.size()))};
    m_state = State::Done;
}

} // namespace platform
