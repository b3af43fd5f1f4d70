#include "xml/XmlDocument.h"

#include "files/AtomicWrite.h"

#include <QFile>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace platform {

namespace {

// No network, and neither XML_PARSE_NOENT nor XML_PARSE_DTDLOAD/DTDATTR/
// DTDVALID; a document type declaration stops the parse (RefuseDocumentType),
// so the parser never sees an entity declaration. Errors are collected below
// instead of going to stderr.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;

struct ErrorCollector {
    bool haveFatal = false;
    bool haveAny = false;
    bool refused = false; // stopped by a rule of ours, not by a parse error
    XmlError first;
    qsizetype elementLimit = 0;
    qsizetype elements = 0;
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

// Called at `<!DOCTYPE name ...` before an internal subset is parsed: the
// parse ends here, before a single declaration of the subset is read.
void RefuseDocumentType(void* parserContext, const xmlChar*, const xmlChar*, const xmlChar*)
{
    Refuse(parserContext, XmlError::Kind::DocumentType, QStringLiteral("document type declarations are not accepted"));
}

void CountElement(void* parserContext, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                  int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                  const xmlChar** attributes)
{
    ErrorCollector& collector = Collector(parserContext);
    if (collector.elementLimit > 0 && ++collector.elements > collector.elementLimit) {
        Refuse(parserContext, XmlError::Kind::TooManyElements,
               QStringLiteral("more than %1 elements").arg(collector.elementLimit));
        return;
    }
    xmlSAX2StartElementNs(parserContext, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                          defaultedCount, attributes);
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
}

xmlDoc* Parse(const QByteArray& bytes, const QString& baseUrl, qsizetype elementLimit, XmlError& error)
{
    xmlInitParser();
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) {
        error = {0, QStringLiteral("out of memory"), XmlError::Kind::Unreadable};
        return nullptr;
    }
    ErrorCollector collector;
    collector.elementLimit = elementLimit;
    context->_private = &collector;
    context->sax->serror = &CollectError;
    context->sax->internalSubset = &RefuseDocumentType;
    context->sax->startElementNs = &CountElement;
    const QByteArray url = baseUrl.toUtf8();
    xmlDoc* document = xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()),
                                          url.isEmpty() ? nullptr : url.constData(), nullptr,
                                          kParseOptions);
    const bool wellFormed = context->wellFormed != 0 && !collector.refused;
    xmlFreeParserCtxt(context);
    if (document && wellFormed)
        return document;
    xmlFreeDoc(document);
    error = collector.haveAny ? collector.first : XmlError{0, QStringLiteral("not an XML document")};
    return nullptr;
}

} // namespace

XmlDocument::XmlDocument() = default;

XmlDocument::~XmlDocument()
{
    reset(nullptr);
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept
    : m_doc(other.release())
    , m_error(std::move(other.m_error))
{
}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    if (this != &other) {
        reset(other.release());
        m_error = std::move(other.m_error);
    }
    return *this;
}

XmlDocument XmlDocument::create(const QString& rootName)
{
    xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    document->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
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

bool XmlDocument::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reset(nullptr);
        m_error = {0, file.errorString(), XmlError::Kind::Unreadable};
        return false;
    }
    return loadFromBytes(file.readAll(), path);
}

bool XmlDocument::loadFromBytes(const QByteArray& bytes, const QString& baseUrl)
{
    m_error = {};
    reset(Parse(bytes, baseUrl, m_elementLimit, m_error));
    return m_doc != nullptr;
}

XmlElement XmlDocument::root() const
{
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
    qsizetype count = 0;
    xmlNode* const top = m_doc ? xmlDocGetRootElement(m_doc) : nullptr;
    // Depth first without recursion: a deep document needs no deep stack.
    for (xmlNode* node = top; node;) {
        ++count;
        if (xmlNode* child = xmlFirstElementChild(node)) {
            node = child;
            continue;
        }
        while (node != top && !xmlNextElementSibling(node))
            node = node->parent;
        node = node == top ? nullptr : xmlNextElementSibling(node);
    }
    return count;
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

void XmlDocument::reset(xmlDoc* document)
{
    if (m_doc)
        xmlFreeDoc(m_doc);
    m_doc = document;
}

} // namespace platform
