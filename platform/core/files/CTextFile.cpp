/*
 * Reads and writes text a line or string at a time, as UTF-16 little-endian or in a code page,
 * over one QIODevice that Open picks and Close releases. A file created anew only for writing,
 * unless opened with shareDenyNone, is collected in memory and handed whole to WriteFileAtomically
 * by Close; other opens work on the file itself. Reading takes its encoding from the byte order
 * mark Open found, writing from the modeUnicode flag. Fail keeps the reason of a failure and gives
 * the false that callers pass on.
 */
#include "files/CTextFile.h"

#include "files/AtomicWrite.h"
#include "files/CodePageText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <utility>

namespace {

const QByteArray kByteOrderMark = QByteArrayLiteral("\xFF\xFE");

constexpr uint32_t kShareMask = 0x0070;

bool StartsWithByteOrderMark(const QString& path)
{
    // A file that cannot be opened counts as having no mark; the real open that follows then
    // reports the reason. The probe closes on return, so that open starts at position 0.
    QFile probe(path);
    return probe.open(QIODevice::ReadOnly) && probe.read(2) == kByteOrderMark;
}

bool WantsByteOrderTest(uint32_t flags)
{
    return (flags & CTextFile::typeText) && !(flags & (CTextFile::modeCreate | CTextFile::modeWrite));
}

// Created anew and only written: such a file goes through a temporary name.
bool WritesAtomically(uint32_t flags)
{
    // The share modes are compared as one field under the mask. shareDenyNone keeps the file in
    // place, where others can read each text once flushed; a buffer would show them nothing before
    // Close.
    return (flags & CTextFile::modeWrite) && (flags & CTextFile::modeCreate) &&
           !(flags & (CTextFile::modeNoTruncate | CTextFile::modeReadWrite)) &&
           (flags & kShareMask) != CTextFile::shareDenyNone;
}

QIODevice::OpenMode InPlaceMode(uint32_t flags)
{
    const bool create = flags & CTextFile::modeCreate;
    const bool truncate = create && !(flags & CTextFile::modeNoTruncate);
    QIODevice::OpenMode mode = QIODevice::ReadOnly;
    if (flags & CTextFile::modeReadWrite)
        mode = QIODevice::ReadWrite;
    else if (flags & CTextFile::modeWrite) // write-only would truncate; keeping the content needs read too
        mode = truncate ? QIODevice::WriteOnly : QIODevice::ReadWrite;
    if (truncate)
        mode |= QIODevice::Truncate;
    // Qt creates a missing file when it opens one for writing, so without ExistingOnly an open
    // lacking modeCreate could leave a new empty file instead of failing.
    if (!create)
        mode |= QIODevice::ExistingOnly;
    return mode;
}

// A line loses "\r\n", or else a lone trailing "\r" or "\n".
void StripLineEnd(QString& line)
{
    if (line.endsWith(u"\r\n"))
        line.chop(2);
    else if (line.endsWith(u'\r') || line.endsWith(u'\n'))
        line.chop(1);
}

QByteArray LittleEndianUnits(const QString& text)
{
    // Two bytes for each UTF-16 unit, low byte first on any machine: "A" becomes 41 00. A
    // character outside the basic plane is two units, so four bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<char16_t>(text[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

} // namespace

CTextFile::CTextFile() = default;

CTextFile::~CTextFile()
{
    Close();
}

bool CTextFile::Open(const QString& fileName, uint32_t flags)
{
    if (IsOpen())
        return Fail(QStringLiteral("a file is open already"));
    m_errorText.clear();
    m_pendingBytes.clear();
    m_bUnicode = false;
    if (WantsByteOrderTest(flags) && StartsWithByteOrderMark(fileName)) {
        m_bUnicode = true;
        flags = (flags & ~typeText) | typeBinary;
    }
    m_nOpenFlags = flags;
    m_file = OpenDevice(fileName, flags);
    return m_file != nullptr;
}

std::unique_ptr<QIODevice> CTextFile::OpenDevice(const QString& path, uint32_t flags)
{
    m_atomicTarget.clear();
    if (WritesAtomically(flags)) {
        // Collected here and written by Close in one atomic write; a missing
        // folder fails now, as the open of the file itself would.
        if (!QFileInfo(path).absoluteDir().exists()) {
            Fail(QStringLiteral("the folder of %1 does not exist").arg(path));
            return nullptr;
        }
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::WriteOnly);
        m_atomicTarget = path;
        return buffer;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(InPlaceMode(flags))) {
        Fail(file->errorString());
        return nullptr;
    }
    return file;
}

