// The stand-in host's virtual walls (HostModelCallbacks 130-136), chimneys
// and supports (157-172), ceilings and their openings (173-186), beams
// (314-320). Each element keeps the record its get-record fills; default records
// are kept by kind and type. Records the library writes are journaled in hex.
#include "SimHostSlots.h"

#include "ModelSlotHelpers.h"
#include "SimHost.h"
#include "SlotJournal.h"

#include "ElementRecords.h"
#include "WallRecords.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace model_slots;

// The host's kinds (DM_Domal_Objekt_Typen) of the elements.
constexpr int32_t kSupportKind = 13;
// The kinds serve here as the first half of the key for default records, so chimneys and supports
// of the same type number keep separate defaults.
constexpr int32_t kChimneyKind = 14;
constexpr int32_t kCeilingKind = 17;
constexpr int32_t kBeamKind = 23;
constexpr int32_t kVirtualWallKind = 28;

// Makes a copy of exactly size bytes, zeros included, so the result stays good after the caller's
// record is gone.
QByteArray Bytes(const void* record, std::size_t size)
{
    return QByteArray(static_cast<const char*>(record), int(size));
}

// An element's record into the host's buffer (zeros where it has none).
void CopyRecord(const Element* element, void* buffer, std::size_t size)
{
    // The whole buffer is cleared first because a stored record may be shorter: 40 stored bytes in
    // a 64-byte buffer leave 24 zeros at the end. A longer record is cut to the buffer.
    std::memset(buffer, 0, size);
    if (element)
        std::memcpy(buffer, element->record.constData(), std::min<std::size_t>(size, std::size_t(element->record.size())));
}

// The record part of a buffer changes; what follows it (a position) stays.
void KeepRecord(Element* element, const void* record, std::size_t size)
{
    // A short record is first padded with zeros to the written size. Writing 32 bytes over a
    // record of 40 then replaces the first 32 and keeps the last 8.
    if (element->record.size() < int(size))
        element->record.resize(int(size), '\0');
    element->record.replace(0, int(size), Bytes(record, size));
}

template<int32_t Kind, std::size_t Size, int Slot>
void ReadDefault(int32_t type, void* record)
{
    // A kind and type without a stored default give a record of zeros. The stored bytes may differ
    // in length from Size, hence the clearing and the smaller of the two sizes below.
    const QByteArray bytes = Model().elementDefaults.value({Kind, type}, QByteArray(int(Size), '\0'));
    std::memset(record, 0, Size);
    std::memcpy(record, bytes.constData(), std::min<std::size_t>(Size, std::size_t(bytes.size())));
    Journal(Slot, {type}, 0);
}

template<int32_t Kind, std::size_t Size, int Slot>
void WriteDefault(int32_t type, const void* record)
{
    // Replaces the default as a whole, under the same kind and type that ReadDefault looks up.
    Model().elementDefaults[{Kind, type}] = Bytes(record, Size);
    Journal(Slot, {type, QString::fromLatin1(Bytes(record, Size).toHex())}, 0);
}

template<int Slot>
int32_t DeleteElement(const int32_t* handle)
{
    // The slot takes a pointer to the handle; null counts as handle 0. The caller's handle is not
    // changed.
    const int32_t element = handle ? *handle : 0;
    // FindElement comes first so that a handle of some other model object isn't deleted through an
    // element's slot.
    const bool removed = Model().FindElement(element) && DeleteModelObject(element);
    Journal(Slot, {element}, removed);
    return removed;
}

// Size must be the size of the structure the library passes to this slot, since that many bytes
// are read from the buffer even if the handle is unknown.
template<int Slot, std::size_t Size>
void WriteElement(int32_t handle, const void* buffer)
{
    Journal(Slot, {handle, QString::fromLatin1(Bytes(buffer, Size).toHex())}, 0);
    // Goes through KeepRecord, so bytes stored beyond Size survive the write.
    if (Element* element = Model().FindElement(handle))
        KeepRecord(element, buffer, Size);
}

// The request becomes the element's record byte for byte, so where Size covers a position behind
// the record, that is stored with it and read back the same way.
template<int Slot, int List, std::size_t Size>
int32_t PlaceElement(int32_t story, const void* request)
{
    Element element;
    element.record = Bytes(request, Size);
    const int32_t handle = Model().AddElement(story, List, element);
    Journal(Slot, {story, QString::fromLatin1(element.record.toHex())}, handle);
    return handle;
}

