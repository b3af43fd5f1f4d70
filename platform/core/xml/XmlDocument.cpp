#include "xml/XmlDocument.h"

#include "files/AtomicWrite.h"
#include "files/RegularFile.h"
#include "xml/XmlCompactTree.h"
#include "xml/XmlElementCount.h"
#include "xml/XmlMarkupGuard.h"
#include "xml/XmlTranscoder.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace platform {

namespace {

// No network, and neither XML_PARSE_NOENT nor XML_PARSE_DTDLOAD/DTDATTR/
// DTDVALID; a document type declaration stops the parse (RefuseDocumentType),
// so the parser never sees an entity declaration. Errors are collected below
// instead of going to stderr. XML_PARSE_HUGE turns off libxml2's own limits
// of depth and length, which it reports as unrelated errors (an attribute
// too long as one not finished); the same limits are checked below, before
// libxml2 would meet them, and refused with their own kinds.
// The text reaches the parser in UTF-8 whatever its encoding (XmlTranscoder):
// XML_PARSE_IGNORE_ENC keeps the parser from converting it once more after
// the declaration. XML_PARSE_NODICT keeps values and texts out of the
// parser's table of names: it then holds the names alone, which the name
// limit counts, and a document of many short values does not fill it.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES
                              | XML_PARSE_HUGE | XML_PARSE_IGNORE_ENC | XML_PARSE_NODICT;

struct ErrorCollector {
    bool haveFatal = false;
    bool haveAny = false;
    bool refused = false; // stopped by a rule of ours, not by a parse error
    XmlError first;
    qsizetype elementLimit = 0;
    qsizetype elements = 0;
    // The names counted (setElementCountLimit), each as the parser's table
    // holds it once the text starts, so an element's name is found by its
    // address.
    struct CountedName {
        QByteArray name;
        qsizetype limit;
        const xmlChar* held = nullptr;
        qsizetype count = 0;
    };
    std::vector<CountedName> counted;
    int depth = 0;
    // The names in the parser's table before the text's first: its own
    // (`xml`, `xmlns`, the XML namespace), there once the options are.
    int namesBefore = 0;
    // The bytes of text since the last tag.
    qsizetype textRun = 0;
    // Where a read-only load keeps the document; null for libxml2's tree.
    XmlCompactTree* tree = nullptr;
};

ErrorCollector& Collector(void* parserContext)
{
    return *static_cast<ErrorCollector*>(static_cast<xmlParserCtxt*>(parserContext)->_private);
}

void Refuse(void* parserContext, XmlError::Kind kind, const QString& reason)
{
    auto* context = static_cast<xmlParserCtxt*>(parserContext);
    ErrorCollector& collector = Collector(parserContext);
    collector.refused = true;
    collector.first = {context->input ? context->input->line : 0, reason, kind};
    collector.haveAny = collector.haveFatal = true;
    xmlStopParser(context);
}

const char* Text(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// Called at `<!DOCTYPE name ...` before an internal subset is parsed: the
// parse ends here, before a single declaration of the subset is read.
void RefuseDocumentType(void* parserContext, const xmlChar*, const xmlChar*, const xmlChar*)
{
    Refuse(parserContext, XmlError::Kind::DocumentType, QStringLiteral("document type declarations are not accepted"));
}

// Before the text's first name: what the table holds now is the parser's own.
void StartDocument(void* parserContext)
{
    ErrorCollector& collector = Collector(parserContext);
    xmlDict* const names = static_cast<xmlParserCtxt*>(parserContext)->dict;
    for (ErrorCollector::CountedName& counted : collector.counted)
        counted.held = xmlDictLookup(names, reinterpret_cast<const xmlChar*>(counted.name.constData()), -1);
    collector.namesBefore = xmlDictSize(names);
    xmlSAX2StartDocument(parserContext);
}

// Whether the parser's table holds at most kNameLimit names of the text; a
// refusal naming the element or instruction where it holds more.
bool NamesWithinLimit(void* parserContext, const xmlChar* name)
{
    const int names = xmlDictSize(static_cast<xmlParserCtxt*>(parserContext)->dict);
    if (names - Collector(parserContext).namesBefore <= XmlDocument::kNameLimit)
        return true;
    Refuse(parserContext, XmlError::Kind::TooManyNames, QString::fromUtf8(Text(name)));
    return false;
}

// The first limit the element breaks, as a refusal; true when it breaks none.
bool WithinLimits(void* parserContext, const xmlChar* name)
{
    ErrorCollector& collector = Collector(parserContext);
    if (collector.elementLimit > 0 && ++collector.elements > collector.elementLimit) {
        Refuse(parserContext, XmlError::Kind::TooManyElements,
               QStringLiteral("more than %1 elements").arg(collector.elementLimit));
        return false;
    }
    for (ErrorCollector::CountedName& counted : collector.counted) {
        if (name == counted.held && ++counted.count > counted.limit) {
            Refuse(parserContext, XmlError::Kind::TooManyNamed, QString::fromUtf8(counted.name));
            return false;
        }
    }
    if (++collector.depth > XmlDocument::kDepthLimit) {
        Refuse(parserContext, XmlError::Kind::TooDeep,
               QStringLiteral("elements nested deeper than %1").arg(XmlDocument::kDepthLimit));
        return false;
    }
    // The start tag's names are in the table by now: at most the limit on
    // attributes beyond it.
    if (!NamesWithinLimit(parserContext, name))
        return false;
    // Attributes were checked as their bytes went by (XmlMarkupGuard).
    collector.textRun = 0;
    return true;
}

void StartElement(void* parserContext, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                  int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                  const xmlChar** attributes)
{
    if (!WithinLimits(parserContext, localName))
        return;
    ErrorCollector& collector = Collector(parserContext);
    if (!collector.tree) {
        xmlSAX2StartElementNs(parserContext, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                              defaultedCount, attributes);
        return;
    }
    const xmlParserInput* const input = static_cast<xmlParserCtxt*>(parserContext)->input;
    collector.tree->openElement(Text(localName), input ? input->line : 0);
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar* const* attribute = attributes + 5 * i;
        collector.tree->addAttribute(Text(attribute[0]), attribute[1] || attribute[2], Text(attribute[3]),
                                     attribute[4] - attribute[3]);
    }
}

void EndElement(void* parserContext, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri)
{
    ErrorCollector& collector = Collector(parserContext);
    --collector.depth;
    collector.textRun = 0;
    if (collector.tree)
        collector.tree->closeElement();
    else
        xmlSAX2EndElementNs(parserContext, localName, prefix, uri);
}

// Text and CDATA sections; the limit holds for what lies between two tags.
bool TextWithinLimit(void* parserContext, int length)
{
    ErrorCollector& collector = Collector(parserContext);
    collector.textRun += length;
    if (collector.textRun <= XmlDocument::kValueLengthLimit)
        return true;
    // The parser's name of the element it is in.
    const xmlChar* element = static_cast<xmlParserCtxt*>(parserContext)->name;
    Refuse(parserContext, XmlError::Kind::TextTooLong, element ? QString::fromUtf8(Text(element)) : QString());
    return false;
}

void Characters(void* parserContext, const xmlChar* text, int length)
{
    if (!TextWithinLimit(parserContext, length))
        return;
    if (XmlCompactTree* tree = Collector(parserContext).tree)
        tree->appendText(Text(text), length);
    else
        xmlSAX2Characters(parserContext, text, length);
}

void CDataBlock(void* parserContext, const xmlChar* text, int length)
{
    if (!TextWithinLimit(parserContext, length))
        return;
    if (XmlCompactTree* tree = Collector(parserContext).tree)
        tree->appendText(Text(text), length);
    else
        xmlSAX2CDataBlock(parserContext, text, length);
}

// An instruction's target is a name too: a text of nothing but instructions
// must not fill the table unchecked either.
void ProcessingInstruction(void* parserContext, const xmlChar* target, const xmlChar* data)
{
    if (NamesWithinLimit(parserContext, target) && !Collector(parserContext).tree)
        xmlSAX2ProcessingInstruction(parserContext, target, data);
}

// The first fatal error tells why the parse stopped; later ones follow from it.
void CollectError(void* userData, xmlErrorPtr error)
{
    ErrorCollector* collector = &Collector(userData);
    const bool fatal = error->level == XML_ERR_FATAL;
    if (collector->haveFatal || (collector->haveAny && !fatal))
        return;
    collector->first.line = error->line;
    collector->first.reason = QString::fromUtf8(error->message).trimmed();
    collector->first.code = error->code;
    collector->haveAny = true;
    collector->haveFatal = fatal;
    // After a fatal error libxml2 reads on without calling the handlers, so
    // a document type after an unsupported version is never refused and an
    // attribute's entities are expanded ten billion times: the parse ends.
    if (fatal)
        xmlStopParser(static_cast<xmlParserCtxt*>(userData));
}

void SetHandlers(xmlSAXHandler& sax, bool readOnly)
{
    sax.serror = &CollectError;
    sax.internalSubset = &RefuseDocumentType;
    sax.startDocument = &StartDocument;
    sax.startElementNs = &StartElement;
    sax.endElementNs = &EndElement;
    sax.characters = &Characters;
    sax.ignorableWhitespace = &Characters;
    sax.cdataBlock = &CDataBlock;
    sax.processingInstruction = &ProcessingInstruction;
    if (readOnly) {
        // Nothing goes into libxml2's document, which stays empty.
        sax.comment = nullptr;
        sax.reference = nullptr;
    }
}

struct ParseResult {
    xmlDoc* document = nullptr;
    std::unique_ptr<XmlCompactTree> tree;
};

// The text as the parser reads it, piece by piece: turned into UTF-8, and
// each piece looked at by the guard before the parser has it.
struct GuardedSource {
    QIODevice* device;
    ErrorCollector* collector;
    XmlTranscoder transcoder;
    XmlMarkupGuard guard;
    QByteArray ready; // UTF-8 the guard passed, not yet handed over
    qsizetype readyAt = 0;
    bool ended = false;
};

// The parser stops on the failed read; its own error about it is not the
// reason, so it is not kept.
int RefuseRead(GuardedSource& source, const XmlError& error)
{
    ErrorCollector& collector = *source.collector;
    collector.refused = true;
    collector.first = error;
    collector.haveAny = collector.haveFatal = true;
    return -1;
}

// The next piece of the text (none: its end) into source.ready as UTF-8,
// looked at by the guard; false on a refusal.
bool TakePiece(GuardedSource& source, const char* raw, qsizetype length, XmlError& error)
{
    source.ready.clear();
    source.readyAt = 0;
    source.ended = length == 0;
    const bool converted = source.ended ? source.transcoder.finish(source.ready)
                                        : source.transcoder.feed(raw, length, source.ready);
    // XML has no character U+0000: a NUL is a text in UTF-16 or UTF-32 that
    // neither a byte-order mark nor a declaration shows, read as bytes, or
    // damage. Refused where it stands, before the parser takes the text for
    // empty or a name of the guard's holds it.
    if (const char* nul = static_cast<const char*>(std::memchr(source.ready.constData(), 0, size_t(source.ready.size())))) {
        const int line = source.guard.line() + int(std::count(source.ready.constData(), nul, '\n'));
        error = {line, QStringLiteral("a NUL character"), XmlError::Kind::Malformed, XML_ERR_INVALID_CHAR};
        return false;
    }
    // What was converted before bytes the encoding does not have is looked
    // at too: the refusal tells the line they are on.
    if (const std::optional<XmlMarkupGuard::Breach> breach = source.guard.look(source.ready.constData(), source.ready.size())) {
        error = {breach->line, breach->name, breach->kind};
        return false;
    }
    if (!converted) {
        error = {source.guard.line(), source.transcoder.error(), XmlError::Kind::Malformed,
                 source.transcoder.errorCode()};
        return false;
    }
    return true;
}

// The next piece from the device; false on a refusal.
bool ReadMore(GuardedSource& source, XmlError& error)
{
    constexpr qint64 kPiece = 64 * 1024;
    char raw[kPiece];
    const qint64 read = source.device->read(raw, kPiece);
    if (read < 0) {
        error = {source.guard.line(), source.device->errorString(), XmlError::Kind::Unreadable};
        return false;
    }
    return TakePiece(source, raw, read, error);
}

// The whole text as UTF-8 into utf8; false on a refusal.
bool TakeWhole(GuardedSource& source, const QByteArray& bytes, QByteArray& utf8, XmlError& error)
{
    if (!TakePiece(source, bytes.constData(), bytes.size(), error))
        return false;
    utf8 = source.ready;
    if (!source.ended && !TakePiece(source, nullptr, 0, error))
        return false;
    utf8 += source.ready;
    return true;
}

int ReadGuarded(void* context, char* buffer, int length)
{
    auto& source = *static_cast<GuardedSource*>(context);
    while (source.readyAt == source.ready.size() && !source.ended) {
        XmlError error;
        if (!ReadMore(source, error))
            return RefuseRead(source, error);
    }
    const qsizetype given = std::min(qsizetype(length), source.ready.size() - source.readyAt);
    std::memcpy(buffer, source.ready.constData() + source.readyAt, size_t(given));
    source.readyAt += given;
    return int(given);
}

// Written back, a document keeps the encoding its declaration names, and
// one that names none stays without (the parser took its text as UTF-8).
void KeepDeclaredEncoding(xmlDoc& document, const QByteArray& declared)
{
    xmlFree(const_cast<xmlChar*>(document.encoding));
    document.encoding =
        declared.isEmpty() ? nullptr : xmlStrdup(reinterpret_cast<const xmlChar*>(declared.constData()));
}

// The text comes from the bytes, or else from the device, read piece by
// piece as the parse goes: a large file is never held whole (libxml2 would
// copy bytes in memory once more). Either is turned into UTF-8 and passes
// the guard before libxml2 has it, so a tag beyond the limits is refused
// before it is parsed; the parser is told the text is UTF-8, so that it
// reads it as the guard did.
ParseResult Parse(const QByteArray* bytes, QIODevice* device, const QString& baseUrl, qsizetype elementLimit,
                  const QList<std::pair<QByteArray, qsizetype>>& countLimits, bool readOnly, XmlError& error)
{
    ErrorCollector collector;
    for (const auto& [name, limit] : countLimits)
        collector.counted.push_back({name, limit});
    GuardedSource source{device, &collector, {}, {}, {}, 0, false};
    QByteArray utf8;
    if (bytes && !TakeWhole(source, *bytes, utf8, error))
        return {};
    xmlInitParser();
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) {
        error = {0, QStringLiteral("out of memory"), XmlError::Kind::Unreadable};
        return {};
    }
    ParseResult result;
    if (readOnly)
        result.tree = std::make_unique<XmlCompactTree>();
    collector.elementLimit = elementLimit;
    collector.tree = result.tree.get();
    context->_private = &collector;
    SetHandlers(*context->sax, readOnly);
    const QByteArray url = baseUrl.toUtf8();
    const char* const name = url.isEmpty() ? nullptr : url.constData();
    result.document = bytes ? xmlCtxtReadMemory(context, utf8.constData(), int(utf8.size()), name, "UTF-8",
                                                 kParseOptions)
                            : xmlCtxtReadIO(context, &ReadGuarded, nullptr, &source, name, "UTF-8", kParseOptions);
    const bool wellFormed = context->wellFormed != 0 && !collector.refused;
    xmlFreeParserCtxt(context);
    if (readOnly) {
        xmlFreeDoc(result.document);
        result.document = nullptr;
    }
    if (wellFormed && (result.document || (result.tree && result.tree->root() != XmlCompactTree::kNone))) {
        if (result.document)
            KeepDeclaredEncoding(*result.document, source.transcoder.declaredEncoding());
        return result;
    }
    xmlFreeDoc(result.document);
    error = collector.haveAny ? collector.first : XmlError{0, QStringLiteral("not an XML document")};
    return {};
}

} // namespace

