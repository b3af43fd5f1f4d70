/*
 * Answers queries on, and makes changes to, one element held in either of two forms: a libxml2
 * node, or an index into a compact read-only tree. Queries that both forms support try the tree
 * first, then the node, and fall through to an empty result when both are null. The changing
 * members look at the node alone, which is why they do nothing on a compact element. Names and
 * values cross to libxml2 as UTF-8, and strings it allocates come back through one helper that
 * frees them. Searches share a document-order walk for nodes and an index scan for the tree.
 */
#include "xml/XmlElement.h"

#include "xml/XmlCompactTree.h"

#include <libxml/tree.h>

#include <limits>

namespace platform {

namespace {

// libxml2 speaks UTF-8; the buffer lives until the end of the full expression.
const xmlChar* Utf8(const QByteArray& bytes)
{
    return reinterpret_cast<const xmlChar*>(bytes.constData());
}

// A name in UTF-8 for libxml2, which copies it: a short ASCII name, as every
// element this system writes has, is made on the stack, not on the heap
// once per element.
class NameUtf8
{
public:
    // Names of up to 63 ASCII characters fit in m_short with their terminator. A longer name, or
    // one with a character from 0x80 up, leaves the loop early or skips it, and is converted whole
    // into m_long; what was already written to m_short is then ignored.
    explicit NameUtf8(const QString& name)
    {
        const qsizetype size = name.size();
        if (size < qsizetype(sizeof m_short)) {
            qsizetype i = 0;
            for (; i < size && name[i].unicode() < 0x80; ++i)
                m_short[i] = char(name[i].unicode());
            if (i == size) {
                m_short[size] = '\0';
                return;
            }
        }
        m_long = name.toUtf8();
        m_text = m_long.constData();
    }
    // m_text may point into this object's own m_short, so a member-wise copy would point into the
    // buffer of the source.
    NameUtf8(const NameUtf8&) = delete;
    NameUtf8& operator=(const NameUtf8&) = delete;

