/*
 * Converts between QString and code page bytes by running iconv with UTF-16LE as the text side.
 * Both public functions make a Converter for their direction, return nullopt when iconv cannot
 * open it, and leave the loop to Convert. They differ in what replaces a refused sequence and in
 * how far the input then moves on: a whole UTF-16 character when encoding, one byte when decoding.
 * A Converter carries iconv's conversion state, so each call makes its own.
 */
#include "files/CodePageText.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iconv.h>

namespace platform {
namespace {

constexpr char kUtf16[] = "UTF-16LE";

// 1250 gives "CP1250", 65001 gives "UTF-8".
QByteArray IconvName(int codePage)
{
    return codePage == kUtf8CodePage ? QByteArrayLiteral("UTF-8") : "CP" + QByteArray::number(codePage);
}

class Converter {
public:
    Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as -1, not as null, and such a handle must not reach iconv_close.
    bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // Converts all of input. A sequence iconv refuses is replaced by
    // replacement and skipped by the length skipLength gives for it; an
    // incomplete one at the end goes to *tail when tail is given.
    QByteArray Convert(const QByteArray& input, const QByteArray& replacement,
                       const std::function<size_t(const char*, size_t)>& skipLength, QByteArray* tail);

private:
    iconv_t m_handle;
};

QByteArray Converter::Convert(const QByteArray& input, const QByteArray& replacement,
                              const std::function<size_t(const char*, size_t)>& skipLength, QByteArray* tail)
{
    QByteArray output;
    char chunk[1024];
    // iconv wants a non-const pointer but only reads through it, so the input's shared data stays
    // unchanged.
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    while (inLeft > 0) {
        char* out = chunk;
        size_t outLeft = sizeof(chunk);
        const size_t result = iconv(m_handle, &in, &inLeft, &out, &outLeft);
        // Kept before the append below, which may allocate and so change errno.
        const int reason = errno;
        output.append(chunk, out - chunk);
        // E2BIG only says that chunk is full: in and inLeft have already moved past what was
        // converted, so the next round goes on with an empty chunk.
        if (result != static_cast<size_t>(-1) || reason == E2BIG)
            continue;
        if (reason == EINVAL && tail) {
            *tail = QByteArray(in, static_cast<qsizetype>(inLeft));
            break;
        }
        output.append(replacement);
        // EINVAL means that the input ends inside a character, so all that is left belongs to it.
        // In the other case the min keeps the unsigned inLeft from wrapping below zero.
        const size_t skip = reason == EINVAL ? inLeft : std::min(skipLength(in, inLeft), inLeft);
        in += skip;
        inLeft -= skip;
    }
    char* out = chunk;
    size_t outLeft = sizeof(chunk);
    // A call without input writes out what iconv still holds back from the last characters.
    iconv(m_handle, nullptr, nullptr, &out, &outLeft);
    output.append(chunk, out - chunk);
    return output;
}

// A surrogate pair is one character of four bytes; every other UTF-16 unit
// is one of two.
size_t Utf16CharLength(const char* at, size_t left)
{
    const auto unit = [at](size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(at[i]) | static_cast<unsigned char>(at[i + 1]) << 8);
    };
    // U+1F600 is the units D83D DE00: four bytes, so it gets one replacement, not two. The length
    // test keeps unit(2) inside the input.
    if (left >= 4 && QChar::isHighSurrogate(unit(0)) && QChar::isLowSurrogate(unit(2)))
        return 4;
    return 2;
}

} // namespace

std::optional<QByteArray> EncodeCodePage(const QString& text, int codePage, char lacking)
{
    Converter converter(IconvName(codePage).constData(), kUtf16);
    if (!converter.IsOpen())
        return std::nullopt;
    const bool utf8 = codePage == kUtf8CodePage;
    // UTF-8 can carry a letter and its combining mark separately, so only the other code pages
    // need the composed form.
    const QString composed = utf8 ? text : text.normalized(QString::NormalizationForm_C);
    const QByteArray units(reinterpret_cast<const char*>(composed.utf16()), composed.size() * 2);
    const QByteArray replacement = utf8 ? QByteArrayLiteral("\xEF\xBF\xBD") : QByteArray(1, lacking);
    return converter.Convert(units, replacement, Utf16CharLength, nullptr);
}

std::optional<QString> DecodeCodePage(const QByteArray& bytes, int codePage, QByteArray* incompleteTail)
{
    Converter converter(kUtf16, IconvName(codePage).constData());
    if (!converter.IsOpen())
        return std::nullopt;
    // Emptied first, so that old bytes do not remain when nothing is cut off. It must not be the
    // array passed as bytes, which is read only after this.
    if (incompleteTail)
        incompleteTail->clear();
    const QByteArray replacement = QByteArrayLiteral("\xFD\xFF"); // U+FFFD, little-endian
    const QByteArray units = converter.Convert(
        bytes, replacement, [](const char*, size_t) { return size_t{1}; }, incompleteTail);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(units.constData()), units.size() / 2);
}

} // namespace platform