// Chimneys and supports: the record (and position), the story and remark.
template<int Slot, std::size_t Size>
void ReadStanding(int32_t handle, void* buffer, dmconn::StandingMeasures* measures)
{
    // Filled by FindElement together with the element. Both outputs are optional, and for an
    // unknown handle those asked for are zeroed.
    int32_t story = 0;
    const Element* element = Model().FindElement(handle, &story);
    if (buffer)
        CopyRecord(element, buffer, Size);
    if (measures)
        *measures = element ? dmconn::StandingMeasures{story, HostText(element->remark)} : dmconn::StandingMeasures{};
    Journal(Slot, {handle, buffer != nullptr, measures != nullptr}, element != nullptr);
}

// Virtual walls.
void DefaultVirtualWall(void* record) { ReadDefault<kVirtualWallKind, sizeof(dmconn::VirtualWallRecord), 130>(0, record); }

// The end points are kept in the element and not in its record, so slot 134, which writes the
// record, leaves the wall where it stands.
int32_t PlaceVirtualWall(int32_t story, const float* start, const float* end, const dmconn::VirtualWallRecord* record)
{
    Element element;
    element.record = Bytes(record, sizeof *record);
    element.start = QPointF(start[0], start[1]);
    element.end = QPointF(end[0], end[1]);
    const int32_t handle = Model().AddElement(story, dmconn::StoryVirtualWalls, element);
    Journal(132, {story, start[0], start[1], end[0], end[1], Hex(record)}, handle);
    return handle;
}

int32_t SetVirtualWallPosition(int32_t handle, const float* start, const float* end)
{
    // The counterpart to writing the record: this moves the wall's ends and leaves the record
    // alone.
    Element* element = Model().FindElement(handle);
    if (element) {
        element->start = QPointF(start[0], start[1]);
        element->end = QPointF(end[0], end[1]);
    }
    Journal(135, {handle, start[0], start[1], end[0], end[1]}, element != nullptr);
    return element != nullptr;
}

// Puts together what is stored apart: the record's bytes on one side, and the story, both end
// points and the wall on the other.
int32_t ReadVirtualWall(int32_t handle, dmconn::VirtualWallRecord* record, dmconn::VirtualWallMeasures* measures)
{
    int32_t story = 0;
    const Element* element = Model().FindElement(handle, &story);
    if (record)
        CopyRecord(element, record, sizeof *record);
    if (measures) {
        *measures = {};
        if (element)
            *measures = {story,
                         {float(element->start.x()), float(element->start.y())},
                         {float(element->end.x()), float(element->end.y())},
                         element->wall};
    }
    Journal(136, {handle, record != nullptr, measures != nullptr}, element != nullptr);
    return element != nullptr;
}

// Ceilings and openings: outlines live in the element until it is read again.
QList<float>& OutlineBuffer(int32_t handle)
{
    // One buffer per handle, so reading the outline of one ceiling doesn't disturb the points
    // handed out for another. The returned reference is for use at once, as adding a further
    // handle may move the lists within the hash.
    static QHash<int32_t, QList<float>> buffers;
    return buffers[handle];
}

void FillOutline(const Element* element, dmconn::PolygonDescriptor* outline)
{
    *outline = {};
    // With the outline already emptied, an unknown element leaves a count of 0 and a null pointer.
    if (!element)
        return;
    // The element keeps its points as QPointF, while the library reads a flat row of floats, so
    // they are converted into a buffer that outlasts the call. Refilling it ends the pointer from
    // the previous read of this handle.
    QList<float>& points = OutlineBuffer(element->handle);
    points.clear();
    for (const QPointF& point : element->outline)
        points << float(point.x()) << float(point.y());
    // Counts points, not floats: a triangle gives 3, with six floats behind the pointer.
    outline->pointCount = int32_t(element->outline.size());
    outline->points = points.isEmpty() ? nullptr : points.constData();
}

QList<QPointF> OutlineOf(const dmconn::PolygonDescriptor* outline)
{
    QList<QPointF> points;
    // Point i lies at floats 2i and 2i + 1, so point 1 comes from floats 2 and 3. Null points give
    // an empty outline whatever the count says, but the descriptor itself must be there.
    for (int32_t i = 0; outline->points && i < outline->pointCount; ++i)
        points.append(QPointF(outline->points[2 * i], outline->points[2 * i + 1]));
    return points;
}