XmlDocument::XmlDocument() = default;

XmlDocument::~XmlDocument()
{
    reset(nullptr);
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept
    : m_doc(other.release())
    , m_tree(std::move(other.m_tree))
    , m_error(std::move(other.m_error))
{
}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    if (this != &other) {
        xmlDoc* document = other.release();
        reset(document, std::move(other.m_tree));
        m_error = std::move(other.m_error);
    }
    return *this;
}

XmlDocument XmlDocument::create(const QString& rootName)
{
    xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    document->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
    // Element and attribute names are kept once in the document's dictionary
    // rather than copied for every node: a written project repeats a few
    // dozen names over every area.
    document->dict = xmlDictCreate();
    const QByteArray name = rootName.toUtf8();
    xmlDocSetRootElement(document, xmlNewDocNode(document, nullptr,
                                                 reinterpret_cast<const xmlChar*>(name.constData()),
                                                 nullptr));
    return adopt(document);
}

XmlDocument XmlDocument::adopt(xmlDoc* document)
{
    XmlDocument result;
    result.m_doc = document;
    return result;
}

void XmlDocument::setElementCountLimit(const QString& name, qsizetype limit)
{
    m_countLimits.append({name.toUtf8(), limit});
}

bool XmlDocument::load(const QString& path)
{
    // Only a regular file: a named pipe or a device in a received folder
    // would block or never end the read.
    QFile file;
    int systemError = 0;
    if (const FileKind kind = OpenRegularFile(path, file, &systemError); kind != FileKind::Regular) {
        reset(nullptr);
        m_error = {0, QStringLiteral("not a regular file that can be read"), XmlError::Kind::Unreadable, 0, kind,
                   systemError};
        return false;
    }
    return parse(nullptr, &file, path);
}