    const xmlChar* get() const { return reinterpret_cast<const xmlChar*>(m_text); }

private:
    char m_short[64];
    QByteArray m_long;
    const char* m_text = m_short;
};

// Takes a string that libxml2 allocated for the caller and frees it.
QString TakeString(xmlChar* text)
{
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}

// The type is tested before the name because libxml2 names its text nodes "text": a search for an
// element of that name would otherwise match them.
bool IsElementNamed(const xmlNode* node, const QByteArray& name)
{
    return node->type == XML_ELEMENT_NODE
           && (name.isEmpty() || xmlStrEqual(node->name, Utf8(name)));
}

xmlNode* FirstElementFrom(xmlNode* node, const QByteArray& name)
{
    for (; node; node = node->next) {
        if (IsElementNamed(node, name))
            return node;
    }
    return nullptr;
}

xmlAttr* FindAttribute(xmlNode* node, const QString& name)
{
    // The null namespace finds only attributes without one. libxml2 may also answer with a default
    // declared in a DTD, cast to xmlAttr, so callers check for XML_ATTRIBUTE_NODE before using the
    // result as an attribute.
    return node ? xmlHasNsProp(node, Utf8(name.toUtf8()), nullptr) : nullptr;
}

// The next node after `node` in document order, staying inside `top`.
xmlNode* NextInSubtree(xmlNode* node, const xmlNode* top)
{
    // Only elements are entered: the children of an entity reference node lead to the entity's
    // declaration, outside this subtree.
    if (node->type == XML_ELEMENT_NODE && node->children)
        return node->children;
    // Climbs until some ancestor has a next sibling, and stops at `top` before looking at its
    // siblings. In a(b(c), d) with b as top, c has no sibling, the climb reaches b and the walk
    // ends without visiting d.
    while (node != top) {
        if (node->next)
            return node->next;
        node = node->parent;
    }
    return nullptr;
}

// The names an element of a read-only document is compared with: any
// element for an empty name, none for a name no element has.
struct CompactNameFilter {
    // The name is looked up once here, so that each node costs a comparison of numbers, not of
    // strings.
    CompactNameFilter(const XmlCompactTree& tree, const QString& name)
        : any(name.isEmpty())
        , id(any ? XmlCompactTree::kNone : tree.elementNameId(name))
    {
    }
    bool matches(const XmlCompactTree& tree, uint32_t node) const
    {
        return tree.isElement(node) && (any || tree.nameIdOf(node) == id);
    }
    // Must stay declared before id, whose initialiser reads it.
    bool any;
    uint32_t id;
};

// The first matching node among `node` and its following siblings.
uint32_t CompactSiblingFrom(const XmlCompactTree& tree, uint32_t node, const CompactNameFilter& filter)
{
    while (node != XmlCompactTree::kNone && !filter.matches(tree, node))
        node = tree.nextSibling(node);
    return node;
}

} // namespace

XmlElement::XmlElement(xmlNode* node)
    : m_node(node)
{
}

// An index of kNone becomes a handle equal to a default-made one: operator== compares the index
// too, so it is set to 0. m_tree is initialised first, as the header declares it.
XmlElement::XmlElement(const XmlCompactTree* tree, uint32_t element)
    : m_tree(element == XmlCompactTree::kNone ? nullptr : tree)
    , m_element(m_tree ? element : 0)
{
}

QString XmlElement::name() const
{
    if (m_tree)
        return m_tree->name(m_element);
    return m_node ? QString::fromUtf8(reinterpret_cast<const char*>(m_node->name)) : QString();
}

int XmlElement::line() const
{
    if (m_tree)
        return m_tree->line(m_element);
    if (!m_node)
        return 0;
    // Exact past line 65535 too: the parser keeps big line numbers.
    const long line = xmlGetLineNo(m_node);
    // Failure (a value not above 0) and a line too large for int both become 0, the value for an
    // unknown line.
    return line > 0 && line <= std::numeric_limits<int>::max() ? static_cast<int>(line) : 0;
}

bool XmlElement::hasAttribute(const QString& name) const
{
    QString value;
    if (m_tree)
        return m_tree->findAttribute(m_element, name, value);
    const xmlAttr* attribute = FindAttribute(m_node, name);
    return attribute && attribute->type == XML_ATTRIBUTE_NODE;
}

QString XmlElement::attribute(const QString& name, const QString& defaultValue) const
{
    if (m_tree) {
        QString value;
        return m_tree->findAttribute(m_element, name, value) ? value : defaultValue;
    }
    xmlAttr* attribute = FindAttribute(m_node, name);
    if (!attribute || attribute->type != XML_ATTRIBUTE_NODE)
        return defaultValue;
    // An attribute that is present but empty gives an empty string, not defaultValue.
    return TakeString(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
}

QByteArrayView XmlElement::attributeUtf8(const QString& name, QByteArray& storage) const
{
    if (m_tree) {
        QByteArrayView value;
        m_tree->findAttributeUtf8(m_element, name, value);
        return value;
    }
    // The returned view points into `storage`, so a second call with the same storage ends the
    // view from the first.
    storage = attribute(name).toUtf8();
    return storage;
}

namespace {

// What a document that drops its values holds as its application data.
char valuesDropped;

} // namespace

bool XmlElement::keepsValues() const
{
    // The mark is the address of valuesDropped; its content is never read. An element of a compact
    // tree has no node and so answers true, although setting a value on it does nothing.
    return !m_node || !m_node->doc || m_node->doc->_private != &valuesDropped;
}

void XmlElement::DropValuesOf(xmlDoc* document)
{
    // This takes over the document's _private field, so nothing else may store its own data there.
    if (document)
        document->_private = &valuesDropped;
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    // xmlSetNsProp reuses an existing attribute node, which keeps its place.
    if (m_node && keepsValues())
        xmlSetNsProp(m_node, nullptr, Utf8(name.toUtf8()), Utf8(value.toUtf8()));
}

bool XmlElement::removeAttribute(const QString& name)
{
    xmlAttr* attribute = FindAttribute(m_node, name);
    return attribute && attribute->type == XML_ATTRIBUTE_NODE && xmlRemoveProp(attribute) == 0;
}

QList<std::pair<QString, QString>> XmlElement::attributes() const
{
    if (m_tree)
        return m_tree->attributes(m_element);
    QList<std::pair<QString, QString>> result;
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return result;
    for (xmlAttr* attribute = m_node->properties; attribute; attribute = attribute->next) {
        result.append({QString::fromUtf8(reinterpret_cast<const char*>(attribute->name)),
                       TakeString(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)))});
    }
    return result;
}

QString XmlElement::text() const
{
    if (m_tree)
        return m_tree->text(m_element);
    return m_node ? TakeString(xmlNodeGetContent(m_node)) : QString();
}