bool CTextFile::IsOpen() const
{
    return m_file != nullptr;
}

bool CTextFile::Close()
{
    if (!m_file)
        return false;
    bool closed = true;
    QString error;
    // Buffered content first reaches the disk here, so a full disk shows in this result and not in
    // WriteString. The destructor drops the result.
    if (auto* buffer = qobject_cast<QBuffer*>(m_file.get())) {
        closed = platform::WriteFileAtomically(m_atomicTarget, buffer->data(), &error);
    } else if (!static_cast<QFile*>(m_file.get())->flush()) {
        closed = false;
        error = m_file->errorString();
    }
    if (!closed)
        Fail(error);
    // The device goes even after a failure, so a second Close returns false and cannot retry.
    m_file.reset();
    m_atomicTarget.clear();
    m_pendingBytes.clear();
    return closed;
}

bool CTextFile::ReadString(QString& line)
{
    line.clear();
    if (!m_file || !m_file->isReadable())
        return Fail(QStringLiteral("the file is not open for reading"));
    const bool read = m_bUnicode ? ReadUnicodeLine(line) : ReadAnsiPiece(line);
    if (read)
        StripLineEnd(line);
    return read;
}

bool CTextFile::ReadUnicodeLine(QString& line)
{
    // At the start the mark's two bytes are skipped; a file holding nothing more then returns
    // false. A single byte left at the end is no full unit and is dropped.
    if (m_file->pos() == 0 && m_file->read(2).size() < 2)
        return false;
    bool any = false;
    char unit[2];
    while (m_file->read(unit, 2) == 2) {
        any = true;
        const char16_t c = qFromLittleEndian<char16_t>(unit);
        line.append(QChar(c));
        if (c == u'\n')
            break;
    }
    return any;
}

bool CTextFile::ReadAnsiPiece(QString& line)
{
    QByteArray bytes = std::exchange(m_pendingBytes, QByteArray());
    char buffer[kMaxAnsiPiece + 1];
    // readLine keeps one byte of its limit for the closing zero, so held and new bytes together
    // never exceed kMaxAnsiPiece: with 1 byte held, at most kMaxAnsiPiece - 1 are read. A longer
    // line comes back over several ReadString calls.
    const qint64 count = m_file->readLine(buffer, qint64{sizeof(buffer)} - bytes.size());
    if (count > 0)
        bytes.append(buffer, count);
    if (bytes.isEmpty())
        return false;
    // A piece cut by its length may end inside a character: what is
    // incomplete waits for the next piece.
    const bool cut = bytes.size() == kMaxAnsiPiece && !bytes.endsWith('\n');
    const std::optional<QString> text = platform::DecodeCodePage(bytes, CodePage(), cut ? &m_pendingBytes : nullptr);
    if (!text)
        return Fail(QStringLiteral("code page %1 is not known").arg(CodePage()));
    line = *text;
    return true;
}

bool CTextFile::WriteString(const QString& text)
{
    if (!m_file || !m_file->isWritable())
        return Fail(QStringLiteral("the file is not open for writing"));
    QByteArray bytes;
    if (m_nOpenFlags & modeUnicode) {
        // Only a write at position 0 gets the mark; later texts follow without one.
        if (m_file->pos() == 0)
            bytes = kByteOrderMark;
        bytes += LittleEndianUnits(text);
    } else {
        const std::optional<QByteArray> encoded = platform::EncodeCodePage(text, CodePage());
        if (!encoded)
            return Fail(QStringLiteral("code page %1 is not known").arg(CodePage()));
        bytes = *encoded;
    }
    // A file written in place (a log) gets each text at once, so that a
    // reader or a crash sees every line written so far.
    auto* inPlace = qobject_cast<QFile*>(m_file.get());
    if (m_file->write(bytes) != bytes.size() || (inPlace && !inPlace->flush()))
        return Fail(m_file->errorString());
    return true;
}

int CTextFile::CodePage() const
{
    return m_nCodePage == -1 ? platform::kAnsiCodePage : m_nCodePage;
}

bool CTextFile::Fail(const QString& reason)
{
    m_errorText = reason;
    return false;
}
