#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "xml/XmlNameTable.h"
#include "xml/XmlReadMemo.h"
#include "xml/XmlTreeArray.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// A parsed document kept read-only in a compact form: one 32-byte record per
// element or run of text and one 16-byte record per attribute, with element
// and attribute names stored once and every value and text in one UTF-8
// pool. libxml2's tree spends about 250 bytes on each attribute alone (a
// node, a text node and its string), so a file of elements with twenty
// attributes took some 5 KB an element there and takes a tenth of that here.
//
// The records lie in document order, an element before everything inside
// it, so an element's descendants are the records up to the end of its
// subtree. Nodes are numbered from 0; kNone stands for no node.
class XmlCompactTree {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // ---- Building, from the parser's events in document order ----
    // A new element inside the open one (the first is the root), whose
    // start tag ends on that line.
    void openElement(const char* name, int line);
    // An attribute of the element opened last; a namespaced attribute is
    // listed but not found by its name, as in libxml2's tree.
    void addAttribute(const char* name, bool namespaced, const char* value, qsizetype length);
    void closeElement();
    // Character data inside the open element; consecutive runs join.
    void appendText(const char* text, qsizetype length);

    // ---- Reading ----
    uint32_t root() const { return m_nodes.isEmpty() ? kNone : 0; }
    qsizetype elementCount() const { return m_elementCount; }
    bool isElement(uint32_t node) const { return m_nodes[node].name != kTextName; }
    QString name(uint32_t element) const;
    uint32_t parent(uint32_t node) const { return m_nodes[node].parent; }
    uint32_t firstChild(uint32_t node) const;
    uint32_t nextSibling(uint32_t node) const { return m_nodes[node].nextSibling; }
    // One past the last node inside the element.
    uint32_t subtreeEnd(uint32_t node) const { return m_nodes[node].subtreeEnd; }

    // The id of an element name; kNone when no element has it.
    uint32_t elementNameId(const QString& name) const;
    uint32_t nameIdOf(uint32_t element) const { return m_nodes[element].name; }
    int line(uint32_t element) const { return int(m_nodes[element].line); }

    // The value of the element's attribute without a namespace; false when
    // the element has none of that name.
    bool findAttribute(uint32_t element, const QString& name, QString& value) const;
    // The same value as UTF-8 bytes in the tree's own pool, valid while the
    // tree lives: a reader that parses a number from it builds no string.
    bool findAttributeUtf8(uint32_t element, const QString& name, QByteArrayView& value) const;
    QList<std::pair<QString, QString>> attributes(uint32_t element) const;
    // The text of the element and everything inside it.
    QString text(uint32_t element) const;

private:
    static constexpr uint32_t kTextName = UINT32_MAX - 1;

    struct Node {
        uint32_t parent = kNone;
        uint32_t nextSibling = kNone;
        uint32_t subtreeEnd = 0;
        uint32_t name = kTextName; // an element's name id, kTextName for text
        uint64_t begin = 0;        // an element's first attribute, a text's pool offset
        uint32_t count = 0;        // an element's attributes, a text's bytes
        uint32_t line = 0;         // an element's, as the parser counts it
    };
    struct Attribute {
        uint64_t value = 0; // pool offset
        // A value is at most XmlDocument::kValueLengthLimit bytes.
        uint32_t length : 31 = 0;
        uint32_t namespaced : 1 = 0; // listed, but not found by its name
        uint32_t name = 0;
    };
    struct OpenElement {
        uint32_t node;
        uint32_t lastChild;
    };

    uint32_t appendNode(const Node& node);
    QString poolText(uint64_t offset, qsizetype length) const;

    // Grown in place where std::vector would copy: the peak while a large
    // file is read stays near the final size.
    XmlTreeArray<Node> m_nodes;
    XmlTreeArray<Attribute> m_attributes;
    XmlTreeArray<char> m_pool;
    // Element and attribute names alike.
    XmlNameTable m_names;
    // Kept while the readers ask, so it changes in their const calls.
    mutable XmlReadMemo m_memo;
    std::vector<OpenElement> m_open;
    qsizetype m_elementCount = 0;
};

} // namespace platform
