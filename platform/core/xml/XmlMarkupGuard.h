#pragma once

#include "xml/XmlDocument.h"

#include <optional>
#include <string>

namespace platform {

// Reads a document's text in UTF-8, as it is handed to the parser, and finds
// the first start tag with more than XmlDocument::kAttributeLimit
// attributes, or the first attribute value longer than
// XmlDocument::kValueLengthLimit bytes as written. libxml2 reports a start tag only once it has read it whole, and
// compares each attribute with all before it: such an element would cost
// time growing with the square of its attributes, and memory with its
// length, before any check on the parser's side could see it. Here it is
// found while its bytes go by, in one pass.
//
// The guard follows the markup only as far as it needs: text, tags, quoted
// values, comments, CDATA sections and processing instructions. Whatever
// else is not well-formed is the parser's to find; after a `<!` that opens
// neither a comment nor a CDATA section (a document type, which the parser
// refuses) the guard looks no further. A text in any other encoding is
// turned into UTF-8 first (XmlTranscoder): read as bytes, UTF-7 or EBCDIC
// would show no markup at all.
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
    // The line the text read so far ends on.
    int line() const { return m_line; }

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
    void step(char unit);
    void breach(XmlError::Kind kind, const std::string& name);

    State m_state = State::Text;
    int m_line = 1;
    int m_run = 0;                 // `-`, `]` or `?` seen just before, to find an end
    std::string m_bang;         // what follows `<!`, up to `[CDATA[`
    std::string m_element;      // the tag's name, cut short for messages
    std::string m_attribute;    // the last attribute name of the tag
    bool m_nameEnded = true;       // whitespace or a value came after the name
    qsizetype m_attributes = 0;
    qsizetype m_valueBytes = 0;
    char m_quote = 0;
    std::optional<Breach> m_breach;
};

} // namespace platform
