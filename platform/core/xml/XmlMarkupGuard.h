#pragma once

#include "xml/XmlDocument.h"

#include <QByteArray>

#include <optional>
#include <string>

namespace platform {

// Reads a document's text as it is handed to the parser and finds the first
// start tag with more than XmlDocument::kAttributeLimit attributes, or the
// first attribute value longer than XmlDocument::kValueLengthLimit bytes as
// written. libxml2 reports a start tag only once it has read it whole, and
// compares each attribute with all before it: such an element would cost
// time growing with the square of its attributes, and memory with its
// length, before any check on the parser's side could see it. Here it is
// found while its bytes go by, in one pass.
//
// The guard follows the markup only as far as it needs: text, tags, quoted
// values, comments, CDATA sections and processing instructions. Whatever
// else is not well-formed is the parser's to find; after a `<!` that opens
// neither a comment nor a CDATA section (a document type, which the parser
// refuses) the guard looks no further. UTF-16 is read by its code units
// (after a byte-order mark, or from how `<?` is written); anything else by
// bytes, which suits UTF-8 and the single-byte code pages.
class XmlMarkupGuard {
public:
    // The limit broken: its kind (TooManyAttributes or AttributeTooLong),
    // the line it was found on, and the element's or attribute's name.
    struct Breach {
        XmlError::Kind kind;
        int line;
        QString name;
    };

    // Looks at the next piece of the text. The breach, once one is found
    // (and for every later piece); nothing while the text keeps the limits.
    std::optional<Breach> look(const char* data, qsizetype length);

private:
    enum class State {
        Text,
        Open,        // after `<`
        Bang,        // after `<!`
        Comment,
        CData,
        Instruction, // `<?...?>`
        EndTag,
        TagName,
        InTag,
        Value,
        Done,        // a breach was found, or the markup is beyond following
    };
    enum class Units { Unknown, Bytes, Utf16LittleEndian, Utf16BigEndian };

    void decideUnits(const char* data, qsizetype length);
    void step(char16_t unit);
    void breach(XmlError::Kind kind, const std::u16string& name);
    QString nameText(const std::u16string& name) const;

    Units m_units = Units::Unknown;
    QByteArray m_head;             // the first bytes, until the units are known
    int m_pendingByte = -1;        // the first byte of a UTF-16 unit split between pieces
    State m_state = State::Text;
    int m_line = 1;
    int m_run = 0;                 // `-`, `]` or `?` seen just before, to find an end
    std::u16string m_bang;         // what follows `<!`, up to `[CDATA[`
    std::u16string m_element;      // the tag's name, cut short for messages
    std::u16string m_attribute;    // the last attribute name of the tag
    bool m_nameEnded = true;       // whitespace or a value came after the name
    qsizetype m_attributes = 0;
    qsizetype m_valueBytes = 0;
    char16_t m_quote = 0;
    std::optional<Breach> m_breach;
};

} // namespace platform
