// The stand-in host's platforms (HostModelCallbacks 189-198) and boxes
// (199-206): each keeps the record its get-record fills and its shape;
// default records are kept by kind. Records the library writes are
// journaled in hex.
#include "SimHostSlots.h"

#include "ModelSlotHelpers.h"
#include "SimHost.h"

#include "SolidRecords.h"

#include <algorithm>
#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace model_slots;

// With the 0 beside it, the kind is the key of a default record, so platforms and boxes need
// different kinds to keep their defaults apart.
constexpr int32_t kPlatformKind = 32;
constexpr int32_t kBoxKind = 36;

// This constructor copies the bytes, so the caller's record may go away after the call.
QByteArray Bytes(const void* record, std::size_t size) { return QByteArray(static_cast<const char*>(record), int(size)); }

void CopyInto(const QByteArray& bytes, void* buffer, std::size_t size)
{
    // Zeroed first so that a stored record shorter than the buffer leaves no stale bytes: 40
    // stored bytes in a buffer of 64 leave the last 24 at zero. An empty array gives a record of
    // zeros.
    std::memset(buffer, 0, size);
    std::memcpy(buffer, bytes.constData(), std::min<std::size_t>(size, std::size_t(bytes.size())));
}

// Boxes are in a list of their own, outside the stories. The pointer leads into that list and must
// not be kept while boxes are added or removed.
Element* FindBox(int32_t handle)
{
    for (Element& box : Model().boxes) {
        if (box.handle == handle)
            return &box;
    }
    return nullptr;
}

// A platform of a story, or a box.
Element* FindSolid(int32_t handle, int32_t* story = nullptr)
{
    // WriteSolid and Reshape go through this lookup, so one template serves platforms and boxes
    // alike.
    Element* element = Model().FindElement(handle, story);
    return element ? element : FindBox(handle);
}

// The slot number is a template argument because a slot receives only the library's own arguments;
// each instance thereby knows what to journal. A kind with no default yet gives a record of zeros.
template<int32_t Kind, class Record, int Slot>
void ReadDefault(Record* record, int32_t zero)
{
    CopyInto(Model().elementDefaults.value({Kind, 0}), record, sizeof *record);
    Journal(Slot, {zero}, 0);
}

template<int32_t Kind, class Record, int Slot>
void WriteDefault(const Record* record, int32_t zero)
{
    Model().elementDefaults[{Kind, 0}] = Bytes(record, sizeof *record);
    Journal(Slot, {Hex(record), zero}, 0);
}

int32_t PlacePlatform(int32_t story, const dmconn::PlatformRecord* record, int32_t shape)
{
    Element platform;
    platform.record = Bytes(record, sizeof *record);
    // The shape is kept beside the record, not in its bytes, so WriteSolid and Reshape can each
    // change one without the other.
    platform.shape = shape;
    const int32_t handle = Model().AddElement(story, dmconn::StoryPlatforms, platform);
    Journal(193, {story, Hex(record), shape}, handle);
    return handle;
}

int32_t PlaceBox(const dmconn::BoxRecord* record, int32_t shape)
{
    Element box;
    box.record = Bytes(record, sizeof *record);
    box.shape = shape;
    // No story is passed, unlike for a platform, as a box belongs to none.
    const int32_t handle = Model().AddBox(box);
    Journal(202, {Hex(record), shape}, handle);
    return handle;
}

// Either output may be null and is then skipped. For an unknown handle those that are given are
// filled with zeros, and only the journal tells that nothing was found.
void ReadPlatform(int32_t handle, dmconn::PlatformRecord* record, dmconn::PlatformMeasures* measures)
{
    int32_t story = 0;
    const Element* platform = Model().FindElement(handle, &story);
    if (record)
        CopyInto(platform ? platform->record : QByteArray(), record, sizeof *record);
    if (measures)
        *measures = platform ? dmconn::PlatformMeasures{story, platform->shape} : dmconn::PlatformMeasures{};
    Journal(196, {handle, record != nullptr, measures != nullptr}, platform != nullptr);
}

