#pragma once

#include "files/SpilledText.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A document written out as text while it is made, for documents too large
// to stand whole in memory (libxml2 takes some hundred bytes an element).
// Elements are made as in any XmlDocument; flushChildren() turns the
// children made so far of a child of the root (a section) into text and
// frees them, so a long list holds one entry at a time. With finish(), the
// text the sink has received is exactly what XmlDocument::toBytes() gives
// for the whole document.
//
// The first section flushed is written straight to the sink, after the
// declaration, the root's start tag and the sections before it, which must
// be complete by then. A section after it that is flushed meanwhile is set
// aside in an unnamed file of the spill folder (SpilledText) and written
// once the sections before it are; a section before it cannot be flushed
// any more (flushChildren answers false).
//
// The elements are counted as they are flushed: once the document holds
// more than its limit, flushChildren() answers false and its maker stops.
// A document without a sink is counted only: what is flushed is freed
// without being turned into text, and the values set on its elements are
// dropped (XmlElement::keepsValues), so that the same maker tells how many
// elements its document would hold at the cost of its elements alone.
class XmlStreamedDocument {
public:
    // Takes a piece of the text; false when it could not be written.
    using Sink = std::function<bool(QByteArrayView text)>;

    // A document holding a root element of that name; elementLimit 0 sets
    // no limit.
    XmlStreamedDocument(const QString& rootName, qsizetype elementLimit, Sink sink = {},
                        const QString& spillFolder = {});
    ~XmlStreamedDocument();
    XmlStreamedDocument(const XmlStreamedDocument&) = delete;
    XmlStreamedDocument& operator=(const XmlStreamedDocument&) = delete;

    XmlElement root() const { return m_document.root(); }

    // Turns the children made so far of the section, a child of the root,
    // into text and frees them. False once more elements than the limit
    // have been flushed, or once the text could not be written.
    bool flushChildren(const XmlElement& section);

    // The elements of the document, those flushed and those held, the
    // root included.
    qsizetype elementCount() const;

    // Writes the rest of the document, once it is done: false when the text
    // could not be written.
    bool finish();

private:
    class NodeWriter;
    struct SetAside {
        const void* node; // the section
        SpilledText text;
    };

    bool withinLimit() const;
    bool flushCounted(xmlNode* section);
    // The declaration, the root's start tag and the sections before the one
    // that begins to be written.
    void beginStreaming(xmlNode* section);
    void writeStartTag(xmlNode* section);
    void writeSetAside(xmlNode* section, SetAside& setAside);
    void out(QByteArrayView text);
    void writeHeld();
    SetAside* setAsideOf(const void* node);

    XmlDocument m_document;
    std::unique_ptr<NodeWriter> m_writer;
    qsizetype m_elementLimit = 0;
    qsizetype m_flushedElements = 0;
    Sink m_sink;
    QString m_spillFolder;
    xmlNode* m_streaming = nullptr; // the section written straight to the sink
    bool m_streamingOpen = false;   // its start tag written
    std::vector<SetAside> m_setAside;
    QByteArray m_held; // text not yet handed to the sink
    QByteArray m_entry;
    bool m_failed = false;
};

} // namespace platform
