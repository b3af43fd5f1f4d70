/*
 * Converts a QString to and from a length-prefixed archive record. The writer puts a tag, the
 * length and the UTF-16 units; the reader decides from the first byte, and after FF from the next
 * 16 bits, whether narrow bytes or UTF-16 units follow. Both directions share the escape values
 * below. Each read consumes its bytes, so the length helpers must run in stream order, and a
 * failed read leaves the text empty.
 */
#include "ArchiveString.h"

#include "ByteArchive.h"
#include "files/CodePageText.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <optional>

namespace {

// An escape value can't be a length in its own width, so the limits below compare with "less
// than".
constexpr uint8_t longerLength8 = 0xff;
constexpr uint16_t unicodeTag = 0xfffe;
constexpr uint16_t longerLength16 = 0xffff;

void WriteLength(ByteArchive& archive, qsizetype length)
{
    // 254 is written as one byte, 255 as FF and a 16-bit 255; 65,534 equals the tag, so it already
    // needs the 32-bit form.
    if (length < longerLength8) {
        archive.WriteUInt8(static_cast<uint8_t>(length));
    } else if (length < unicodeTag) {
        archive.WriteUInt8(longerLength8);
        archive.WriteUInt16(static_cast<uint16_t>(length));
    } else {
        archive.WriteUInt8(longerLength8);
        archive.WriteUInt16(longerLength16);
        archive.WriteUInt32(static_cast<uint32_t>(length));
    }
}

// The length after the 16-bit escape: a 16-bit value, or FFFF and 32 bits.
std::optional<qint64> ReadWideLength(ByteArchive& archive, uint16_t length16)
{
    if (length16 < unicodeTag)
        return length16;
    if (length16 == unicodeTag)
        return std::nullopt; // a second tag: malformed
    uint32_t length32 = 0;
    if (!archive.ReadUInt32(length32))
        return std::nullopt;
    return length32;
}

// The length of a Unicode string, read after its tag.
std::optional<qint64> ReadLength(ByteArchive& archive)
{
    uint8_t length8 = 0;
    if (!archive.ReadUInt8(length8))
        return std::nullopt;
    if (length8 < longerLength8)
        return length8;
    uint16_t length16 = 0;
    if (!archive.ReadUInt16(length16))
        return std::nullopt;
    return ReadWideLength(archive, length16);
}

bool Fail(QString& text)
{
    text.clear();
    return false;
}

bool ReadUnicode(ByteArchive& archive, QString& text)
{
    const std::optional<qint64> length = ReadLength(archive);
    QByteArray bytes;
    // Two bytes per code unit; the length is 64 bits wide, so doubling even the largest 32-bit
    // value can't overflow.
    if (!length || !archive.ReadBytes(*length * 2, bytes))
        return Fail(text);
    text = QString(reinterpret_cast<const QChar*>(bytes.constData()), *length);
    // The code units are little-endian in the record.
    for (QChar& unit : text)
        unit = QChar(qFromLittleEndian(unit.unicode()));
    return true;
}

bool ReadNarrow(ByteArchive& archive, qint64 length, QString& text)
{
    QByteArray bytes;
    if (!archive.ReadBytes(length, bytes))
        return Fail(text);
    // A byte the code page leaves undefined becomes U+FFFD.
    text = platform::DecodeCodePage(bytes, platform::kAnsiCodePage).value_or(QString::fromLatin1(bytes));
    return true;
}

} // namespace

void WriteArchiveString(ByteArchive& archive, const QString& text)
{
    archive.WriteUInt8(longerLength8);
    archive.WriteUInt16(unicodeTag);
    WriteLength(archive, text.size());
    for (const QChar unit : text)
        archive.WriteUInt16(unit.unicode());
}

bool ReadArchiveString(ByteArchive& archive, QString& text)
{
    uint8_t first = 0;
    if (!archive.ReadUInt8(first))
        return Fail(text);
    if (first < longerLength8)
        return ReadNarrow(archive, first, text);
    uint16_t second = 0;
    if (!archive.ReadUInt16(second))
        return Fail(text);
    // The tag has to be tested before ReadWideLength, which rejects it. Any other value belongs to
    // a narrow length: FF and then 300 means 300 bytes.
    if (second == unicodeTag)
        return ReadUnicode(archive, text);
    const std::optional<qint64> length = ReadWideLength(archive, second);
    if (!length)
        return Fail(text);
    return ReadNarrow(archive, *length, text);
}
