// The stand-in host's doors (HostModelCallbacks 234, 237-246), windows
// (210-220), wall holes (306-313), roof windows (222, 225-233: the fixture
// has no roofs, so none is ever placed), hole polygons (79, 82, 83) and the
// openings of walls (121-123) and wall sides (88-90). Each opening keeps the
// record of its kind as last written; what the host tells of it comes from
// the fixture's measures. Records the library writes are journaled in hex.
#include "SimHostSlots.h"

#include "ModelSlotHelpers.h"

#include "ElementRecords.h"
#include "OpeningRecords.h"
#include "RecordField.h"

#include <QHash>

#include <cstring>
#include <vector>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace model_slots;

// Place stores one of these texts in the opening, and Find and OpeningAt select by comparing it,
// so an opening saved under a different text would not turn up in either.
const QString kDoor = QStringLiteral("door");
const QString kWindow = QStringLiteral("window");
const QString kHole = QStringLiteral("hole");

// The record's raw memory as bytes, exactly sizeof(Record) long. A pointer inside the record is
// copied as a bare address, not what it points to, which is why hole records have their outline
// nulled before they come here.
template<class Record>
QByteArray Bytes(const Record* record)
{
    // This QByteArray constructor makes its own copy, so the caller's record may go away after the
    // call.
    return QByteArray(reinterpret_cast<const char*>(record), int(sizeof(Record)));
}

// An opening's record into the library's buffer (zeros for an unknown one).
template<class Record>
bool CopyRecord(const Opening* opening, Record* record)
{
    // Without a buffer there is nothing to fill, but the result still tells whether the opening is
    // known.
    if (!record)
        return opening != nullptr;
    *record = {};
    // The smaller of the two sizes bounds the copy. An opening with a shorter or empty record
    // leaves the rest of the buffer at the zeros set above, and a longer one is cut off at the
    // buffer's end.
    if (opening)
        std::memcpy(record, opening->record.constData(), std::min(sizeof(Record), std::size_t(opening->record.size())));
    return opening != nullptr;
}

// Looks an opening up and accepts it only if it is of the wanted kind: a door's handle passed to a
// window slot counts as unknown. Use the wall only when the result is not null.
Opening* Find(int32_t handle, const QString& kind, Wall** wall = nullptr)
{
    Opening* opening = Model().FindOpening(handle, wall);
    return opening && opening->kind == kind ? opening : nullptr;
}

// value() gives 0 when the opening has no side at this index, so callers need no range check.
int32_t SideAt(const Opening& opening, int index) { return opening.sides.value(index); }

// The n-th opening of a kind in a wall or wall side; 0 past the end.
template<int SlotNumber>
int32_t OpeningAt(int32_t owner, int32_t index)
{
    // The slot number picks the kind, and the two groups are ordered differently: for walls 121 is
    // windows, 122 doors and 123 holes, while for wall sides 88 is doors, 89 windows and 90 holes.
    static const QString kinds[] = {kWindow, kDoor, kHole};
    const QString& kind = kinds[(SlotNumber == 121 || SlotNumber == 89)   ? 0
                                : (SlotNumber == 122 || SlotNumber == 88) ? 1
                                                                          : 2];
    const QList<Opening*> openings = Model().OpeningsOf(owner, kind);
    // The index is zero-based. With two openings in the list, 0 and 1 give their handles, while 2
    // or -1 gives 0, so a caller can count up until it gets 0.
    const int32_t handle = index >= 0 && index < openings.size() ? openings[index]->handle : 0;
    Journal(SlotNumber, {owner, index}, handle);
    return handle;
}

