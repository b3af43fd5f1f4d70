/*
 * Writes a document to a sink piece by piece while it is still being built, freeing nodes once
 * their text is taken. The first section given to flushChildren becomes the streamed one: its
 * children go to m_held and on to the sink, while those of later siblings wait in a SetAside until
 * finish writes them in document order. Without a sink, children are only counted and freed. A
 * failed sink or spill sets m_failed, which makes flushChildren and finish return false. finish
 * must come last, since it closes the open tags.
 */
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
        // Without this the children would be lost to the tree: nothing else points to the first
        // and last of them from the node.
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
    // Searched from the end, since a line break may follow: `<r a="1"/>` and a newline become `<r
    // a="1">`.
    emptyElement.truncate(emptyElement.lastIndexOf("/>"));
    return emptyElement + '>';
}

QByteArray EndTag(const xmlNode* node)
{
    // The prefix must match the one in the start tag: prefix `p` and name `item` give `</p:item>`.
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
        // Closing flushes into the buffer, so the buffer is freed after it.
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
        // The save context holds output back; unflushed, the buffer would lack some or all of the
        // node's text.
        xmlSaveFlush(m_save);
        out.append(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)), xmlBufferLength(m_buffer));
        xmlBufferEmpty(m_buffer);
    }

private:
    xmlBuffer* m_buffer;
    xmlSaveCtxt* m_save;
};

XmlStreamedDocument::XmlStreamedDocument(const QString& rootName, qsizetype elementLimit, Sink sink,
                                         const QString& spillFolder)
    : m_document(XmlDocument::create(rootName)), m_writer(std::make_unique<NodeWriter>(m_document.handle())),
      m_elementLimit(elementLimit), m_sink(std::move(sink)), m_spillFolder(spillFolder)
{
    // A quarter more than a piece, so that the text that tips m_held over kPieceSize seldom makes
    // it reallocate.
    if (m_sink)
        m_held.reserve(kPieceSize + kPieceSize / 4);
    else
        XmlElement::DropValuesOf(m_document.handle());
}

// Defined here, where NodeWriter is complete, as the unique_ptr to it needs.
XmlStreamedDocument::~XmlStreamedDocument() = default;

bool XmlStreamedDocument::withinLimit() const
{
    // A limit of 0 or less means none. Only flushed elements are compared: with a limit of 100,
    // the 100th passes and the 101st does not.
    return m_elementLimit <= 0 || m_flushedElements <= m_elementLimit;
}

qsizetype XmlStreamedDocument::elementCount() const
{
    return m_flushedElements + m_document.elementCount();
}