// Ceilings have no types in these two slots, so their one default is kept under type 0.
void DefaultCeiling(void* record) { ReadDefault<kCeilingKind, sizeof(dmconn::CeilingRecord), 173>(0, record); }
void WriteDefaultCeiling(const void* record) { WriteDefault<kCeilingKind, sizeof(dmconn::CeilingRecord), 174>(0, record); }

int32_t PlaceCeiling(int32_t story, const dmconn::PolygonDescriptor* outline, const dmconn::CeilingRecord* record)
{
    Element element;
    element.record = Bytes(record, sizeof *record);
    // The outline is copied out of the descriptor, so the caller's points may go away after the
    // call.
    element.outline = OutlineOf(outline);
    const int32_t handle = Model().AddElement(story, dmconn::StoryCeilings, element);
    Journal(175, {story, outline->pointCount, Hex(record)}, handle);
    return handle;
}

// Openings of a ceiling, in the story's order.
QList<int32_t> OpeningsOf(int32_t ceiling)
{
    // The story is looked up through the ceiling, and FindStory's result is used only once the
    // ceiling was found. An opening belongs to a ceiling by the handle in its ceiling field, not
    // by where its outline lies.
    int32_t story = 0;
    QList<int32_t> openings;
    if (Model().FindElement(ceiling, &story)) {
        for (const Element& opening : Model().FindStory(story)->elements.value(dmconn::StoryCeilingOpenings)) {
            if (opening.ceiling == ceiling)
                openings.append(opening.handle);
        }
    }
    return openings;
}

void ReadCeiling(int32_t handle, dmconn::CeilingRecord* record, dmconn::CeilingMeasures* measures,
                 dmconn::PolygonDescriptor* outline)
{
    int32_t story = 0;
    const Element* element = Model().FindElement(handle, &story);
    if (record)
        CopyRecord(element, record, sizeof *record);
    if (measures)
        *measures = element ? dmconn::CeilingMeasures{story, int32_t(OpeningsOf(handle).size())} : dmconn::CeilingMeasures{};
    if (outline)
        FillOutline(element, outline);
    Journal(177, {handle, record != nullptr, measures != nullptr, outline != nullptr}, element != nullptr);
}

template<int Slot>
void SetOutline(int32_t handle, const dmconn::PolygonDescriptor* outline)
{
    Element* element = Model().FindElement(handle);
    // The new outline replaces the old one whole. Points already handed out stay as they were,
    // since they sit in OutlineBuffer until the next read.
    if (element)
        element->outline = OutlineOf(outline);
    Journal(Slot, {handle, outline->pointCount}, element != nullptr);
}

template<int Slot>
void GetOutline(int32_t handle, dmconn::PolygonDescriptor* outline)
{
    const Element* element = Model().FindElement(handle);
    FillOutline(element, outline);
    Journal(Slot, {handle}, element != nullptr);
}

int32_t OpeningOfCeiling(int32_t handle, int32_t index)
{
    // The list is built afresh on each call, so an index may mean another opening after one has
    // been added or deleted.
    const QList<int32_t> openings = OpeningsOf(handle);
    const int32_t opening = index >= 0 && index < openings.size() ? openings[index] : 0;
    Journal(180, {handle, index}, opening);
    return opening;
}

template<int Slot>
void AreaOf(int32_t handle, float* area)
{
    // The area is the stored value and isn't worked out from the outline.
    const Element* element = Model().FindElement(handle);
    *area = element ? float(element->area) : 0.0f;
    Journal(Slot, {handle}, element != nullptr);
}

int32_t PlaceCeilingOpening(int32_t story, const dmconn::PolygonDescriptor* outline)
{
    Element element;
    // The call brings no record, so the opening is stored with its outline alone.
    element.outline = OutlineOf(outline);
    const int32_t handle = Model().AddElement(story, dmconn::StoryCeilingOpenings, element);
    Journal(182, {story, outline->pointCount}, handle);
    return handle;
}

// Beams: the record and corners, the story.
void ReadBeam(int32_t handle, dmconn::BeamBuffer* buffer, int32_t* storyHandle)
{
    // Stays 0 unless FindElement finds the beam and its story, and is then what storyHandle
    // receives.
    int32_t story = 0;
    const Element* element = Model().FindElement(handle, &story);
    if (buffer)
        CopyRecord(element, buffer, sizeof *buffer);
    if (storyHandle)
        *storyHandle = story;
    Journal(318, {handle, buffer != nullptr, storyHandle != nullptr}, element != nullptr);
}

