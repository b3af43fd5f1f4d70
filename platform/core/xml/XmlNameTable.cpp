#include "xml/XmlNameTable.h"

#include <cstring>

namespace platform {

namespace {

constexpr size_t kFirstNameSlots = 64;

std::string_view NameView(QByteArrayView name) { return {name.data(), size_t(name.size())}; }

} // namespace

// Eight bytes a step.
uint64_t XmlNameTable::Hash(QByteArrayView name)
{
    const char* bytes = name.data();
    size_t left = size_t(name.size());
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ left;
    const auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    };
    for (; left >= sizeof(uint64_t); left -= sizeof(uint64_t), bytes += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        mix(word);
    }
    if (left > 0) {
        uint64_t word = 0;
        for (size_t i = 0; i < left; ++i)
            word |= uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
        mix(word);
    }
    return hash * 0x94D049BB133111EBull;
}

XmlNameTable::Probe XmlNameTable::probe(QByteArrayView name, uint64_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    // The high bits: the low ones of the last multiplication mix least.
    const size_t first = size_t(hash >> 32);
    for (int i = 0; i < kProbes; ++i) {
        const size_t index = (first + size_t(i)) & mask;
        const Slot& slot = m_slots[index];
        if (slot.id == kNone)
            return {kNone, qsizetype(index)};
        if (slot.hash == hash) {
            const QByteArray& known = m_names[slot.id];
            if (known.size() == name.size() && std::memcmp(known.constData(), name.data(), size_t(name.size())) == 0)
                return {slot.id, -1};
        }
    }
    return {};
}

uint32_t XmlNameTable::find(QByteArrayView name) const
{
    if (m_slots.empty())
        return kNone;
    const Probe found = probe(name, Hash(name));
    // A name in the tree found every one of its slots taken, and slots are
    // never freed: a free one means the name is nowhere.
    if (found.id != kNone || found.freeSlot >= 0 || m_overflow.empty())
        return found.id;
    const auto known = m_overflow.find(NameView(name));
    return known == m_overflow.end() ? kNone : known->second;
}

uint32_t XmlNameTable::intern(QByteArrayView name)
{
    if (const uint32_t known = find(name); known != kNone)
        return known;
    const auto id = static_cast<uint32_t>(m_names.size());
    m_names.emplace_back(name.data(), name.size());
    if (m_names.size() * 2 > m_slots.size())
        grow();
    else
        place(id, Hash(name));
    return id;
}

void XmlNameTable::place(uint32_t id, uint64_t hash)
{
    const QByteArray& name = m_names[id];
    const Probe free = probe(name, hash);
    if (free.freeSlot >= 0)
        m_slots[size_t(free.freeSlot)] = {hash, id};
    else
        m_overflow.emplace(NameView(name), id);
}

// Twice the slots, every name placed again: a name of the tree may now find
// a free slot.
void XmlNameTable::grow()
{
    m_slots.assign(m_slots.empty() ? kFirstNameSlots : m_slots.size() * 2, Slot{});
    m_overflow.clear();
    for (uint32_t id = 0; id < m_names.size(); ++id)
        place(id, Hash(m_names[id]));
}

} // namespace platform
