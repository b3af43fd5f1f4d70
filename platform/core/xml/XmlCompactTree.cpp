/*
 * Builds the compact tree from parser events and reads it back by index. An element's attributes
 * must arrive before its children, because it keeps only the start and count of one unbroken run
 * of attribute records. m_open holds the path of elements still open and serves the building
 * alone. An element's subtree end is known once closeElement has run, and firstChild and text
 * depend on it.
 */
#include "xml/XmlCompactTree.h"

#include <cstring>

namespace platform {

namespace {

// Without entity substitution the parser hands an attribute value over with
// each ampersand, written "&amp;" or "&#38;", as "&#38;" (libxml2's tree
// decodes it again); every other reference is already replaced.
const QByteArray kEscapedAmpersand = QByteArrayLiteral("&#38;");

} // namespace

// Links the new record to its previous sibling through the open element's lastChild. With element
// 0 open and children 1 and 3, where 2 is a text inside 1, adding 3 sets the nextSibling of 1 to
// 3.
uint32_t XmlCompactTree::appendNode(const Node& node)
{
    const auto index = static_cast<uint32_t>(m_nodes.size());
    m_nodes.append(node);
    if (!m_open.empty()) {
        OpenElement& parent = m_open.back();
        if (parent.lastChild != kNone)
            m_nodes[parent.lastChild].nextSibling = index;
        parent.lastChild = index;
    }
    return index;
}

void XmlCompactTree::openElement(const char* name, int line)
{
    Node node;
    node.line = line > 0 ? uint32_t(line) : 0;
    node.parent = m_open.empty() ? kNone : m_open.back().node;
    node.name = m_names.intern(name);
    node.begin = static_cast<uint64_t>(m_attributes.size());
    // The record is appended before the element is pushed, so it is linked under its parent and
    // not under itself.
    m_open.push_back({appendNode(node), kNone});
    ++m_elementCount;
}

void XmlCompactTree::addAttribute(const char* name, bool namespaced, const char* value, qsizetype length)
{
    Attribute attribute;
    attribute.name = m_names.intern(name);
    attribute.namespaced = namespaced;
    attribute.value = static_cast<uint64_t>(m_pool.size());
    const QByteArrayView raw(value, length);
    // Values without an escaped ampersand go straight into the pool with no copy in between.
    if (raw.contains(kEscapedAmpersand)) {
        const QByteArray decoded = QByteArray(value, length).replace(kEscapedAmpersand, "&");
        m_pool.append(decoded.constData(), decoded.size());
    } else {
        m_pool.append(value, length);
    }
    // Measured by the pool's growth, so it is the decoded length: "a&#38;b" comes in as 7 bytes
    // and is kept as 3.
    attribute.length = static_cast<uint32_t>(m_pool.size() - qsizetype(attribute.value));
    m_attributes.append(attribute);
    ++m_nodes[m_open.back().node].count;
    // An index made of the element's attributes before this one would miss it.
    m_memo.forgetIndexedElement();
}

void XmlCompactTree::closeElement()
{
    // The descendants are all appended by now, so the next free index is one past the last of
    // them.
    m_nodes[m_open.back().node].subtreeEnd = static_cast<uint32_t>(m_nodes.size());
    m_open.pop_back();
}

void XmlCompactTree::appendText(const char* text, qsizetype length)
{
    // Whitespace outside the root has no element to belong to and is dropped.
    if (m_open.empty() || length == 0)
        return;
    const uint32_t last = m_open.back().lastChild;
    if (last != kNone && !isElement(last)) {
        // Nothing has gone into the pool since that text: it ends the pool.
        m_nodes[last].count += static_cast<uint32_t>(length);
    } else {
        Node node;
        node.parent = m_open.back().node;
        node.begin = static_cast<uint64_t>(m_pool.size());
        node.count = static_cast<uint32_t>(length);
        // One past the text's own index, as it is not appended yet: text number 5 gets 6, and
        // firstChild finds nothing inside it.
        node.subtreeEnd = static_cast<uint32_t>(m_nodes.size()) + 1;
        appendNode(node);
    }
    m_pool.append(text, length);
}

QString XmlCompactTree::poolText(uint64_t offset, qsizetype length) const
{
    return QString::fromUtf8(m_pool.constData() + offset, length);
}

QString XmlCompactTree::name(uint32_t element) const
{
    return QString::fromUtf8(m_names.name(m_nodes[element].name));
}

uint32_t XmlCompactTree::firstChild(uint32_t node) const
{
    // In document order a first child directly follows its parent. An element at 3 whose subtree
    // ends at 4 has none.
    return node + 1 < m_nodes[node].subtreeEnd ? node + 1 : kNone;
}

uint32_t XmlCompactTree::elementNameId(const QString& name) const
{
    return m_memo.nameId(m_names, name);
}

bool XmlCompactTree::findAttribute(uint32_t element, const QString& name, QString& value) const
{
    QByteArrayView bytes;
    if (!findAttributeUtf8(element, name, bytes))
        return false;
    value = QString::fromUtf8(bytes);
    return true;
}

bool XmlCompactTree::findAttributeUtf8(uint32_t element, const QString& name, QByteArrayView& value) const
{
    const uint32_t id = m_memo.nameId(m_names, name);
    // A name the document does not contain needs no search through the attributes.
    if (id == kNone)
        return false;
    const Node& node = m_nodes[element];
    const int64_t found = m_memo.attributeIndex(element, node.begin, node.count, id, [this](uint64_t i) {
        const Attribute& attribute = m_attributes[qsizetype(i)];
        // A namespaced attribute answers kNone, which cannot match since id was checked against it
        // above.
        return attribute.namespaced ? kNone : attribute.name;
    });
    if (found < 0)
        return false;
    const Attribute& attribute = m_attributes[qsizetype(found)];
    value = QByteArrayView(m_pool.constData() + attribute.value, qsizetype(attribute.length));
    return true;
}

QList<std::pair<QString, QString>> XmlCompactTree::attributes(uint32_t element) const
{
    QList<std::pair<QString, QString>> result;
    const Node& node = m_nodes[element];
    for (uint64_t i = node.begin; i < node.begin + node.count; ++i) {
        const Attribute& attribute = m_attributes[qsizetype(i)];
        // Namespaced attributes are listed here too, under the name they were added with.
        result.append({QString::fromUtf8(m_names.name(attribute.name)), poolText(attribute.value, attribute.length)});
    }
    return result;
}

QString XmlCompactTree::text(uint32_t element) const
{
    QByteArray bytes;
    // Walks the whole subtree without recursion, so for a<b>c</b>d inside the element the result
    // is "acd".
    for (uint32_t node = element + 1; node < m_nodes[element].subtreeEnd; ++node) {
        if (!isElement(node))
            bytes.append(m_pool.constData() + m_nodes[node].begin, qsizetype(m_nodes[node].count));
    }
    return QString::fromUtf8(bytes);
}

} // namespace platform
