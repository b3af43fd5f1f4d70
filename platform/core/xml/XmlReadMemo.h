#pragma once

#include "xml/XmlNameTable.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// What the readers of a read-only tree ask again and again, kept for the
// next ask: the id of each name they ask with, and where each attribute of
// the element they read last lies. A reader asks for some forty attributes
// of an element, one name at a time, and a file holds thousands of such
// elements: hashing each name and walking the element's attributes for
// each cost more than reading the values.
//
// The tree never changes while it is read; like the tree, the memo is used
// by one thread at a time.
class XmlReadMemo {
public:
    // The name's id in the table, kNone when no node has it. A name asked
    // with the same string again costs a comparison of its characters with
    // those remembered.
    uint32_t nameId(const XmlNameTable& names, const QString& name);

    // The index of the attribute of that name id among those of the
    // element (of `count` attributes from `first`), -1 when it has none;
    // `nameOf(i)` gives the i-th attribute's name id, kNone for one that is
    // not found by its name. The element read last is indexed once.
    template <typename NameOf>
    int64_t attributeIndex(uint32_t element, uint64_t first, uint32_t count, uint32_t id, NameOf nameOf)
    {
        if (count <= kScannedAttributes) {
            for (uint64_t i = first; i < first + count; ++i)
                if (nameOf(i) == id)
                    return int64_t(i);
            return -1;
        }
        if (element != m_indexed) {
            m_indexed = element;
            for (uint64_t i = first; i < first + count; ++i)
                remember(nameOf(i), element, i);
        }
        return id < m_elementOf.size() && m_elementOf[id] == element ? int64_t(m_attributeAt[id]) : -1;
    }

    // The tree gave the element read last another attribute.
    void forgetIndexedElement() { m_indexed = XmlNameTable::kNone; }

private:
    // An element with no more attributes is searched as it stands.
    static constexpr uint32_t kScannedAttributes = 8;
    static constexpr int kRememberedNameBits = 10;
    static constexpr size_t kRememberedNames = size_t(1) << kRememberedNameBits;

    // Longer names are looked up each time.
    static constexpr qsizetype kLongestRemembered = 32;

    // A name asked with, by where its characters lay and what they were:
    // a string at that place may since hold another name.
    struct RememberedName {
        const QChar* characters = nullptr;
        qsizetype length = -1;
        uint32_t id = XmlNameTable::kNone;
        // Unknown while the table held so many names.
        qsizetype namesKnown = 0;
        QChar units[kLongestRemembered] = {};
    };

    void remember(uint32_t id, uint32_t element, uint64_t attribute);

    std::array<RememberedName, kRememberedNames> m_names;
    // By name id: the element indexed with an attribute of that name, and
    // where the attribute lies. Entries of an element indexed earlier stay
    // true, since the tree does not change.
    std::vector<uint32_t> m_elementOf;
    std::vector<uint64_t> m_attributeAt;
    uint32_t m_indexed = XmlNameTable::kNone;
};

} // namespace platform
