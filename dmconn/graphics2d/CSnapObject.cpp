/*
 * Collects snap geometry from client calls and presents it to the host as one record. The bounding
 * box and reference point go straight into m_record, while points, edges and areas go into three
 * growing lists. GetSnapData joins the two by copying the record and adding the counts and
 * pointers to the lists. The host thus reads the object's own memory, which the next change may
 * move or overwrite.
 */
#include "CSnapObject.h"

#include "DomalTypeLibrary.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// The call's float arguments from first on, in order, into a field of a
// byte-packed record: at any address, so copied byte for byte.
void ReadFloats(const DispatchCall& call, std::size_t first, void* into, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const float value = call.arguments[first + i].AsR4();
        // The offset advances 4 bytes per float. A float pointer into a packed record might be
        // misaligned, which the byte copy avoids.
        std::memcpy(static_cast<char*>(into) + i * sizeof value, &value, sizeof value);
    }
}

void ReadClasses(const DispatchCall& call, std::size_t first, int32_t* isA, int32_t* snapsOn, int32_t* prefered)
{
    *isA = call.arguments[first].AsI4();
    *snapsOn = call.arguments[first + 1].AsI4();
    *prefered = call.arguments[first + 2].AsI4();
}

} // namespace

CSnapObject::CSnapObject() : DispatchObject(&Members()) {}

const DispatchInterface& CSnapObject::Members()
{
    using K = DispatchKind;
    // The handlers capture this helper by value, because the table is static and outlives the call
    // that builds it.
    const auto self = [](DispatchObject& object) -> CSnapObject& { return static_cast<CSnapObject&>(object); };
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ISnapObject"),
        {
            {"SetBoundingBox", K::Method,
             [self](DispatchObject& object, DispatchCall& call) {
                 ReadFloats(call, 0, self(object).m_record.boundingBox, 6);
                 return S_OK;
             }},
            {"SetReferencePoint", K::Method,
             [self](DispatchObject& object, DispatchCall& call) {
                 ReadFloats(call, 0, self(object).m_record.referencePoint, 3);
                 return S_OK;
             }},
            {"AddPoint", K::Method,
             [self](DispatchObject& object, DispatchCall& call) {
                 // The reference is good only until the next Append, which may move the storage.
                 // The entry arrives zeroed, even where a cleared one is reused.
                 SnapPointEntry& entry = self(object).m_points.Append();
                 ReadFloats(call, 0, entry.point, 3);
                 entry.flags = call.arguments[3].AsI4();
                 // Argument 3 holds the flags, so the directions start at 4 and 7 and the three
                 // classes at 10.
                 ReadFloats(call, 4, entry.direction1, 3);
                 ReadFloats(call, 7, entry.direction2, 3);
                 ReadClasses(call, 10, &entry.snapClassIsA, &entry.snapClassSnapsOn, &entry.snapClassPrefered);
                 return S_OK;
             }},
            {"AddEdge", K::Method,
             [self](DispatchObject& object, DispatchCall& call) {
                 SnapEdgeEntry& entry = self(object).m_edges.Append();
                 ReadFloats(call, 0, entry.p1, 3);
                 ReadFloats(call, 3, entry.p2, 3);
                 // The flags follow both end points here, at argument 6, and the single direction
                 // takes 7 to 9.
                 entry.flags = call.arguments[6].AsI4();
                 ReadFloats(call, 7, entry.direction, 3);
                 ReadClasses(call, 10, &entry.snapClassIsA, &entry.snapClassSnapsOn, &entry.snapClassPrefered);
                 return S_OK;
             }},
            {"AddArea", K::Method,
             [self](DispatchObject& object, DispatchCall& call) {
                 SnapAreaEntry& entry = self(object).m_areas.Append();
                 // The four corners lie one after another, so a single run of 12 floats fills
                 // them: corner 1 starts at argument 3 and corner 3 at argument 9.
                 ReadFloats(call, 0, &entry.corners[0][0], 12);
                 entry.flags = call.arguments[12].AsI4();
                 ReadClasses(call, 13, &entry.snapClassIsA, &entry.snapClassSnapsOn, &entry.snapClassPrefered);
                 return S_OK;
             }},
            {"Clear", K::Method,
             [self](DispatchObject& object, DispatchCall&) {
                 CSnapObject& snap = self(object);
                 snap.m_record = SnapRecord{};
                 // Only the counts are reset. The storage stays allocated for later adds, so its
                 // size says nothing about how many entries are in use.
                 snap.m_points.count = snap.m_edges.count = snap.m_areas.count = 0;
                 return S_OK;
             }},
        });
    return table;
}

void CSnapObject::GetSnapData(SnapRecord* destination) const
{
    *destination = m_record;
    // Counts and pointers are set only in the caller's copy. m_record keeps them at zero and so
    // never holds a pointer to storage that has moved.
    destination->pointCount = m_points.count;
    destination->edgeCount = m_edges.count;
    destination->areaCount = m_areas.count;
    // The count decides, not the storage: after Clear the vector still has memory, yet the host
    // must get null for an empty list.
    destination->points = m_points.count ? m_points.storage.data() : nullptr;
    destination->edges = m_edges.count ? m_edges.storage.data() : nullptr;
    destination->areas = m_areas.count ? m_areas.storage.data() : nullptr;
}

} // namespace dmconn
