#include "xml/XmlStreamedDocument.h"

#include "xml/XmlElementCount.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <utility>

namespace platform {
namespace {

// The size of a piece of flushed text.
constexpr qsizetype kPieceSize = 1 << 20;

// The node's children unlinked from it for as long as this lives, so that
// the node is written as an empty element: its start tag and attributes
// alone.
class ChildrenSetAside
{
public:
    explicit ChildrenSetAside(xmlNode* node) : m_node(node), m_first(node->children), m_last(node->last)
    {
        node->children = nullptr;
        node->last = nullptr;
    }
    ~ChildrenSetAside()
    {
        m_node->children = m_first;
        m_node->last = m_last;
    }
    ChildrenSetAside(const ChildrenSetAside&) = delete;
    ChildrenSetAside& operator=(const ChildrenSetAside&) = delete;

private:
    xmlNode* m_node;
    xmlNode* m_first;
    xmlNode* m_last;
};

// An empty element's text without its closing "/>" and what follows it: the
// start tag left open.
QByteArray OpenStartTag(QByteArray emptyElement)
{
    emptyElement.truncate(emptyElement.lastIndexOf("/>"));
    return emptyElement + '>';
}

QByteArray EndTag(const xmlNode* node)
{
    QByteArray tag("</");
    if (node->ns && node->ns->prefix)
        tag += reinterpret_cast<const char*>(node->ns->prefix) + QByteArray(":");
    return tag + reinterpret_cast<const char*>(node->name) + '>';
}

} // namespace

// Writes nodes as libxml2 writes them inside their document: the same
// serializer, in the document's encoding, without reformatting.
class XmlStreamedDocument::NodeWriter
{
public:
    explicit NodeWriter(xmlDoc* document)
        : m_buffer(xmlBufferCreate()),
          m_save(xmlSaveToBuffer(m_buffer, reinterpret_cast<const char*>(document->encoding), XML_SAVE_AS_XML))
    {
    }
    ~NodeWriter()
    {
        if (m_save)
            xmlSaveClose(m_save);
        xmlBufferFree(m_buffer);
    }
    NodeWriter(const NodeWriter&) = delete;
    NodeWriter& operator=(const NodeWriter&) = delete;

    // Appends the node's text to out.
    void Append(xmlNode* node, QByteArray& out)
    {
        xmlSaveTree(m_save, node);
        xmlSaveFlush(m_save);
        out.append(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)), xmlBufferLength(m_buffer));
        xmlBufferEmpty(m_buffer);
    }

private:
    xmlBuffer* m_buffer;
    xmlSaveCtxt* m_save;
};

XmlStreamedDocument::XmlStreamedDocument(const QString& rootName, qsizetype elementLimit)
    : m_document(XmlDocument::create(rootName)), m_writer(std::make_unique<NodeWriter>(m_document.handle())),
      m_elementLimit(elementLimit)
{
}

XmlStreamedDocument::~XmlStreamedDocument() = default;
XmlStreamedDocument::XmlStreamedDocument(XmlStreamedDocument&& other) noexcept = default;
XmlStreamedDocument& XmlStreamedDocument::operator=(XmlStreamedDocument&& other) noexcept = default;

bool XmlStreamedDocument::flushChildren(const XmlElement& section)
{
    xmlNode* const node = section.node();
    if (!node)
        return m_elementLimit <= 0 || elementCount() <= m_elementLimit;
    Flushed& flushed = flushedTextOf(node);
    while (xmlNode* child = node->children) {
        if (child->type == XML_ELEMENT_NODE)
            m_flushedElements += ElementsOfTree(child);
        if (flushed.pieces.empty() || flushed.pieces.back().size() >= kPieceSize)
            flushed.pieces.emplace_back().reserve(kPieceSize + kPieceSize / 4);
        QByteArray& piece = flushed.pieces.back();
        const qsizetype before = piece.size();
        m_writer->Append(child, piece);
        flushed.size += piece.size() - before;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    return m_elementLimit <= 0 || m_flushedElements <= m_elementLimit;
}

qsizetype XmlStreamedDocument::elementCount() const
{
    return m_flushedElements + m_document.elementCount();
}

XmlStreamedDocument::Flushed& XmlStreamedDocument::flushedTextOf(const void* node)
{
    if (Flushed* known = flushedText(node))
        return *known;
    return m_flushed.emplace_back(Flushed{node, {}, 0});
}

XmlStreamedDocument::Flushed* XmlStreamedDocument::flushedText(const void* node)
{
    for (Flushed& flushed : m_flushed) {
        if (flushed.node == node)
            return &flushed;
    }
    return nullptr;
}

// The declaration and the root's attributes come from libxml2's own text of
// the document with the root emptied (the root is the document's only
// node); the root's children follow, each section with the text flushed for
// it before the children it still holds.
QByteArray XmlStreamedDocument::takeBytes()
{
    xmlNode* const root = m_document.root().node();
    if (!root)
        return m_document.toBytes();
    QByteArray head;
    {
        const ChildrenSetAside aside(root);
        head = m_document.toBytes();
    }
    if (!root->children)
        return head;
    qsizetype flushedSize = 0;
    for (const Flushed& flushed : m_flushed)
        flushedSize += flushed.size;
    QByteArray text = OpenStartTag(std::move(head));
    // The held sections are small beside what was flushed.
    text.reserve(text.size() + flushedSize + 64 * 1024);
    for (xmlNode* child = root->children; child; child = child->next) {
        Flushed* flushed = flushedText(child);
        if (!flushed || (flushed->size == 0 && !child->children)) {
            m_writer->Append(child, text);
            continue;
        }
        {
            const ChildrenSetAside aside(child);
            QByteArray start;
            m_writer->Append(child, start);
            text += OpenStartTag(std::move(start));
        }
        for (QByteArray& piece : flushed->pieces)
            text += std::exchange(piece, QByteArray());
        flushed->pieces.clear();
        flushed->size = 0;
        for (xmlNode* held = child->children; held; held = held->next)
            m_writer->Append(held, text);
        text += EndTag(child);
    }
    return text + EndTag(root) + '\n';
}

} // namespace platform
