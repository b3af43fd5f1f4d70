#pragma once
// The snap geometry of a 3D object or an object constructor that a client
// builds: a bounding box, a reference point and lists of snap points, edges
// and areas with their flags and classes. The library hands it to the host
// as one record without reading it.
#include "DispatchObject.h"

#include <cstdint>
#include <vector>

namespace dmconn {

#pragma pack(push, 1)
struct SnapPointEntry {
    float point[3];
    int32_t flags;
    float direction1[3];
    float direction2[3];
    int32_t snapClassIsA, snapClassSnapsOn, snapClassPrefered;
};
static_assert(sizeof(SnapPointEntry) == 52);

struct SnapEdgeEntry {
    float p1[3];
    float p2[3];
    int32_t flags;
    float direction[3];
    int32_t snapClassIsA, snapClassSnapsOn, snapClassPrefered;
};
static_assert(sizeof(SnapEdgeEntry) == 52);

struct SnapAreaEntry {
    float corners[4][3];
    int32_t flags, snapClassIsA, snapClassSnapsOn, snapClassPrefered;
};
static_assert(sizeof(SnapAreaEntry) == 64);

// What the host receives: the counts, the object's own entries (none for an
// empty list), the bounding box and the reference point.
struct SnapRecord {
    int32_t pointCount;
    int32_t edgeCount;
    int32_t areaCount;
    const SnapPointEntry* points;
    const SnapEdgeEntry* edges;
    const SnapAreaEntry* areas;
    float boundingBox[6];  // xMin, yMin, zMin, xMax, yMax, zMax
    float referencePoint[3];
    uint8_t zero[8];
};
#pragma pack(pop)

class CSnapObject final : public platform::DispatchObject {
public:
    // A list that grows to twice its capacity (10 at first) and keeps its
    // memory when cleared.
    template<class Entry>
    struct Entries {
        std::vector<Entry> storage;  // its size is the capacity
        int32_t count = 0;
        Entry& Append();
        int32_t Capacity() const { return int32_t(storage.size()); }
    };

    CSnapObject();

    // The record for the host; its entries stay valid until the next add,
    // Clear or the object's release.
    void GetSnapData(SnapRecord* destination) const;
    const Entries<SnapPointEntry>& Points() const { return m_points; }

private:
    static const platform::DispatchInterface& Members();

    SnapRecord m_record{};
    Entries<SnapPointEntry> m_points;
    Entries<SnapEdgeEntry> m_edges;
    Entries<SnapAreaEntry> m_areas;
};

template<class Entry>
Entry& CSnapObject::Entries<Entry>::Append()
{
    if (count == Capacity())
        storage.resize(std::max<std::size_t>(storage.empty() ? 10 : storage.size() * 2, std::size_t(count) + 1));
    Entry& entry = storage[std::size_t(count++)];
    entry = Entry{};
    return entry;
}

} // namespace dmconn
