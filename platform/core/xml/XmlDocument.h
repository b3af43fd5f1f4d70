#pragma once

#include "files/RegularFile.h"

#include "xml/XmlElement.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QIODevice;
struct _xmlDoc;
typedef struct _xmlDoc xmlDoc;

namespace platform {

// Why a document could not be read: the line the parser stopped at (0 when
// the file itself could not be read), the parser's reason and its kind.
struct XmlError {
    enum class Kind {
        Unreadable,      // the file could not be read
        Malformed,       // not well-formed XML
        DocumentType,    // a document type declaration, refused whatever it holds
        TooManyElements, // more elements than the document's element limit
        TooDeep,         // elements nested deeper than kDepthLimit
        AttributeTooLong, // an attribute value of more than kValueLengthLimit bytes; reason: its name
        TextTooLong,     // a text of more than kValueLengthLimit bytes; reason: its element's name
        TooManyAttributes, // an element with more than kAttributeLimit attributes; reason: its name
        TooManyNames,    // more than kNameLimit distinct names; reason: the element's name where it was found
        TooManyNamed,    // more elements of one name than setElementCountLimit allows; reason: the name
        MarkupTooLong,   // a tag (whitespace and values included), comment or instruction of
                         // more than kMarkupLengthLimit bytes; line: where it starts;
                         // reason: the element's name of a start tag, else empty
    };
    int line = 0;
    QString reason;
    Kind kind = Kind::Malformed;
    // The parser's error number (libxml2's xmlParserErrors) of a malformed
    // text, for a reason in the program's language (XmlParseFaultOf); 0
    // otherwise. A NUL in the text is XML_ERR_INVALID_CHAR.
    int code = 0;
    // Of a file that could not be read (Unreadable): what lies at its path
    // and the system's error number of its open (0 for a kind refused).
    FileKind fileKind = FileKind::Regular;
    int systemError = 0;
};

// An XML document held by libxml2.
//
// Files are parsed without network access and without any document type
// declaration: a text that declares one, with or without an internal subset,
// is refused where the declaration starts, so no entity of its own is ever
// declared, read or expanded (one small entity referenced many times would
// otherwise grow without bound) and nothing outside the document is read.
// Character references and the five predefined entities are read as usual;
// any other entity reference is an error. Attributes keep the
// order in which they were written, and whitespace is kept as it stands, so a
// document saved unchanged reads as it was written. A text in any encoding
// libxml2 knows (its own and iconv's) is read, turned into UTF-8 before the
// parser and the limits see it.
class XmlCompactTree;

class XmlDocument {
public:
    // What any load accepts: elements nested at most this deep, attribute
    // values (as written, entities not replaced) and runs of text between two
    // tags of at most this many bytes, in UTF-8. They are libxml2's own defaults,
    // checked here so that a refusal says which was broken; libxml2's own
    // checks stay off.
    static constexpr int kDepthLimit = 256;
    static constexpr qsizetype kValueLengthLimit = 10'000'000;
    // At most this many attributes on one element: far more than any file
    // of the programs holds. An element with more is refused while its
    // start tag is read, as is a value too long: libxml2 would read the
    // whole tag first, in time that grows with the square of its attributes.
    static constexpr qsizetype kAttributeLimit = 1'000;
    // At most this many bytes in one run of markup from its `<` to its `>`:
    // a start tag, whitespace and values included, an end tag, a comment or
    // a processing instruction (a CDATA section is text, at most
    // kValueLengthLimit bytes). libxml2 holds a start tag
    // whole in memory until its `>`, and with it any padding: a value at
    // its limit and a thousand attributes around it still fit.
    static constexpr qsizetype kMarkupLengthLimit = kValueLengthLimit + 1'000'000;
    // At most this many distinct names in one document: element and
    // attribute names, namespace prefixes and names together. A file of the
    // programs holds some hundred. libxml2 finds a name in a table that
    // stops growing at a few thousand entries, so that each name costs time
    // growing with the names before it: a file of n distinct names would
    // cost time growing with the square of n. Refused at the first element
    // beyond the limit, the work stays linear in the file.
    static constexpr qsizetype kNameLimit = 10'000;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // A new document holding only a root element of that name.
    static XmlDocument create(const QString& rootName);
    // Takes ownership of a document made by libxml2 or libxslt (a transform's
    // result); null gives an empty document.
    static XmlDocument adopt(xmlDoc* document);

    // The most elements a load accepts; a text with more is refused where
    // the first element too many starts, before the rest is parsed. 0 (the
    // default) sets no limit.
    void setElementLimit(qsizetype limit) { m_elementLimit = limit; }
    // The most elements of that name a load accepts, for a reader with a
    // limit of its own on them (a pattern's tiles): a text with more is
    // refused where the first one too many starts (TooManyNamed), before
    // the rest is parsed, not only once the reader has the whole tree.
    void setElementCountLimit(const QString& name, qsizetype limit);

    // Loads after this keep the document read-only in a compact form
    // (XmlCompactTree, about a tenth of libxml2's tree): every query answers
    // as usual, changes are ignored, and there is nothing to write
    // (toBytes() is empty, handle() null). Comments and processing
    // instructions are not kept.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Parse a file or bytes. On failure the document is empty and error()
    // tells the line and the reason. baseUrl names the document in messages
    // and is the base that relative references would be resolved against.
    bool load(const QString& path);
    bool loadFromBytes(const QByteArray& bytes, const QString& baseUrl = {});
    const XmlError& error() const { return m_error; }

    bool isNull() const { return m_doc == nullptr && m_tree == nullptr; }
    XmlElement root() const;
    // Every element of the document with that name, the root included, in
    // document order.
    QList<XmlElement> elements(const QString& name) const;

    // How many elements the document holds, the root included: what a load
    // with an element limit would count.
    qsizetype elementCount() const;

    // The document as text in the encoding its declaration names (UTF-8 when
    // it names none), exactly as held: no reformatting.
    QByteArray toBytes() const;
    // Writes toBytes() atomically (WriteFileAtomically): a failed save leaves
    // the old file as it was.
    bool save(const QString& path) const;

    // The libxml2 document, still owned by this object (for libxslt).
    xmlDoc* handle() const { return m_doc; }
    // Hands ownership of the libxml2 document to the caller.
    xmlDoc* release();

private:
    // From the bytes, or else from the device piece by piece.
    bool parse(const QByteArray* bytes, QIODevice* device, const QString& baseUrl);
    void reset(xmlDoc* document, std::unique_ptr<XmlCompactTree> tree = nullptr);

    xmlDoc* m_doc = nullptr;
    std::unique_ptr<XmlCompactTree> m_tree;
    XmlError m_error;
    qsizetype m_elementLimit = 0;
    QList<std::pair<QByteArray, qsizetype>> m_countLimits; // names in UTF-8
    bool m_readOnly = false;
};

} // namespace platform
