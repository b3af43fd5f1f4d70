#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace platform {

// The distinct names of one document, each with an id (0, 1, ... in the
// order they were first met), found again by their bytes.
//
// Every element and attribute of a document is looked up here, by the
// parser and again by the readers: a name costs one unseeded hash and at
// most kProbes slots of an open table. A seeded hash, as QHash's, costs some
// twenty times as much a name. An unseeded one can be made to collide by a
// file written for it, so a name that finds its slots taken goes to a
// sorted tree instead: however the names of a file were chosen, each costs
// a bounded number of slots and a search in a tree, and the whole file's
// names cost time linear in its size, near enough.
class XmlNameTable {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // The name's id, a new one when it is not yet known.
    uint32_t intern(QByteArrayView name);
    // The name's id; kNone when it is not known.
    uint32_t find(QByteArrayView name) const;
    const QByteArray& name(uint32_t id) const { return m_names[id]; }
    qsizetype size() const { return qsizetype(m_names.size()); }

    // The hash a name's slots are found by; its high half picks the first.
    // It has no seed: anyone can write names that share their slots.
    static uint64_t Hash(QByteArrayView name);

private:
    // Slots looked at for one name before it goes to the tree.
    static constexpr int kProbes = 8;

    struct Slot {
        uint64_t hash = 0;
        uint32_t id = kNone;
    };
    struct Probe {
        uint32_t id = kNone;       // the name's id, when found
        qsizetype freeSlot = -1;   // where it would go, when a slot is free
    };

    Probe probe(QByteArrayView name, uint64_t hash) const;
    void place(uint32_t id, uint64_t hash);
    void grow();

    std::vector<QByteArray> m_names; // the tree's keys view their bytes
    std::vector<Slot> m_slots;
    // Names whose slots were all taken, by their bytes.
    std::map<std::string_view, uint32_t> m_overflow;
};

} // namespace platform