// The outlines an opening makes in its sides live until it is asked again.
void Polygons(int slot, int32_t handle, const dmconn::PolygonDescriptor** left, const dmconn::PolygonDescriptor** right,
              float* leftDepth, float* rightDepth)
{
    struct Kept {
        std::vector<float> left, right;
        dmconn::PolygonDescriptor descriptors[2]{};
    };
    // The descriptors handed out point into this store, which is static because that memory has to
    // outlive the call. The caller has nothing to free.
    static QHash<int32_t, Kept> kept;
    const Opening* opening = Model().FindOpening(handle);
    // operator[] creates the entry if it is missing, so even an unknown handle gets two
    // descriptors, both with no points.
    Kept& own = kept[handle];
    // Drops the points of the previous call. Without this the inserts below would append to the
    // old outline.
    own = {};
    if (opening) {
        // Points are flattened to x, y pairs, so four points become eight floats, and halving the
        // vector's size below gives back the count of four.
        for (const QPointF& point : opening->left)
            own.left.insert(own.left.end(), {float(point.x()), float(point.y())});
        for (const QPointF& point : opening->right)
            own.right.insert(own.right.end(), {float(point.x()), float(point.y())});
        *leftDepth = float(opening->leftDepth);
        *rightDepth = float(opening->rightDepth);
    }
    // The descriptors are filled only after both vectors are complete, because an insert may
    // reallocate and move the data they point to. An empty outline is given as a null pointer with
    // a count of 0.
    own.descriptors[0] = {{0, 0}, int32_t(own.left.size() / 2), own.left.empty() ? nullptr : own.left.data()};
    own.descriptors[1] = {{0, 0}, int32_t(own.right.size() / 2), own.right.empty() ? nullptr : own.right.data()};
    *left = &own.descriptors[0];
    *right = &own.descriptors[1];
    Journal(slot, {handle}, opening != nullptr);
}
// The slot number is a template argument because the host's signature does not carry it, so each
// slot needs a function of its own to journal the right number. The kind of the opening is not
// checked here.
template<int SlotNumber>
void PolygonsOf(int32_t handle, const dmconn::PolygonDescriptor** left, const dmconn::PolygonDescriptor** right,
                float* leftDepth, float* rightDepth)
{
    Polygons(SlotNumber, handle, left, right, leftDepth, rightDepth);
}

// Places a new opening of a kind in a wall at x.
int32_t Place(int slot, int32_t wall, const float* position, const QString& kind, const QByteArray& record,
              const QJsonArray& more = {})
{
    Opening opening;
    opening.kind = kind;
    // Only the first coordinate is kept with the opening; the second one appears just in the
    // journal.
    opening.position = position[0];
    opening.record = record;
    // The model hands out the handle, which is both journaled as the result and returned to the
    // library.
    const int32_t handle = Model().AddOpening(wall, opening);
    QJsonArray arguments{wall, position[0], position[1]};
    // Arguments special to one slot go between the position and the record. Slot 212, for example,
    // journals wall, two coordinates, left mitre, right mitre and then the record in hex.
    for (const QJsonValue& value : more)
        arguments.append(value);
    arguments.append(QString::fromLatin1(record.toHex()));
    Journal(slot, arguments, handle);
    return handle;
}

// Takes the handle by pointer, with null read as handle 0. The caller's variable is left as it is.
template<int SlotNumber>
void Delete(const int32_t* handle)
{
    const int32_t opening = handle ? *handle : 0;
    // The lookup comes first because DeleteModelObject is not limited to openings by its
    // arguments: a handle that names no opening stops here and is journaled as not removed.
    const bool removed = Model().FindOpening(opening) && DeleteModelObject(opening);
    Journal(SlotNumber, {opening}, removed);
}

// Changes just the stored position along the wall, and returns 1 for a known opening or 0
// otherwise. The opening's other fields stay as they were.
template<int SlotNumber>
int32_t Move(int32_t handle, const float* position)
{
    Opening* opening = Model().FindOpening(handle);
    if (opening)
        opening->position = position[0];
    Journal(SlotNumber, {handle, position[0], position[1]}, opening != nullptr);
    return opening != nullptr;
}

// Replaces the whole stored record, with no merging of fields. Holes do not use this template,
// since their record carries a pointer that must not be kept; see WriteHole.
template<int SlotNumber, class Record>
void Write(int32_t handle, const Record* record)
{
    Opening* opening = Model().FindOpening(handle);
    if (opening)
        opening->record = Bytes(record);
    Journal(SlotNumber, {handle, Hex(record)}, opening != nullptr);
}

// Doors ------------------------------------------------------------------

QHash<int32_t, QByteArray>& DefaultRecords()
{
    // Default door records by type, shared by DefaultDoor and WriteDefaultDoor. They live here
    // rather than in the model and last until the program ends.
    static QHash<int32_t, QByteArray> records;
    return records;
}

// The number of door types is the size of the model's door catalog.
void DoorTypeCount(int32_t* count)
{
    *count = int32_t(Model().catalog.doors.size());
    Journal(234, {}, *count);
}

void DefaultDoor(int32_t type, dmconn::DoorRecord* record)
{
    *record = {};
    // This is the answer for a type whose default was never written: zeros apart from the type. A
    // kept record then overwrites the entire struct, including this field.
    record->type = type;
    // value() returns an empty array for an unknown type and, unlike operator[], adds no entry.
    // Entries come from Bytes on the same struct, so a non-empty one has the full size copied
    // below.
    const QByteArray kept = DefaultRecords().value(type);
    if (!kept.isEmpty())
        std::memcpy(record, kept.constData(), sizeof *record);
    Journal(237, {type}, 0);
}

