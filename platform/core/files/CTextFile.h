#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class QIODevice;

// The programs' line-oriented text file: CSV exports, logs. Written either as
// UTF-16 little-endian with a byte-order mark (modeUnicode) or in the ANSI
// code page (CP1250 here); read as UTF-16 when a file opened in text mode for
// reading starts with the mark, else in the ANSI code page. Lines go in and
// out as UTF-16 text in either case.
//
// A file that is created anew for writing only is collected in memory and
// written by Close (or the destructor) through WriteFileAtomically, so a
// failed export leaves the previous file; one opened with shareDenyNone (a log that
// others read while it grows), without truncation or for reading too is
// written in place. Share modes take no other effect here.
//
// Failure is a return value; GetErrorText gives the reason of the last one.
class CTextFile {
public:
    // Open flags: the values the callers and their files have always used.
    enum : uint32_t {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        modeUnicode = 0x20000, // write UTF-16LE with a byte-order mark
    };

    // Longest piece of an ANSI line that one ReadString returns, in bytes.
    static constexpr int kMaxAnsiPiece = 4095;

    CTextFile();
    virtual ~CTextFile(); // closes an open file, keeping what was written
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    // Opens fileName (its bytes as they are). In text mode for reading (neither
    // modeCreate nor modeWrite) the file counts as UTF-16 when its first two
    // bytes are FF FE; the open then switches to binary mode. False when the
    // file cannot be opened or one is open already.
    bool Open(const QString& fileName, uint32_t flags);

    // The next line without its line end ("\r\n", or a lone "\r" or "\n").
    // An ANSI line longer than kMaxAnsiPiece bytes comes in pieces, never cut
    // inside a character; bytes the code page does not define read as U+FFFD.
    // False at the end of the file or on a failure (line then empty).
    bool ReadString(QString& line);

    // Writes text exactly as given (the caller adds "\r\n"); the byte-order
    // mark goes first when a modeUnicode file is at its start. In ANSI a
    // character the code page lacks is written as "#".
    bool WriteString(const QString& text);

    // Closes the file; for a file written under a temporary name this is
    // where it replaces the target. False when that or a write before failed.
    bool Close();

    bool IsOpen() const;
    bool IsUnicode() const { return m_bUnicode; }
    uint32_t GetOpenFlags() const { return m_nOpenFlags; }

    // Code page of the ANSI text; -1 (the default) is the system's ANSI code
    // page, 65001 UTF-8.
    void SetCodePage(int codePage) { m_nCodePage = codePage; }

    QString GetErrorText() const { return m_errorText; }

private:
    std::unique_ptr<QIODevice> OpenDevice(const QString& path, uint32_t flags);
    bool ReadUnicodeLine(QString& line);
    bool ReadAnsiPiece(QString& line);
    int CodePage() const;
    bool Fail(const QString& reason);

    // A QFile, or a QBuffer that Close writes atomically to m_atomicTarget.
    std::unique_ptr<QIODevice> m_file;
    QString m_atomicTarget;
    QByteArray m_pendingBytes; // start of a character cut off the last ANSI piece
    QString m_errorText;
    bool m_bUnicode = false;
    uint32_t m_nOpenFlags = 0;
    int m_nCodePage = -1;
};

namespace platform {
using ::CTextFile;
}
