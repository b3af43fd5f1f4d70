// The stand-in host's annotations and cuts: labelings (HostModelCallbacks
// 137 to 142), dimensions (143 to 148), guides (149 to 154), cut views
// (322) and cuts (326), over HostViews.h. A placed annotation joins the
// project's list of its kind. Every call is journaled; records in hex, a
// labeling's text as the library handed it over.
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "AnnotationRecords.h"
#include "HostViews.h"
#include "SimHost.h"
#include "SlotJournal.h"

#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace dmconn;

// The values also index the annotationDefaults and annotations of the views, so a new kind needs
// its place in both.
enum Kind { Dimension, Guide, Labeling };

HostViewsModel& Views() { return CurrentHostViews(); }

void Journal(int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(HostModelCallbacks), slot, arguments, result);
}

QString Hex(const void* record, std::size_t size)
{
    return QString::fromLatin1(QByteArray(static_cast<const char*>(record), qsizetype(size)).toHex());
}

// The table holds one function type for all slots. The cast drops the real signature, which the
// caller on the other side must know.
template<class Function>
HostFunction Slot(Function function)
{
    return reinterpret_cast<HostFunction>(function);
}

// The record's bytes without the labeling's text pointer (kept apart).
template<class Record>
QByteArray Stored(const Record& record)
{
    // A labeling's pointer is the caller's and may not outlive the call, so it is cleared in a
    // copy; the caller's record stays as it is.
    Record copy = record;
    if constexpr (std::is_same_v<Record, LabelingRecord>)
        copy.text = nullptr;
    return QByteArray(reinterpret_cast<const char*>(&copy), sizeof copy);
}

template<class Record>
void Restore(const QByteArray& stored, const QByteArray& text, Record* record)
{
    // Zeroed before the copy, so a default that was never written, stored as an empty array, reads
    // as a record of zeros. The smaller of the two sizes keeps the copy within both.
    std::memset(record, 0, sizeof *record);
    std::memcpy(record, stored.constData(), std::min(sizeof *record, std::size_t(stored.size())));
    // The pointer leads into the host's own array: it is good only while that text is neither
    // replaced nor removed.
    if constexpr (std::is_same_v<Record, LabelingRecord>)
        record->text = text.constData();
}

QList<int32_t>& ProjectList(Kind kind)
{
    ProjectLists& lists = SimHost::Current().Model().lists;
    return kind == Dimension ? lists.dimensions : kind == Guide ? lists.guides : lists.labelings;
}

// The kind and the slot number are template parameters because a plain function pointer carries no
// state: each table entry gets its own function that knows its list and its journal line.
template<Kind K, int SlotNumber, class Record>
int32_t ReadDefault(Record* record)
{
    // A default keeps no text, so a labeling's text comes back as an empty string, not as null.
    Restore(Views().annotationDefaults[K], QByteArray(), record);
    Journal(SlotNumber, {}, 1);
    return 1;
}

template<Kind K, int SlotNumber, class Record>
int32_t WriteDefault(const Record* record)
{
    Views().annotationDefaults[K] = Stored(*record);
    Journal(SlotNumber, {Hex(record, sizeof *record)}, 1);
    return 1;
}


// A new annotation of the story; its handle.
template<Kind K, int SlotNumber, class Record>
int32_t Place(int32_t story, const Record* record)
{
    // One counter serves all three kinds, so a dimension and a guide never get the same handle
    // from it.
    const int32_t handle = Views().nextHandle++;
    QByteArray text;
    QJsonArray arguments{story, Hex(record, sizeof *record)};
    if constexpr (std::is_same_v<Record, LabelingRecord>) {
        // The text is copied, as the pointer in the stored record is cleared. A null text is kept
        // as an empty one.
        text = QByteArray(record->text ? record->text : "");
        arguments.append(HostTextJson(record->text));
    }
    Views().annotations[K][handle] = {story, Stored(*record), text};
    // The handle has to go into the project's list as well as the map; Delete takes it out of
    // both.
    ProjectList(K).append(handle);
    Journal(SlotNumber, arguments, handle);
    return handle;
}

template<Kind K, int SlotNumber>
int32_t Delete(const int32_t* handle)
{
    const bool known = Views().annotations[K].remove(*handle) > 0;
    ProjectList(K).removeAll(*handle);
    // Sent after the map and the list have lost the handle, so whoever reacts to it finds the
    // annotation gone. An unknown handle sends nothing.
    if (known)
        SimHost::Current().NotifyHandleChanged(*handle, SimHost::kHandleDeleted);
    Journal(SlotNumber, {*handle}, known ? 1 : 0);
    return known ? 1 : 0;
}