void WriteDefaultDoor(int32_t type, const dmconn::DoorRecord* record)
{
    DefaultRecords()[type] = Bytes(record);
    Journal(238, {type, Hex(record)}, 0);
}

int32_t PlaceDoor(int32_t wall, const float* position, const dmconn::DoorRecord* record)
{
    return Place(239, wall, position, kDoor, Bytes(record));
}

// Either output may be null, and the journal notes which ones were asked for.
void ReadDoor(int32_t handle, dmconn::DoorRecord* record, dmconn::DoorInfoRecord* info)
{
    Wall* wall = nullptr;
    const Opening* opening = Find(handle, kDoor, &wall);
    CopyRecord(opening, record);
    if (info) {
        *info = {};
        // The wall pointer is used only inside this check, since it is still null when no door was
        // found.
        if (opening) {
            info->wall = wall->handle;
            info->x = float(opening->position);
            // The area is the product of the fixture's measures, not something read from the
            // door's record: width 1 and height 2 give 2.
            info->area = float(opening->width * opening->height);
            info->leftSegment = SideAt(*opening, 0);
            info->rightSegment = SideAt(*opening, 1);
        }
    }
    Journal(243, {handle, record != nullptr, info != nullptr}, opening != nullptr);
}

// Answers with a zeroed record and 0 for every handle, without looking the door up.
int32_t ExtendedDoor(int32_t handle, dmconn::DoorExtendedRecord* record)
{
    *record = {};
    Journal(246, {handle}, 0);
    return 0;
}

// Windows ----------------------------------------------------------------

void DefaultWindow(int32_t type, dmconn::WindowRecord* record)
{
    *record = {};
    // Unlike doors, windows have no written defaults to fall back on, so the type is the one field
    // filled in.
    record->type = type;
    Journal(210, {type}, 0);
}

int32_t PlaceWindow(int32_t wall, const float* position, const dmconn::WindowRecord* record)
{
    return Place(211, wall, position, kWindow, Bytes(record));
}

int32_t PlaceMitredWindow(int32_t wall, const float* position, int32_t mitreLeft, int32_t mitreRight,
                          const dmconn::WindowRecord* record)
{
    // The mitres go to the journal only. The opening stored is the same as one placed through slot
    // 211.
    return Place(212, wall, position, kWindow, Bytes(record), {mitreLeft, mitreRight});
}

int32_t ReadWindow(int32_t handle, dmconn::WindowRecord* record, dmconn::WindowInfoRecord* info)
{
    Wall* wall = nullptr;
    const Opening* opening = Find(handle, kWindow, &wall);
    CopyRecord(opening, record);
    if (info) {
        *info = {};
        if (opening) {
            info->key = opening->key;
            info->wall = wall->handle;
            info->x = float(opening->position);
            info->y = float(opening->parapet);
            info->area = float(opening->width * opening->height);
            // The same two side entries that doors and holes report as left and right are reported
            // here as inner and outer.
            info->innerSegment = SideAt(*opening, 0);
            info->outerSegment = SideAt(*opening, 1);
            info->textureCount = int32_t(opening->textures.size());
        }
    }
    Journal(216, {handle, record != nullptr, info != nullptr}, opening != nullptr);
    return opening != nullptr;
}

int32_t SetWindowTexture(int32_t handle, int32_t index, int32_t texture)
{
    Opening* opening = Find(handle, kWindow);
    // Textures can be replaced but not added: with two textures, index 0 or 1 is accepted and
    // index 2 is refused.
    const bool set = opening && index >= 0 && index < opening->textures.size();
    if (set)
        opening->textures[index] = texture;
    Journal(218, {handle, index, texture}, set);
    return set;
}

int32_t GetWindowTexture(int32_t handle, int32_t index, int32_t* texture)
{
    const Opening* opening = Find(handle, kWindow);
    const bool found = opening && index >= 0 && index < opening->textures.size();
    // On failure the caller's variable is not touched, so the return value has to be checked
    // first.
    if (found)
        *texture = opening->textures[index];
    Journal(219, {handle, index}, found);
    return found;
}

// Nothing is recomputed; the answer just tells whether the handle names an opening.
template<int SlotNumber>
int32_t Rebuild(int32_t handle)
{
    const bool known = Model().FindOpening(handle) != nullptr;
    Journal(SlotNumber, {handle}, known);
    return known;
}

// Holes ------------------------------------------------------------------

