#pragma once

#include "xml/XmlDocument.h"

#include <optional>
#include <string>

namespace platform {

// Reads a document's text in UTF-8, as it is handed to the parser, and finds
// the first start tag with more than XmlDocument::kAttributeLimit
// attributes, the first attribute value longer than
// XmlDocument::kValueLengthLimit bytes as written, or the first run of
// markup (a tag, whitespace and values included, a comment, an instruction,
// an end tag) longer than XmlDocument::kMarkupLengthLimit bytes, or the
// first CDATA section longer than XmlDocument::kValueLengthLimit.
// libxml2 reports a start tag only once it has read it whole, holding it in
// memory, and compares each attribute with all before it: such an element
// would cost time growing with the square of its attributes, and memory
// with its length (a zip of spaces inside a tag is a thousandth of it),
// before any check on the parser's side could see it. Here it is found
// while its bytes go by, in one pass.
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
    // The limit broken: its kind (TooManyAttributes, AttributeTooLong or
    // MarkupTooLong), the line it was found on (where the markup starts),
    // and the element's or attribute's name (none for markup other than a
    // start tag).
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
    void lookAtStretch(const char* data, qsizetype length);
    // Whether the run of markup open up to at (a count of bytes from the
    // text's start) keeps its limit; a breach where it does not.
    bool checkMarkupLength(qsizetype at);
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
    qsizetype m_looked = 0;        // the bytes of the text before the stretch looked at
    bool m_inMarkup = false;       // a `<` began a run of markup not yet measured whole
    qsizetype m_markupStart = 0;   // where it began, counted as m_looked
    int m_markupLine = 1;
    enum class MarkupKind { StartTag, CData, Other } m_markupKind = MarkupKind::Other;
    std::optional<Breach> m_breach;
};

} // namespace platform