// Record and story are both optional: a null one is skipped, and with both null the call only
// tells whether the handle exists. An unknown handle leaves them as they were.
template<Kind K, int SlotNumber, class Record>
int32_t Read(int32_t handle, Record* record, int32_t* story)
{
    const auto found = Views().annotations[K].constFind(handle);
    const bool known = found != Views().annotations[K].constEnd();
    if (known && record)
        Restore(found->record, found->text, record);
    if (known && story)
        *story = found->story;
    Journal(SlotNumber, {handle, record != nullptr, story != nullptr}, known ? 1 : 0);
    return known ? 1 : 0;
}

// A labeling's text is copied during the call. The library may hand back
// the text the host handed out, which the copy replaces: it is journaled first.
template<Kind K, int SlotNumber, class Record>
int32_t Write(int32_t handle, const Record* record)
{
    const auto found = Views().annotations[K].find(handle);
    const bool known = found != Views().annotations[K].end();
    // The hex is taken from the record as handed over, before Stored clears a labeling's pointer
    // in its copy.
    QJsonArray arguments{handle, Hex(record, sizeof *record)};
    if (known) {
        // Only the contents change; story, handle and place in the project's list stay. An unknown
        // handle stores nothing and creates no annotation.
        found->record = Stored(*record);
        if constexpr (std::is_same_v<Record, LabelingRecord>) {
            arguments.append(HostTextJson(record->text));
            found->text = QByteArray(record->text ? record->text : "");
        }
    }
    Journal(SlotNumber, arguments, known ? 1 : 0);
    return known ? 1 : 0;
}

int32_t CutViewInfoSlot(int32_t handle, void*, CutViewInfo* info)
{
    const auto found = Views().cutViews.constFind(handle);
    const bool known = found != Views().cutViews.constEnd();
    // Unlike the cut slot below, this one clears the caller's record for an unknown handle too.
    // The second parameter is ignored.
    if (info) {
        *info = {};
        if (known)
            *info = {found->first, found->second, {}};
    }
    Journal(322, {handle}, known ? 1 : 0);
    return known ? 1 : 0;
}

int32_t CutRecordSlot(int32_t handle, CutRecord* record, int32_t* story)
{
    const auto found = Views().cuts.constFind(handle);
    const bool known = found != Views().cuts.constEnd();
    if (known && record) {
        *record = {};
        // The length is that of the record's line, so the model's line must hold at least as many
        // bytes.
        std::memcpy(record->line, found->line.data(), sizeof record->line);
    }
    if (known && story)
        *story = found->story;
    Journal(326, {handle, record != nullptr, story != nullptr}, known ? 1 : 0);
    return known ? 1 : 0;
}

} // namespace

// Each number stands twice: the index decides which call reaches the function, the template
// argument what the journal says, so the two must agree. The table must already reach beyond 326,
// as indexing does not grow a vector.
void InstallAnnotationSlots(HostTables& tables)
{
    std::vector<HostFunction>& model = tables[HostModelCallbacks];
    // Labelings, dimensions and guides each take six slots in the same order: read default, write
    // default, place, delete, read, write. The record type must fit the kind, since the cast in
    // Slot hides a mismatch from the compiler.
    model[137] = Slot(&ReadDefault<Labeling, 137, LabelingRecord>);
    model[138] = Slot(&WriteDefault<Labeling, 138, LabelingRecord>);
    model[139] = Slot(&Place<Labeling, 139, LabelingRecord>);
    model[140] = Slot(&Delete<Labeling, 140>);
    model[141] = Slot(&Read<Labeling, 141, LabelingRecord>);
    model[142] = Slot(&Write<Labeling, 142, LabelingRecord>);
    model[143] = Slot(&ReadDefault<Dimension, 143, DimensionRecord>);
    model[144] = Slot(&WriteDefault<Dimension, 144, DimensionRecord>);
    model[145] = Slot(&Place<Dimension, 145, DimensionRecord>);
    model[146] = Slot(&Delete<Dimension, 146>);
    model[147] = Slot(&Read<Dimension, 147, DimensionRecord>);
    model[148] = Slot(&Write<Dimension, 148, DimensionRecord>);
    model[149] = Slot(&ReadDefault<Guide, 149, GuideRecord>);
    model[150] = Slot(&WriteDefault<Guide, 150, GuideRecord>);
    model[151] = Slot(&Place<Guide, 151, GuideRecord>);
    model[152] = Slot(&Delete<Guide, 152>);
    model[153] = Slot(&Read<Guide, 153, GuideRecord>);
    model[154] = Slot(&Write<Guide, 154, GuideRecord>);
    model[322] = Slot(&CutViewInfoSlot);
    model[326] = Slot(&CutRecordSlot);
}

} // namespace domalsim