int32_t SetBeamPosition(int32_t handle, const float* corners)
{
    Element* element = Model().FindElement(handle);
    if (element) {
        // The record is first brought to the full buffer size, padded with zeros, so that the
        // corners have their place even if just the record part was stored.
        element->record.resize(int(sizeof(dmconn::BeamBuffer)), '\0');
        // Replaces the 32 bytes of the corners, eight floats, and leaves the record before them as
        // it is. The caller must pass all eight.
        element->record.replace(int(offsetof(dmconn::BeamBuffer, corners)), 32, Bytes(corners, 32));
    }
    Journal(320, {handle, QString::fromLatin1(Bytes(corners, 32).toHex())}, element != nullptr);
    return element != nullptr;
}

} // namespace

void InstallElementSlots(HostTables& tables)
{
    using dmconn::BeamBuffer;
    using dmconn::BeamRecord;
    using dmconn::ChimneyRecord;
    using dmconn::SupportBuffer;
    using dmconn::SupportRecord;
    // Indexing doesn't grow the vector, so it must already reach past 320. The template's slot
    // number must equal the index, as it is what the journal shows.
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[130] = Slot(&DefaultVirtualWall);
    model[132] = Slot(&PlaceVirtualWall);
    // The five delete slots run the same code for any kind of element and differ only in the
    // number journaled.
    model[133] = Slot(&DeleteElement<133>);
    model[134] = Slot(&WriteElement<134, sizeof(dmconn::VirtualWallRecord)>);
    model[135] = Slot(&SetVirtualWallPosition);
    model[136] = Slot(&ReadVirtualWall);
    model[157] = Slot(&ReadDefault<kChimneyKind, sizeof(ChimneyRecord), 157>);
    model[158] = Slot(&WriteDefault<kChimneyKind, sizeof(ChimneyRecord), 158>);
    model[159] = Slot(&PlaceElement<159, dmconn::StoryChimneys, sizeof(ChimneyRecord)>);
    model[160] = Slot(&DeleteElement<160>);
    model[161] = Slot(&ReadStanding<161, sizeof(ChimneyRecord)>);
    model[162] = Slot(&WriteElement<162, sizeof(ChimneyRecord)>);
    // Defaults cover the bare SupportRecord, while placing, reading and writing a support use the
    // larger SupportBuffer with its position. Beams below are split the same way.
    model[166] = Slot(&ReadDefault<kSupportKind, sizeof(SupportRecord), 166>);
    model[167] = Slot(&WriteDefault<kSupportKind, sizeof(SupportRecord), 167>);
    model[168] = Slot(&PlaceElement<168, dmconn::StorySupports, sizeof(SupportBuffer)>);
    model[169] = Slot(&DeleteElement<169>);
    model[170] = Slot(&ReadStanding<170, sizeof(SupportBuffer)>);
    model[171] = Slot(&WriteElement<171, sizeof(SupportBuffer)>);
    model[173] = Slot(&DefaultCeiling);
    model[174] = Slot(&WriteDefaultCeiling);
    model[175] = Slot(&PlaceCeiling);
    model[176] = Slot(&DeleteElement<176>);
    model[177] = Slot(&ReadCeiling);
    model[178] = Slot(&WriteElement<178, sizeof(dmconn::CeilingRecord)>);
    // A ceiling's outline is set here and read through slot 177; openings have 185 to set and 184
    // to read.
    model[179] = Slot(&SetOutline<179>);
    model[180] = Slot(&OpeningOfCeiling);
    model[181] = Slot(&AreaOf<181>);
    model[182] = Slot(&PlaceCeilingOpening);
    model[183] = Slot(&DeleteElement<183>);
    model[184] = Slot(&GetOutline<184>);
    model[185] = Slot(&SetOutline<185>);
    model[186] = Slot(&AreaOf<186>);
    model[314] = Slot(&ReadDefault<kBeamKind, sizeof(BeamRecord), 314>);
    model[315] = Slot(&WriteDefault<kBeamKind, sizeof(BeamRecord), 315>);
    model[316] = Slot(&PlaceElement<316, dmconn::StoryBeams, sizeof(BeamBuffer)>);
    model[317] = Slot(&DeleteElement<317>);
    model[318] = Slot(&ReadBeam);
    model[319] = Slot(&WriteElement<319, sizeof(BeamBuffer)>);
    model[320] = Slot(&SetBeamPosition);
}

} // namespace domalsim
