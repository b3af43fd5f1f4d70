#include "xml/XmlTranscoder.h"

#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <memory>

namespace platform {

namespace {

// The declaration lies within the first bytes of any document.
constexpr qsizetype kHeadBytes = 1024;

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// The families the first bytes tell apart, as libxml2 tells them.
enum class Family { Bytes, Utf8Marked, Utf16Little, Utf16Big, Ucs4Little, Ucs4Big, Ebcdic, Unreadable };

Family FamilyOf(const QByteArray& head)
{
    const auto starts = [&head](const char* bytes, qsizetype length) {
        return head.startsWith(QByteArray::fromRawData(bytes, length));
    };
    if (starts("\xEF\xBB\xBF", 3))
        return Family::Utf8Marked;
    if (starts("\x00\x00\x00\x3C", 4))
        return Family::Ucs4Big;
    if (starts("\x3C\x00\x00\x00", 4))
        return Family::Ucs4Little;
    // UCS-4 in the unusual byte orders, which no converter reads.
    if (starts("\x00\x00\x3C\x00", 4) || starts("\x00\x3C\x00\x00", 4))
        return Family::Unreadable;
    if (starts("\xFF\xFE", 2) || starts("\x3C\x00\x3F\x00", 4))
        return Family::Utf16Little;
    if (starts("\xFE\xFF", 2) || starts("\x00\x3C\x00\x3F", 4))
        return Family::Utf16Big;
    if (starts("\x4C\x6F\xA7\x94", 4))
        return Family::Ebcdic;
    return Family::Bytes;
}

// The converter that reads the family's declaration; null for the families
// whose declaration reads as ASCII.
const char* FamilyEncoding(Family family)
{
    switch (family) {
    case Family::Utf16Little: return "UTF-16LE";
    case Family::Utf16Big: return "UTF-16BE";
    case Family::Ucs4Little: return "UCS-4LE";
    case Family::Ucs4Big: return "UCS-4BE";
    case Family::Ebcdic: return "IBM037";
    case Family::Bytes:
    case Family::Utf8Marked:
    case Family::Unreadable: break;
    }
    return nullptr;
}

bool IsDeclarationSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The name in `<?xml ... encoding="name" ... ?>` at the start of the text,
// empty when there is none.
QByteArray DeclaredEncoding(QByteArray head)
{
    if (head.startsWith(kUtf8Mark))
        head.remove(0, kUtf8Mark.size());
    if (!head.startsWith("<?xml") || head.size() < 6 || !IsDeclarationSpace(head[5]))
        return {};
    const qsizetype end = head.indexOf("?>");
    if (end < 0)
        return {};
    head.truncate(end);
    qsizetype at = head.indexOf("encoding");
    if (at < 0)
        return {};
    at += qsizetype(std::strlen("encoding"));
    while (at < head.size() && IsDeclarationSpace(head[at]))
        ++at;
    if (at >= head.size() || head[at] != '=')
        return {};
    ++at;
    while (at < head.size() && IsDeclarationSpace(head[at]))
        ++at;
    if (at >= head.size() || (head[at] != '"' && head[at] != '\''))
        return {};
    const qsizetype close = head.indexOf(head[at], at + 1);
    return close < 0 ? QByteArray() : head.mid(at + 1, close - at - 1);
}

// libxml2 reports a failed conversion on stderr as well; the reader reports
// it as its own, so the report is silenced while one converts.
void SilentError(void*, xmlErrorPtr) {}

class SilencedErrors {
public:
    SilencedErrors()
        : m_function(xmlStructuredError)
        , m_context(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(nullptr, &SilentError);
    }
    ~SilencedErrors() { xmlSetStructuredErrorFunc(m_context, m_function); }
    SilencedErrors(const SilencedErrors&) = delete;
    SilencedErrors& operator=(const SilencedErrors&) = delete;

private:
    xmlStructuredErrorFunc m_function;
    void* m_context;
};

struct XmlBufferFree {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};
using XmlBufferOwner = std::unique_ptr<xmlBuffer, XmlBufferFree>;

// Converts as much of input as makes whole characters, appending to out
// and leaving in input what waits for more. false on bytes the encoding
// does not have.
bool ConvertPiece(xmlCharEncodingHandler* handler, QByteArray& input, QByteArray& out)
{
    if (input.isEmpty())
        return true;
    const SilencedErrors silenced;
    const XmlBufferOwner from(xmlBufferCreateSize(size_t(input.size())));
    const XmlBufferOwner to(xmlBufferCreateSize(size_t(input.size()) * 2));
    if (!from || !to || xmlBufferAdd(from.get(), reinterpret_cast<const xmlChar*>(input.constData()), int(input.size())) != 0)
        return false;
    // One call converts what fits the output it grows; a text whose UTF-8
    // is longer takes more.
    bool readable = true;
    while (from->use > 0) {
        const unsigned int before = from->use;
        if (xmlCharEncInFunc(handler, to.get(), from.get()) == -2) {
            readable = false;
            break;
        }
        if (from->use == before)
            break;
    }
    out.append(reinterpret_cast<const char*>(to->content), qsizetype(to->use));
    input = QByteArray(reinterpret_cast<const char*>(from->content), qsizetype(from->use));
    return readable;
}

} // namespace

XmlTranscoder::~XmlTranscoder()
{
    if (m_handler)
        xmlCharEncCloseFunc(m_handler);
}

bool XmlTranscoder::feed(const char* data, qsizetype length, QByteArray& out)
{
    switch (m_state) {
    case State::Head:
        m_pending.append(data, length);
        return m_pending.size() < kHeadBytes || start(out);
    case State::Passing:
        out.append(data, length);
        return true;
    case State::Converting:
        m_pending.append(data, length);
        return convert(out);
    case State::Failed: break;
    }
    return false;
}

bool XmlTranscoder::finish(QByteArray& out)
{
    if (m_state == State::Head && !start(out))
        return false;
    if (m_state == State::Failed)
        return false;
    if (!m_pending.isEmpty())
        return fail(XML_ERR_INVALID_ENCODING, QStringLiteral("the text ends inside a character"));
    return true;
}

bool XmlTranscoder::start(QByteArray& out)
{
    const Family family = FamilyOf(m_pending);
    if (family == Family::Unreadable)
        return fail(XML_ERR_UNKNOWN_ENCODING, QStringLiteral("UCS-4 in an unusual byte order"));
    const char* const familyEncoding = FamilyEncoding(family);
    QByteArray head = m_pending.left(kHeadBytes);
    if (familyEncoding) {
        QByteArray decoded;
        if (xmlCharEncodingHandler* reader = xmlFindCharEncodingHandler(familyEncoding)) {
            ConvertPiece(reader, head, decoded);
            xmlCharEncCloseFunc(reader);
        }
        head = decoded;
    }
    m_declared = DeclaredEncoding(head);
    // A byte-order mark, UTF-16 and UCS-4 decide what they are; the others
    // are what their declaration names, else UTF-8 (EBCDIC: its common
    // code page).
    const bool declarationDecides = family == Family::Bytes || family == Family::Ebcdic;
    const QByteArray encoding = declarationDecides && !m_declared.isEmpty() ? m_declared
                                : familyEncoding                            ? QByteArray(familyEncoding)
                                                                            : QByteArrayLiteral("UTF-8");
    m_handler = xmlFindCharEncodingHandler(encoding.constData());
    if (!m_handler)
        return fail(XML_ERR_UNSUPPORTED_ENCODING, QString::fromLatin1(encoding));
    const qsizetype begin = out.size();
    if (std::strcmp(m_handler->name, "UTF-8") == 0) {
        m_state = State::Passing;
        out.append(m_pending);
        m_pending.clear();
    } else {
        m_state = State::Converting;
        if (!convert(out))
            return false;
    }
    // The parser, told the text is UTF-8, would take a byte-order mark
    // for text before the root.
    if (QByteArrayView(out).sliced(begin).startsWith(kUtf8Mark))
        out.remove(begin, kUtf8Mark.size());
    return true;
}

bool XmlTranscoder::convert(QByteArray& out)
{
    if (ConvertPiece(m_handler, m_pending, out))
        return true;
    return fail(XML_ERR_INVALID_ENCODING,
                QStringLiteral("bytes that are no characters of %1").arg(QString::fromLatin1(m_handler->name)));
}

bool XmlTranscoder::fail(int code, const QString& reason)
{
    m_state = State::Failed;
    m_error = reason;
    m_errorCode = code;
    return false;
}

} // namespace platform
