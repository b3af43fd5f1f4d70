#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

struct _xmlNode;
typedef struct _xmlNode xmlNode;
struct _xmlDoc;
typedef struct _xmlDoc xmlDoc;

namespace platform {

class XmlCompactTree;

// A borrowed handle on one element of an XmlDocument. It stays valid while the
// document lives and the element is not removed; a null handle answers every
// query with an empty result, so chains of look-ups need no checks in between.
// An element of a read-only document answers every query and ignores every
// change (the changing members do nothing and give a null handle).
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(xmlNode* node);
    XmlElement(const XmlCompactTree* tree, uint32_t element);

    bool isNull() const { return m_node == nullptr && m_tree == nullptr; }
    explicit operator bool() const { return !isNull(); }
    bool operator==(const XmlElement& other) const
    {
        return m_node == other.m_node && m_tree == other.m_tree && m_element == other.m_element;
    }

    // The element's name as written, without a namespace prefix.
    QString name() const;
    // The line of its file on which the element's start tag ends (its first
    // line for a tag on one line), for messages that send the user there; 0
    // when it is not known (an element made in memory).
    int line() const;

    bool hasAttribute(const QString& name) const;
    // The attribute's value; defaultValue when the element has no such attribute.
    QString attribute(const QString& name, const QString& defaultValue = {}) const;
    // The attribute's value as UTF-8, empty when there is none, for readers
    // that parse a number from it: a read-only document's own bytes, valid
    // while it lives; any other element's value is copied into `storage`.
    QByteArrayView attributeUtf8(const QString& name, QByteArray& storage) const;
    // False on an element of a document that only counts its elements (a
    // streamed document without a sink): values set on it are dropped, and a
    // maker need not format them.
    bool keepsValues() const;
    // Makes every element of the document drop the values set on it.
    static void DropValuesOf(xmlDoc* document);
    // Replaces the value of an existing attribute where it stands; a new
    // attribute goes after the last one.
    void setAttribute(const QString& name, const QString& value);
    // False when there was no such attribute.
    bool removeAttribute(const QString& name);
    // Name and value of every attribute, in the order of the file.
    QList<std::pair<QString, QString>> attributes() const;

    // The text of the element and everything inside it.
    QString text() const;
    // Replaces everything inside the element by one text.
    void setText(const QString& text);

    XmlElement parent() const;
    // Child elements only; an empty name matches every element.
    XmlElement firstChild(const QString& name = {}) const;
    XmlElement nextSibling(const QString& name = {}) const;
    QList<XmlElement> children(const QString& name = {}) const;
    // Every element below this one with that name, in document order; the
    // element itself is not included.
    QList<XmlElement> descendants(const QString& name) const;
    // The first of those, found without walking past it or naming the
    // elements passed over; a null handle when there is none.
    XmlElement firstDescendant(const QString& name) const;

    // A new last child element.
    XmlElement appendChild(const QString& name);
    // A deep copy of the element (of any document) as the new last child.
    XmlElement appendCopyOf(const XmlElement& source);
    // Unlinks and frees the element and its content; the handle becomes null.
    void remove();

    // The underlying libxml2 node, for code that talks to libxml2 or libxslt;
    // null for an element of a read-only document.
    xmlNode* node() const { return m_node; }

private:
    xmlNode* m_node = nullptr;
    const XmlCompactTree* m_tree = nullptr;
    uint32_t m_element = 0;
};

} // namespace platform
