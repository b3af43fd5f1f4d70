#pragma once

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace platform {

// A document turned into text while it is made, for documents too large to
// stand whole in memory (libxml2 takes some hundred bytes an element).
// Elements are made as in any XmlDocument; the children made so far of a
// child of the root are turned into text and freed by flushChildren(), so a
// long list holds one entry at a time. takeBytes() gives exactly the text
// XmlDocument::toBytes() would give for the whole document. The elements
// are counted as they are turned into text: once the document holds more
// than its limit, flushChildren() answers false and its maker stops.
class XmlStreamedDocument {
public:
    // A document holding a root element of that name; elementLimit 0 sets
    // no limit.
    XmlStreamedDocument(const QString& rootName, qsizetype elementLimit);
    ~XmlStreamedDocument();
    XmlStreamedDocument(XmlStreamedDocument&& other) noexcept;
    XmlStreamedDocument& operator=(XmlStreamedDocument&& other) noexcept;

    XmlElement root() const { return m_document.root(); }

    // Turns the children made so far of the element, a child of the root,
    // into text kept for it, and frees them. False once more elements than
    // the limit have been turned into text.
    bool flushChildren(const XmlElement& section);

    // The elements of the document, those turned into text and those
    // held, the root included.
    qsizetype elementCount() const;

    // The whole document as text (see XmlDocument::toBytes). The text
    // flushed is handed over piece by piece as the whole is put together, so
    // that it is not held twice: asked once, when the document is done.
    QByteArray takeBytes();

private:
    class NodeWriter;
    // A section's children's text so far, in pieces of about a megabyte:
    // one growing text would hold up to twice its size while it grows.
    struct Flushed {
        const void* node; // the section
        std::vector<QByteArray> pieces;
        qsizetype size = 0;
    };

    // The text flushed for a section; null (or a new one) for one never
    // flushed.
    Flushed* flushedText(const void* node);
    Flushed& flushedTextOf(const void* node);

    XmlDocument m_document;
    std::unique_ptr<NodeWriter> m_writer;
    qsizetype m_elementLimit = 0;
    qsizetype m_flushedElements = 0;
    std::vector<Flushed> m_flushed;
};

} // namespace platform