// Frees the old content, so handles on elements inside this one must not be used afterwards.
void XmlElement::setText(const QString& text)
{
    if (!m_node || !keepsValues())
        return;
    // A text node takes the characters literally; xmlNodeSetContent would read
    // "&...;" in them as entity references.
    xmlNodeSetContent(m_node, nullptr);
    xmlAddChild(m_node, xmlNewDocText(m_node->doc, Utf8(text.toUtf8())));
}

XmlElement XmlElement::parent() const
{
    if (m_tree)
        return XmlElement(m_tree, m_tree->parent(m_element));
    // The root's parent is the document node, not an element, so the root gives a null handle.
    if (!m_node || !m_node->parent || m_node->parent->type != XML_ELEMENT_NODE)
        return XmlElement();
    return XmlElement(m_node->parent);
}

XmlElement XmlElement::firstChild(const QString& name) const
{
    if (m_tree)
        return XmlElement(m_tree, CompactSiblingFrom(*m_tree, m_tree->firstChild(m_element), {*m_tree, name}));
    return XmlElement(m_node ? FirstElementFrom(m_node->children, name.toUtf8()) : nullptr);
}

XmlElement XmlElement::nextSibling(const QString& name) const
{
    if (m_tree)
        return XmlElement(m_tree, CompactSiblingFrom(*m_tree, m_tree->nextSibling(m_element), {*m_tree, name}));
    return XmlElement(m_node ? FirstElementFrom(m_node->next, name.toUtf8()) : nullptr);
}

QList<XmlElement> XmlElement::children(const QString& name) const
{
    QList<XmlElement> result;
    for (XmlElement child = firstChild(name); child; child = child.nextSibling(name))
        result.append(child);
    return result;
}

QList<XmlElement> XmlElement::descendants(const QString& name) const
{
    QList<XmlElement> result;
    if (m_tree) {
        const CompactNameFilter filter(*m_tree, name);
        // Nodes are numbered in document order, so a subtree is one unbroken range. For element 4
        // with a subtreeEnd of 9, nodes 5 to 8 are tested.
        for (uint32_t node = m_element + 1; node < m_tree->subtreeEnd(m_element); ++node) {
            if (filter.matches(*m_tree, node))
                result.append(XmlElement(m_tree, node));
        }
        return result;
    }
    if (!m_node)
        return result;
    const QByteArray wanted = name.toUtf8();
    // Starting from the element itself yields its first child, or null when it has none, so the
    // element is never in its own result.
    for (xmlNode* node = NextInSubtree(m_node, m_node); node; node = NextInSubtree(node, m_node)) {
        if (IsElementNamed(node, wanted))
            result.append(XmlElement(node));
    }
    return result;
}

XmlElement XmlElement::firstDescendant(const QString& name) const
{
    if (m_tree) {
        const CompactNameFilter filter(*m_tree, name);
        for (uint32_t node = m_element + 1; node < m_tree->subtreeEnd(m_element); ++node) {
            if (filter.matches(*m_tree, node))
                return XmlElement(m_tree, node);
        }
        return XmlElement();
    }
    if (!m_node)
        return XmlElement();
    const QByteArray wanted = name.toUtf8();
    for (xmlNode* node = NextInSubtree(m_node, m_node); node; node = NextInSubtree(node, m_node)) {
        if (IsElementNamed(node, wanted))
            return XmlElement(node);
    }
    return XmlElement();
}

XmlElement XmlElement::appendChild(const QString& name)
{
    if (!m_node)
        return XmlElement();
    xmlNode* child = xmlNewDocNode(m_node->doc, nullptr, NameUtf8(name).get(), nullptr);
    return XmlElement(xmlAddChild(m_node, child));
}

XmlElement XmlElement::appendCopyOf(const XmlElement& source)
{
    if (!m_node || !source.m_node)
        return XmlElement();
    // The 1 asks for a recursive copy, attributes included. It is complete before it is linked in,
    // so the source may even be this element or one of its ancestors.
    xmlNode* copy = xmlDocCopyNode(source.m_node, m_node->doc, 1);
    return copy ? XmlElement(xmlAddChild(m_node, copy)) : XmlElement();
}

void XmlElement::remove()
{
    if (!m_node)
        return;
    // xmlFreeNode does not unlink, so without this step the parent and siblings would keep
    // pointers to freed memory. Only this handle is cleared: other handles on the element or its
    // content dangle, and a loop that removes elements must fetch the next sibling first.
    xmlUnlinkNode(m_node);
    xmlFreeNode(m_node);
    m_node = nullptr;
}

} // namespace platform