QByteArray& DefaultHole()
{
    // Empty until WriteDefaultHole is called, and ReadDefaultHole takes emptiness as "no default
    // written".
    static QByteArray record;
    return record;
}

void ReadDefaultHole(dmconn::HoleRecord* record)
{
    *record = {};
    // Half of pi, so both angles start as right angles. A written default replaces them along with
    // the rest of the record.
    record->leftAngle = record->rightAngle = float(1.5707963267948966);
    if (!DefaultHole().isEmpty())
        std::memcpy(record, DefaultHole().constData(), sizeof *record);
    Journal(306, {}, 0);
}

// The record without the outline pointer, which names the library's points
// (freed once the call returns); with a copy of the points when kept is not null.
QByteArray HoleWithoutOutline(const dmconn::HoleRecord& record, QList<float>* kept)
{
    // Works on a copy, because the library's record is const and must keep its outline pointer.
    dmconn::HoleRecord stored = record;
    const int32_t count = HOST_FIELD(dmconn::HoleRecord, outlineCount).Read(record);
    const float* points = HOST_FIELD(dmconn::HoleRecord, outline).Read(record);
    if (kept) {
        // Cleared before the test, so writing a record without an outline also removes the points
        // kept from an earlier one.
        kept->clear();
        if (points && count > 0)
            *kept = QList<float>(points, points + 2 * std::size_t(count));
    }
    // The pointer is nulled before the bytes are taken; otherwise the stored record would carry an
    // address that dangles after the call. ReadHole puts in a pointer to the host's own copy
    // instead.
    HOST_FIELD(dmconn::HoleRecord, outline).Write(stored, nullptr);
    return Bytes(&stored);
}

void WriteDefaultHole(const dmconn::HoleRecord* record)
{
    // Null is passed for the points, so the default hole keeps none of them.
    DefaultHole() = HoleWithoutOutline(*record, nullptr);
    Journal(307, {Hex(record)}, 0);
}

// The outline's points are the library's: they are journaled, not kept.
int32_t PlaceHole(int32_t wall, const float* position, const dmconn::HoleRecord* record)
{
    dmconn::HoleRecord kept = *record;
    const int32_t count = HOST_FIELD(dmconn::HoleRecord, outlineCount).Read(kept);
    const float* points = HOST_FIELD(dmconn::HoleRecord, outline).Read(kept);
    QJsonArray outline;
    // Two floats per point: a count of 4 journals 8 numbers. A null pointer, or a count of zero or
    // less, leaves the array empty.
    for (int32_t i = 0; points && i < 2 * count; ++i)
        outline.append(points[i]);
    HOST_FIELD(dmconn::HoleRecord, outline).Write(kept, nullptr);
    return Place(308, wall, position, kHole, Bytes(&kept), {outline});
}

int32_t ReadHole(int32_t handle, dmconn::HoleRecord* record, dmconn::HoleInfoRecord* info)
{
    const Opening* opening = Find(handle, kHole);
    CopyRecord(opening, record);
    // The stored bytes hold a null outline, so the pointer is filled in on reading. It names the
    // opening's own list and is good only until that list changes or the opening is deleted; an
    // opening without points gives null.
    if (record && opening)
        HOST_FIELD(dmconn::HoleRecord, outline)
            .Write(*record, opening->outline.isEmpty() ? nullptr : opening->outline.constData());
    if (info) {
        *info = {};
        if (opening) {
            info->x = float(opening->position);
            info->y = float(opening->parapet);
            info->leftSegment = SideAt(*opening, 0);
            info->rightSegment = SideAt(*opening, 1);
        }
    }
    Journal(310, {handle, record != nullptr, info != nullptr}, opening != nullptr);
    return opening != nullptr;
}

// The host keeps a copy of the outline the library's record names.
void WriteHole(int32_t handle, const dmconn::HoleRecord* record)
{
    Journal(311, {handle, Hex(record)}, Find(handle, kHole) != nullptr);
    // The points are stored in the opening by the same call that returns the stripped record, so
    // the record and its outline are replaced together.
    if (Opening* opening = Find(handle, kHole))
        opening->record = HoleWithoutOutline(*record, &opening->outline);
}

// Roof windows: no roof, so none is placed and none is known --------------

