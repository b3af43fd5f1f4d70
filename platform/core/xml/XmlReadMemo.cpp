#include "xml/XmlReadMemo.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstring>

namespace platform {

namespace {

// The id of a name not remembered. Names asked for are short and ASCII:
// they are looked up from a copy on the stack.
uint32_t LookUp(const XmlNameTable& names, const QString& name)
{
    constexpr qsizetype kShortName = 64;
    char bytes[kShortName];
    const qsizetype length = name.size();
    if (length > kShortName)
        return names.find(name.toUtf8());
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = name[i].unicode();
        if (unit >= 0x80)
            return names.find(name.toUtf8());
        bytes[i] = static_cast<char>(unit);
    }
    return names.find(QByteArrayView(bytes, length));
}

} // namespace

uint32_t XmlReadMemo::nameId(const XmlNameTable& names, const QString& name)
{
    // Names a few bytes apart must not share a slot: the address is mixed
    // by a multiplication and its top bits pick the slot.
    const uint64_t address = reinterpret_cast<uintptr_t>(name.constData());
    RememberedName& slot = m_names[(address * 0x9E3779B97F4A7C15ull) >> (64 - kRememberedNameBits)];
    const qsizetype bytes = name.size() * qsizetype(sizeof(QChar));
    if (slot.characters == name.constData() && slot.length == name.size() &&
        std::memcmp(slot.units, name.constData(), size_t(bytes)) == 0 &&
        (slot.id != XmlNameTable::kNone || slot.namesKnown == names.size()))
        return slot.id;
    const uint32_t id = LookUp(names, name);
    // A name the document does not hold is remembered too: readers ask for
    // attributes that most elements leave out.
    if (name.size() <= kLongestRemembered) {
        slot.characters = name.constData();
        slot.length = name.size();
        slot.id = id;
        slot.namesKnown = names.size();
        std::memcpy(slot.units, name.constData(), size_t(bytes));
    }
    return id;
}

// The first attribute of a name is the one found, as a search finds it.
void XmlReadMemo::remember(uint32_t id, uint32_t element, uint64_t attribute)
{
    if (id == XmlNameTable::kNone)
        return;
    if (id >= m_elementOf.size()) {
        m_elementOf.resize(size_t(id) + 1, XmlNameTable::kNone);
        m_attributeAt.resize(size_t(id) + 1);
    }
    if (m_elementOf[id] == element)
        return;
    m_elementOf[id] = element;
    m_attributeAt[id] = attribute;
}

} // namespace platform
