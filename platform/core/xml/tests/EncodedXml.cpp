/*
 * Builds encoded XML test documents with iconv. The declaration and the body are converted by
 * separate calls, each starting from a fresh converter state, and joined behind the byte-order
 * mark; the table at the end supplies the encodings to go through.
 */
#include "EncodedXml.h"

#include <cerrno>

#include <iconv.h>

namespace {

QByteArray Converted(const char* encoding, const QByteArray& utf8)
{
    const iconv_t converter = iconv_open(encoding, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    // iconv takes a non-const pointer but only reads the input; it advances in and inLeft, so each
    // round resumes where the last one stopped.
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    bool ok = true;
    // Flushed at the end: a stateful encoding returns to its first state.
    for (bool flushing = false; ok;) {
        char piece[1 << 16];
        char* at = piece;
        size_t outLeft = sizeof piece;
        const size_t result = flushing ? iconv(converter, nullptr, nullptr, &at, &outLeft)
                                       : iconv(converter, &in, &inLeft, &at, &outLeft);
        out.append(piece, at - piece);
        // E2BIG only means that piece is full: its bytes are already appended and the loop goes
        // round again, flushing or not. Any other error, such as a character the encoding lacks,
        // drops the whole result.
        if (result == size_t(-1) && errno != E2BIG)
            ok = false;
        else if (result != size_t(-1) && flushing)
            break;
        else if (result != size_t(-1))
            flushing = true;
    }
    iconv_close(converter);
    return ok ? out : QByteArray();
}

} // namespace

QByteArray EncodedXml(const XmlEncoding& encoding, const QByteArray& utf8Body)
{
    const QByteArray declaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"") + encoding.name + "\"?>\n";
    const QByteArray head = encoding.asciiDeclaration ? declaration : Converted(encoding.name, declaration);
    const QByteArray body = Converted(encoding.name, utf8Body);
    // A body that converts to no bytes, an empty one for instance, is answered like a failure.
    if (head.isEmpty() || body.isEmpty())
        return {};
    // The mark is read up to its first zero byte, so one containing zeros would be cut short.
    return QByteArray(encoding.mark) + head + body;
}

const std::vector<XmlEncoding>& EveryXmlEncoding()
{
    static const std::vector<XmlEncoding> encodings = {
        {"UTF-8", "", true},
        {"UTF-8", "\xEF\xBB\xBF", true},
        {"UTF-16LE", "", false},
        {"UTF-16BE", "", false},
        {"UTF-16LE", "\xFF\xFE", false},
        {"UTF-16BE", "\xFE\xFF", false},
        {"UCS-4LE", "", false},
        {"UCS-4BE", "", false},
        {"US-ASCII", "", true},
        {"ISO-8859-1", "", true},
        {"ISO-8859-2", "", true},
        {"ISO-8859-5", "", true},
        {"ISO-8859-15", "", true},
        {"windows-1250", "", true},
        {"windows-1252", "", true},
        {"KOI8-R", "", true},
        {"UTF-7", "", true},
        {"IBM037", "", false},
        {"IBM500", "", false},
        {"IBM1047", "", false},
        {"ISO-2022-JP", "", true},
        {"Shift_JIS", "", true},
        {"EUC-JP", "", true},
        {"GB18030", "", true},
        {"Big5", "", true},
        {"EUC-KR", "", true},
    };
    return encodings;
}