void RoofWindowCounts(int32_t* available, int32_t* constructible)
{
    *available = 0;
    *constructible = 0;
    Journal(222, {}, 0);
}
void DefaultRoofWindow(int32_t type, dmconn::RoofWindowRecord* record)
{
    *record = {};
    record->type = type;
    Journal(225, {type}, 0);
}
int32_t PlaceRoofWindow(int32_t roof, const float* position, const dmconn::RoofWindowRecord* record)
{
    // The request is journaled in full, although the returned handle is 0.
    Journal(226, {roof, position[0], position[1], Hex(record)}, 0);
    return 0;
}
int32_t ReadRoofWindow(int32_t handle, dmconn::RoofWindowRecord* record, dmconn::RoofWindowInfoRecord* info)
{
    // Buffers are zeroed even though nothing is found, so the library does not go on with what was
    // in them before.
    if (record)
        *record = {};
    if (info)
        *info = {};
    Journal(230, {handle, record != nullptr, info != nullptr}, 0);
    return 0;
}
// The unnamed third argument takes part in neither the journal nor the answer.
template<int SlotNumber>
int32_t RoofWindowTexture(int32_t handle, int32_t index, int32_t)
{
    Journal(SlotNumber, {handle, index}, 0);
    return 0;
}

// Hole polygons ------------------------------------------------------------

int32_t NewHolePolygon(const dmconn::PolygonDescriptor* outline)
{
    // Handles count up from 5000: the first call returns 5000, the second 5001. The increment
    // happens on return, so the journal shows the same number the library gets. The polygon itself
    // is not stored, just its point count is journaled.
    static int32_t next = 5000;
    Journal(79, {outline->pointCount}, next);
    return next++;
}

// No nesting is stored; the pair of handles is visible in the journal alone.
template<int SlotNumber>
void NestHolePolygon(int32_t outer, int32_t inner)
{
    Journal(SlotNumber, {outer, inner}, 0);
}

} // namespace

// Each index is the host's callback number. Where a template carries a number too, it must equal
// the index, or the journal would name the wrong slot and OpeningAt could pick the wrong kind.
void InstallOpeningSlots(HostTables& tables)
{
    // Taken by reference so that the entries land in the caller's table. operator[] does not grow
    // a vector, so it must already hold at least 314 entries, as the highest index set here is
    // 313.
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[79] = Slot(&NewHolePolygon);
    model[82] = Slot(&NestHolePolygon<82>);
    model[83] = Slot(&NestHolePolygon<83>);
    model[88] = Slot(&OpeningAt<88>);
    model[89] = Slot(&OpeningAt<89>);
    model[90] = Slot(&OpeningAt<90>);
    model[121] = Slot(&OpeningAt<121>);
    model[122] = Slot(&OpeningAt<122>);
    model[123] = Slot(&OpeningAt<123>);
    model[210] = Slot(&DefaultWindow);
    model[211] = Slot(&PlaceWindow);
    model[212] = Slot(&PlaceMitredWindow);
    model[213] = Slot(&Delete<213>);
    model[214] = Slot(&Write<214, dmconn::WindowRecord>);
    model[215] = Slot(&Move<215>);
    model[216] = Slot(&ReadWindow);
    model[217] = Slot(&PolygonsOf<217>);
    model[218] = Slot(&SetWindowTexture);
    model[219] = Slot(&GetWindowTexture);
    model[220] = Slot(&Rebuild<220>);
    model[222] = Slot(&RoofWindowCounts);
    model[225] = Slot(&DefaultRoofWindow);
    model[226] = Slot(&PlaceRoofWindow);
    model[227] = Slot(&Delete<227>);
    model[228] = Slot(&Write<228, dmconn::RoofWindowRecord>);
    model[230] = Slot(&ReadRoofWindow);
    model[231] = Slot(&RoofWindowTexture<231>);
    model[232] = Slot(&RoofWindowTexture<232>);
    model[233] = Slot(&Rebuild<233>);
    model[234] = Slot(&DoorTypeCount);
    model[237] = Slot(&DefaultDoor);
    model[238] = Slot(&WriteDefaultDoor);
    model[239] = Slot(&PlaceDoor);
    model[240] = Slot(&Delete<240>);
    model[241] = Slot(&Write<241, dmconn::DoorRecord>);
    model[242] = Slot(&Move<242>);
    model[243] = Slot(&ReadDoor);
    model[244] = Slot(&PolygonsOf<244>);
    model[246] = Slot(&ExtendedDoor);
    model[306] = Slot(&ReadDefaultHole);
    model[307] = Slot(&WriteDefaultHole);
    model[308] = Slot(&PlaceHole);
    model[309] = Slot(&Delete<309>);
    model[310] = Slot(&ReadHole);
    model[311] = Slot(&WriteHole);
    model[312] = Slot(&Move<312>);
    model[313] = Slot(&PolygonsOf<313>);
}

} // namespace domalsim