bool XmlDocument::loadFromBytes(const QByteArray& bytes, const QString& baseUrl)
{
    return parse(&bytes, nullptr, baseUrl);
}

bool XmlDocument::parse(const QByteArray* bytes, QIODevice* device, const QString& baseUrl)
{
    m_error = {};
    ParseResult parsed = Parse(bytes, device, baseUrl, m_elementLimit, m_countLimits, m_readOnly, m_error);
    reset(parsed.document, std::move(parsed.tree));
    return !isNull();
}

XmlElement XmlDocument::root() const
{
    if (m_tree)
        return XmlElement(m_tree.get(), m_tree->root());
    return XmlElement(m_doc ? xmlDocGetRootElement(m_doc) : nullptr);
}

QList<XmlElement> XmlDocument::elements(const QString& name) const
{
    const XmlElement top = root();
    QList<XmlElement> result;
    if (top && top.name() == name)
        result.append(top);
    result.append(top.descendants(name));
    return result;
}

qsizetype XmlDocument::elementCount() const
{
    if (m_tree)
        return m_tree->elementCount();
    return ElementsOfTree(m_doc ? xmlDocGetRootElement(m_doc) : nullptr);
}

QByteArray XmlDocument::toBytes() const
{
    if (!m_doc)
        return {};
    xmlChar* text = nullptr;
    int size = 0;
    // A null encoding means the one the document declares, else UTF-8.
    xmlDocDumpMemoryEnc(m_doc, &text, &size, nullptr);
    const QByteArray result(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    return result;
}

bool XmlDocument::save(const QString& path) const
{
    if (!m_doc)
        return false;
    const QByteArray bytes = toBytes();
    return !bytes.isEmpty() && WriteFileAtomically(path, bytes);
}

xmlDoc* XmlDocument::release()
{
    xmlDoc* document = m_doc;
    m_doc = nullptr;
    return document;
}

void XmlDocument::reset(xmlDoc* document, std::unique_ptr<XmlCompactTree> tree)
{
    if (m_doc)
        xmlFreeDoc(m_doc);
    m_doc = document;
    m_tree = std::move(tree);
}

} // namespace platform
