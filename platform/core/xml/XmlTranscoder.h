#pragma once

#include <QByteArray>
#include <QString>

struct _xmlCharEncodingHandler;

namespace platform {

// Turns a document's bytes into UTF-8, piece by piece, from the encoding it
// is written in: what its first bytes show (a byte-order mark, or how `<?`
// is written in UTF-16, UCS-4 or EBCDIC) and, for the single-byte families,
// what its declaration names. The converters are libxml2's own (its built-in
// ones and iconv's), so every encoding the parser would accept is read, and
// the parser, the limits and the readers all see one text: a check made on
// the raw bytes would see no markup at all in UTF-7 or EBCDIC.
class XmlTranscoder {
public:
    XmlTranscoder() = default;
    ~XmlTranscoder();
    XmlTranscoder(const XmlTranscoder&) = delete;
    XmlTranscoder& operator=(const XmlTranscoder&) = delete;

    // Appends the UTF-8 of the next piece to out; bytes of a character split
    // between pieces wait for the next. false once the text cannot be read
    // (error() tells why).
    bool feed(const char* data, qsizetype length, QByteArray& out);
    // The end of the text: what still waits is converted; false when it
    // ends inside a character or the encoding cannot be read.
    bool finish(QByteArray& out);

    // The encoding the document declares (empty when none), for a document
    // written back in it.
    const QByteArray& declaredEncoding() const { return m_declared; }
    // Why the text could not be read, in libxml2's terms: the reason and
    // its error number (xmlParserErrors). The reason of an encoding no
    // converter reads (XML_ERR_UNSUPPORTED_ENCODING) is its name alone.
    const QString& error() const { return m_error; }
    int errorCode() const { return m_errorCode; }

private:
    bool start(QByteArray& out);
    bool convert(QByteArray& out);
    bool fail(int code, const QString& reason);

    enum class State { Head, Passing, Converting, Failed };
    State m_state = State::Head;
    QByteArray m_pending;    // the head, or bytes of a character not yet whole
    _xmlCharEncodingHandler* m_handler = nullptr;
    QByteArray m_declared;
    QString m_error;
    int m_errorCode = 0;
};

} // namespace platform