void ReadBox(int32_t handle, dmconn::BoxRecord* record, dmconn::BoxMeasures* measures)
{
    const Element* box = FindBox(handle);
    if (record)
        CopyInto(box ? box->record : QByteArray(), record, sizeof *record);
    // Only the shape comes from the box; the other two measures are given as 0.
    if (measures)
        *measures = box ? dmconn::BoxMeasures{box->shape, 0, 0} : dmconn::BoxMeasures{};
    Journal(204, {handle, record != nullptr, measures != nullptr}, box != nullptr);
}

template<int Slot, class Record>
void WriteSolid(int32_t handle, const Record* record)
{
    // An unknown handle changes nothing, but the record is journaled all the same.
    if (Element* solid = FindSolid(handle))
        solid->record = Bytes(record, sizeof *record);
    Journal(Slot, {handle, Hex(record)}, 0);
}

template<int Slot>
int32_t Reshape(int32_t handle, int32_t shape)
{
    Element* solid = FindSolid(handle);
    if (solid)
        solid->shape = shape;
    Journal(Slot, {handle, shape}, solid != nullptr);
    return solid != nullptr;
}

// Nothing is moved here; the points are shifted by MoveShape.
template<int Slot>
void AfterMove(int32_t handle)
{
    Journal(Slot, {handle}, 0);
}

// Moves every point of the shape by the offset of its first point to the target.
int32_t MoveShape(int32_t shape, const float* to)
{
    QList<ShapePolygons>& shapes = Model().shapes;
    // Shapes are numbered from 1, so shape 1 is at index 0. The tests go from the outside in, each
    // one making the next access valid; their order must stay.
    const bool known = shape >= 1 && shape <= shapes.size() && !shapes[shape - 1].isEmpty() &&
                       !shapes[shape - 1][0].isEmpty() && !shapes[shape - 1][0][0].isEmpty();
    if (known) {
        // Taken once, before the loop, because the first point moves too. With the first point at
        // (2, 3) and the target (10, 5) the offset is (8, 2), and a point at (4, 3) ends at (12,
        // 5).
        const QPointF offset = QPointF(to[0], to[1]) - shapes[shape - 1][0][0][0];
        for (QList<QList<QPointF>>& rings : shapes[shape - 1]) {
            for (QList<QPointF>& ring : rings) {
                for (QPointF& point : ring)
                    point += offset;
            }
        }
    }
    Journal(189, {shape, to[0], to[1]}, known);
    return known;
}

int32_t DeletePlatform(const int32_t* handle)
{
    const int32_t platform = handle ? *handle : 0;
    // DeleteModelObject is reached only for a handle that FindElement knows; a null pointer was
    // turned into handle 0 above.
    const bool removed = Model().FindElement(platform) && DeleteModelObject(platform);
    Journal(194, {platform}, removed);
    return removed;
}

} // namespace

void InstallSolidSlots(HostTables& tables)
{
    using dmconn::BoxRecord;
    using dmconn::PlatformRecord;
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[189] = Slot(&MoveShape);
    // The number in the template must equal the index, or the journal would name a different slot.
    model[190] = Slot(&ReadDefault<kPlatformKind, PlatformRecord, 190>);
    model[191] = Slot(&WriteDefault<kPlatformKind, PlatformRecord, 191>);
    model[193] = Slot(&PlacePlatform);
    model[194] = Slot(&DeletePlatform);
    model[195] = Slot(&WriteSolid<195, PlatformRecord>);
    model[196] = Slot(&ReadPlatform);
    model[197] = Slot(&Reshape<197>);
    model[198] = Slot(&AfterMove<198>);
    model[199] = Slot(&ReadDefault<kBoxKind, BoxRecord, 199>);
    model[200] = Slot(&WriteDefault<kBoxKind, BoxRecord, 200>);
    model[202] = Slot(&PlaceBox);
    model[203] = Slot(&WriteSolid<203, BoxRecord>);
    model[204] = Slot(&ReadBox);
    model[205] = Slot(&Reshape<205>);
    model[206] = Slot(&AfterMove<206>);
}

} // namespace domalsim