bool XmlStreamedDocument::flushCounted(xmlNode* section)
{
    while (xmlNode* child = section->children) {
        if (child->type == XML_ELEMENT_NODE)
            m_flushedElements += ElementsOfTree(child);
        // Unlinking moves section->children on to the next child, which is what ends the loop;
        // xmlFreeNode alone would leave the section pointing at freed memory.
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    return withinLimit();
}

bool XmlStreamedDocument::flushChildren(const XmlElement& section)
{
    xmlNode* const node = section.node();
    if (!node || m_failed)
        return !m_failed && (m_elementLimit <= 0 || elementCount() <= m_elementLimit);
    if (!m_sink)
        return flushCounted(node);
    if (!m_streaming)
        beginStreaming(node);
    SetAside* setAside = nullptr;
    if (node != m_streaming) {
        // A section before the one streamed is already written.
        bool after = false;
        // Only siblings after the streamed section are accepted; for any other node the call
        // returns false and leaves its children in place.
        for (const xmlNode* next = m_streaming->next; next && !after; next = next->next)
            after = next == node;
        if (!after)
            return false;
        setAside = setAsideOf(node);
        if (!setAside)
            setAside = &m_setAside.emplace_back(SetAside{node, SpilledText(m_spillFolder)});
    }
    while (xmlNode* child = node->children) {
        if (child->type == XML_ELEMENT_NODE)
            m_flushedElements += ElementsOfTree(child);
        if (setAside) {
            m_entry.resize(0);
            m_writer->Append(child, m_entry);
            // After a failure nothing more is spilled, but the loop still frees the children.
            m_failed = m_failed || !setAside->text.append(m_entry);
        } else {
            // Asked before each child, but only the first one gets the tag written.
            writeStartTag(node);
            m_writer->Append(child, m_held);
            if (m_held.size() >= kPieceSize)
                writeHeld();
        }
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    return !m_failed && withinLimit();
}

// The section must be a child of the root, as the loop below runs until it meets it. Siblings
// before it are written whole here, so later changes to them do not reach the output.
void XmlStreamedDocument::beginStreaming(xmlNode* section)
{
    xmlNode* const root = m_document.root().node();
    QByteArray head;
    {
        // In a scope of its own: the root needs its children back before the loop below walks
        // them.
        const ChildrenSetAside aside(root);
        head = m_document.toBytes();
    }
    out(OpenStartTag(std::move(head)));
    for (xmlNode* before = root->children; before != section; before = before->next)
        m_writer->Append(before, m_held);
    m_streaming = section;
}

// A section's start tag, before its first child: one that never gets a
// child is written whole, as an empty element.
void XmlStreamedDocument::writeStartTag(xmlNode* section)
{
    // Only the streamed section is remembered as open; the others get their tag once, from
    // writeSetAside. Attributes set after the tag is written are not in the output.
    if (section == m_streaming && m_streamingOpen)
        return;
    const ChildrenSetAside aside(section);
    QByteArray start;
    m_writer->Append(section, start);
    out(OpenStartTag(std::move(start)));
    m_streamingOpen = m_streamingOpen || section == m_streaming;
}

void XmlStreamedDocument::writeSetAside(xmlNode* section, SetAside& setAside)
{
    writeStartTag(section);
    if (!setAside.text.readBack([this](QByteArrayView piece) {
            out(piece);
            return !m_failed;
        }))
        m_failed = true;
    // Children added since the last flush are still in the tree; they follow the spilled ones to
    // keep document order.
    for (xmlNode* held = section->children; held; held = held->next)
        m_writer->Append(held, m_held);
    out(EndTag(section));
}

bool XmlStreamedDocument::finish()
{
    if (!m_sink || m_failed)
        return !m_failed;
    xmlNode* const root = m_document.root().node();
    // No section was ever streamed, so the document is still whole and is written in one go.
    if (!m_streaming) {
        out(m_document.toBytes());
        writeHeld();
        return !m_failed;
    }
    // The section may be open with no children left, or have children that were never flushed;
    // both need an end tag. With neither, it is written as an empty element.
    if (m_streamingOpen || m_streaming->children) {
        writeStartTag(m_streaming);
        for (xmlNode* held = m_streaming->children; held; held = held->next)
            m_writer->Append(held, m_held);
        out(EndTag(m_streaming));
    } else {
        m_writer->Append(m_streaming, m_held);
    }
    for (xmlNode* after = m_streaming->next; after; after = after->next) {
        SetAside* setAside = setAsideOf(after);
        // A flush of a section without children leaves an empty SetAside; such a section is
        // written as an empty element.
        if (setAside && (setAside->text.size() > 0 || after->children))
            writeSetAside(after, *setAside);
        else
            m_writer->Append(after, m_held);
    }
    // The root's start tag was written by beginStreaming, so its end tag is added by hand.
    out(EndTag(root) + '\n');
    writeHeld();
    return !m_failed;
}

void XmlStreamedDocument::out(QByteArrayView text)
{
    m_held.append(text);
    // kPieceSize is a threshold, not a maximum: one large child can make a longer piece.
    if (m_held.size() >= kPieceSize)
        writeHeld();
}

void XmlStreamedDocument::writeHeld()
{
    if (!m_failed && !m_held.isEmpty())
        m_failed = !m_sink(m_held);
    // Emptied after a failure too, so unwritable text does not pile up; resize(0) keeps the
    // reserved memory for the next piece.
    m_held.resize(0);
}

XmlStreamedDocument::SetAside* XmlStreamedDocument::setAsideOf(const void* node)
{
    for (SetAside& setAside : m_setAside) {
        if (setAside.node == node)
            return &setAside;
    }
    return nullptr;
}

} // namespace platform
