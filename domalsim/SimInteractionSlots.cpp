// The stand-in host's interactive input (HostInputCallbacks 2, 3, 5 to 8,
// 10; HostModelCallbacks 52, 80, 81, 340, 343 to 345), the display (world 4;
// window 8, 9; views 1 to 4, 34, 35 and the additional views of view slot 0;
// viewing 0 to 5), snap settings (settings 8, 9), undo objects and switches
// (undo 0, 7, 8), the selection (selection 0 to 4, 16, 17; world 7, 8) and
// grouping (3D object slot 1), over HostInteraction.h. Every call is
// journaled; records as their fields, snap records in hex.
#include "SimHostSlots.h"

#include "HostInteraction.h"
#include "InteractionRecords.h"
#include "ModelSlotHelpers.h"
#include "SimHost.h"
#include "SlotJournal.h"
#include "HostTextCodec.h"

#include <QJsonObject>

#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace dmconn;
using model_slots::HostText;
using model_slots::Slot;

// Looked up again on each call, as the handlers are plain functions with no object behind them;
// whatever one of them leaves for another has to be in the model returned here.
HostInteractionModel& Interaction() { return CurrentHostInteraction(); }

void Journal(HostTable table, int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(table), slot, arguments, result);
}

// A null pointer, like a count of 0 or less, gives an empty array, because the loop tests the
// pointer as well as the index.
QJsonArray Floats(const float* values, int32_t count)
{
    QJsonArray array;
    for (int32_t i = 0; values && i < count; ++i)
        array.append(double(values[i]));
    return array;
}

// Input.

void SetInputMode(int32_t mode)
{
    Interaction().inputMode = mode;
    Journal(HostInputCallbacks, 2, {mode}, 0);
}

int32_t DragTexture(const char* fileName, int32_t flags, float defaultZ)
{
    Journal(HostInputCallbacks, 3, {DecodeHostText(fileName), flags, double(defaultZ)}, 1);
    return 1;
}

// The point is read without a test, so the caller must pass one; the move leaves no trace in the
// model.
void DragMove(const DragPoint* point) { Journal(HostInputCallbacks, 5, {point->x, point->y}, 0); }

// The right button's state, or whether the drop is made.
template<int SlotNumber>
int32_t DragStep(const DragPoint* point, int32_t value)
{
    // One body serves two slots. The template argument gives each its own function address and its
    // own number in the journal, since the call itself does not say which slot it came through.
    Journal(HostInputCallbacks, SlotNumber, {point->x, point->y, value}, 1);
    return 1;
}

int32_t DragFromDatabase(const CatalogueItemReference* item, int32_t flags, float defaultZ)
{
    Journal(HostInputCallbacks, 8, {item->databaseId, item->itemId, item->itemType, flags, double(defaultZ)}, 1);
    return 1;
}

int32_t CreateCursor(const CursorPolygon* polygon, int32_t zero)
{
    // The caller gets the value from before the increment: with nextCursor at 5 this cursor is 5
    // and the next one 6. ReleaseCursor gives no number back, so a released cursor is not handed
    // out again.
    const int32_t cursor = Interaction().nextCursor++;
    // The points are pairs of floats, hence twice the count: a polygon of 4 points journals 8
    // numbers.
    Journal(HostModelCallbacks, 80,
            {polygon->penStyle, polygon->penColour, polygon->pointCount, Floats(polygon->points, 2 * polygon->pointCount),
             zero},
            cursor);
    return cursor;
}

// Takes the address of the handle, but leaves the caller's variable as it is. CreateCursor keeps
// no record of a cursor, so there is nothing to free.
void ReleaseCursor(const int32_t* cursor) { Journal(HostModelCallbacks, 81, {*cursor}, 0); }

// The user places the cursor where the fixture says; the snap points'
// number is not passed, only whether there are any.
int32_t PlaceCursor(const PlacingRequest* request, float* point, float* scale, float* angle)
{
    const HostInteractionModel& model = Interaction();
    Journal(HostInputCallbacks, 10,
            {request->flags, DecodeHostText(request->description), request->cursor,
             request->snapPoints ? QJsonValue(true) : QJsonValue(), request->zero},
            model.placed);
    // The four outputs are written whether or not the fixture counts the cursor as placed, so the
    // pointers must be valid in both cases and only the return value tells a placing from a
    // cancelled one.
    point[0] = model.placing[0];
    point[1] = model.placing[1];
    *scale = model.placing[2];
    *angle = model.placing[3];
    return model.placed ? 1 : 0;
}

int32_t TypeFromDatabase(int32_t type, int32_t database, int32_t item, int32_t* code)
{
    // The key is the pair of database and item; the type is journaled but plays no part in the
    // search. Without a match the caller's code keeps its old value, so the result has to be
    // checked before the code is used.
    const auto found = Interaction().typeCodes.constFind({database, item});
    if (found != Interaction().typeCodes.constEnd())
        *code = found.value();
    Journal(HostModelCallbacks, 340, {type, database, item}, found != Interaction().typeCodes.constEnd());
    return found != Interaction().typeCodes.constEnd() ? 1 : 0;
}

int32_t SubModeAvailable(int32_t mode)
{
    const bool available = Interaction().subModes.contains(mode);
    Journal(HostModelCallbacks, 343, {mode}, available);
    return available ? 1 : 0;
}

int32_t GetSubMode()
{
    Journal(HostModelCallbacks, 344, {}, Interaction().subMode);
    return Interaction().subMode;
}

int32_t SetSubMode(int32_t mode)
{
    // A mode outside subModes is refused and the current one stays. With modes 1 and 2 available
    // and 1 current, setting 5 returns 0 and GetSubMode still answers 1.
    const bool available = Interaction().subModes.contains(mode);
    if (available)
        Interaction().subMode = mode;
    Journal(HostModelCallbacks, 345, {mode}, available);
    return available ? 1 : 0;
}

// Display.

template<HostTable Table, int SlotNumber>
int32_t Journaled()
{
    // For slots whose effect the model does not follow: the call leaves a journal entry and
    // reports success. The table and slot are template arguments because the caller passes
    // neither.
    Journal(Table, SlotNumber, {}, 1);
    return 1;
}

template<HostTable Table, int SlotNumber, class... Int>
int32_t JournaledValues(Int... values)
{
    // The values are expanded into the journal's array in call order, so a call with 3 and 4 is
    // journaled as [3, 4]. The argument types are spelled out where the slot is installed, which
    // fixes the signature the library must call with.
    Journal(Table, SlotNumber, {values...}, 1);
    return 1;
}

int32_t ActiveView()
{
    Journal(HostViewCallbacks, 1, {}, Interaction().activeView);
    return Interaction().activeView;
}

// Only available views can be shown.
void SetExternalViews(int32_t views)
{
    // The views are bits. With 0101 available, a request for 0110 leaves 0100 visible. The journal
    // gets the request as it came, not the masked result.
    Interaction().visibleExternalViews = views & Interaction().availableExternalViews;
    Journal(HostViewCallbacks, 2, {views}, 0);
}

int32_t SetDockMode(int32_t view, int32_t mode, const ScreenRect* rect)
{
    // The rectangle is flattened into its four edges and must not be null. The mode is not kept,
    // so nothing here can report it back later.
    Journal(HostViewCallbacks, 4, {view, mode, rect->left, rect->top, rect->right, rect->bottom}, 1);
    return 1;
}

int32_t ViewpointCount()
{
    Journal(HostViewingCallbacks, 0, {}, Interaction().viewings.size());
    return int32_t(Interaction().viewings.size());
}

// The range test shared by the slots that read, delete, rename or change a viewpoint. An index is
// a position in the list, and with an empty list every index fails.
bool IsViewpoint(int32_t index) { return index >= 0 && index < Interaction().viewings.size(); }

int32_t GetViewpoint(int32_t index, ViewpointRecord* record)
{
    const bool found = IsViewpoint(index);
    // With a bad index the record is left untouched, so the caller must go by the result. The
    // geometry is copied as raw bytes, which needs the model's array to be at least as large as
    // the record's geometry.
    if (found) {
        const HostViewpoint& viewpoint = Interaction().viewings.at(index);
        record->description = HostText(viewpoint.description);
        std::memcpy(&record->geometry, viewpoint.geometry.data(), sizeof record->geometry);
    }
    Journal(HostViewingCallbacks, 1, {index}, found);
    return found ? 1 : 0;
}

// Turns the library's form into the host's: the description is stored as decoded text instead of a
// pointer, and the geometry byte for byte, the reverse of what GetViewpoint does.
HostViewpoint ViewpointOf(const char* description, const ViewpointGeometry& geometry)
{
    HostViewpoint viewpoint{DecodeHostText(description), {}};
    std::memcpy(viewpoint.geometry.data(), &geometry, sizeof geometry);
    return viewpoint;
}

int32_t AddViewpoint(const ViewpointRecord* record, int32_t* index)
{
    // New viewpoints go to the end, so the index handed back is the new size less one: 0 for the
    // first, 3 for the fourth.
    Interaction().viewings.append(ViewpointOf(record->description, record->geometry));
    *index = int32_t(Interaction().viewings.size() - 1);
    // Seven floats are read starting at vrp and running on into what follows it, so the floats of
    // the geometry have to stay next to each other without gaps.
    Journal(HostViewingCallbacks, 2, {DecodeHostText(record->description), Floats(record->geometry.vrp, 7)}, 1);
    return 1;
}

int32_t DeleteViewpoint(int32_t index)
{
    // Deleting moves the later viewpoints down by one: after index 1 is deleted, the former 2
    // answers to 1. Indexes a caller has kept from before are then out of date.
    const bool found = IsViewpoint(index);
    if (found)
        Interaction().viewings.removeAt(index);
    Journal(HostViewingCallbacks, 3, {index}, found);
    return found ? 1 : 0;
}

int32_t RenameViewpoint(int32_t index, const char* name)
{
    const bool found = IsViewpoint(index);
    if (found)
        Interaction().viewings[index].description = DecodeHostText(name);
    Journal(HostViewingCallbacks, 4, {index, DecodeHostText(name)}, found);
    return found ? 1 : 0;
}

int32_t ChangeViewpoint(int32_t index, const ViewpointGeometry* geometry)
{
    // Replaces the geometry alone; the description stays, as RenameViewpoint leaves the geometry.
    const bool found = IsViewpoint(index);
    if (found)
        std::memcpy(Interaction().viewings[index].geometry.data(), geometry, sizeof *geometry);
    Journal(HostViewingCallbacks, 5, {index, Floats(geometry->vrp, 7)}, found);
    return found ? 1 : 0;
}

// Snap settings: the host keeps both records as the library last wrote them.

QJsonValue Hex(const void* record, qsizetype size)
{
    // A null record becomes a JSON null, which keeps a record that was not passed apart from one
    // whose bytes are all zero.
    return record ? QJsonValue(QString::fromLatin1(QByteArray(static_cast<const char*>(record), size).toHex()))
                  : QJsonValue();
}

int32_t ReadSnap(ConstructionSnapRecord* construction, DesignSnapRecord* design)
{
    // Either pointer may be null, and that record is then skipped. The copy reads a whole record
    // from the stored bytes, so both arrays need at least that length before the first read;
    // WriteSnap stores exactly that much.
    if (construction)
        std::memcpy(construction, Interaction().constructionSnap.constData(), sizeof *construction);
    if (design)
        std::memcpy(design, Interaction().designSnap.constData(), sizeof *design);
    // The journal tells which records were asked for, not what was in them.
    Journal(HostSettingsCallbacks, 8, {construction != nullptr, design != nullptr}, 1);
    return 1;
}

int32_t WriteSnap(const ConstructionSnapRecord* construction, const DesignSnapRecord* design)
{
    // The bytes are copied into the model, so the caller's record need not outlive the call. A
    // null pointer leaves the stored record as it was.
    if (construction)
        Interaction().constructionSnap = QByteArray(reinterpret_cast<const char*>(construction), sizeof *construction);
    if (design)
        Interaction().designSnap = QByteArray(reinterpret_cast<const char*>(design), sizeof *design);
    // Taking sizeof of a null pointer's target is harmless, as the operand is not evaluated; Hex
    // then tests the pointer before it reads.
    Journal(HostSettingsCallbacks, 9, {Hex(construction, sizeof *construction), Hex(design, sizeof *design)}, 1);
    return 1;
}

// Undo.

int32_t CreateUndoHandle(const char* description)
{
    // Numbers count upwards and are not taken back by the undo slots here, so each call gives a
    // new handle even for a description used before.
    const int32_t handle = Interaction().nextUndoHandle++;
    Journal(HostUndoCallbacks, 0, {DecodeHostText(description)}, handle);
    return handle;
}

// The setting before.
int32_t EnableUndo(int32_t enabled)
{
    // Read before it is overwritten, so that a caller can switch undo off and later restore what
    // it found. If undo is on, EnableUndo(0) returns 1; passing that 1 back switches it on again,
    // and this second call returns 0.
    const bool before = Interaction().undoEnabled;
    Interaction().undoEnabled = enabled != 0;
    Journal(HostUndoCallbacks, 7, {enabled}, before);
    return before ? 1 : 0;
}

int32_t UndoEnabled()
{
    Journal(HostUndoCallbacks, 8, {}, Interaction().undoEnabled);
    return Interaction().undoEnabled ? 1 : 0;
}

// Selection of constructive elements.

int32_t IsSelected(int32_t handle)
{
    const bool selected = Interaction().selection.contains(handle);
    Journal(HostSelectionCallbacks, 0, {handle}, selected);
    return selected ? 1 : 0;
}

int32_t Select(int32_t handle, int32_t exclusive)
{
    QList<int32_t>& selection = Interaction().selection;
    // Clearing comes before adding, so an exclusive call with handle 0 empties the selection. From
    // {4, 7}, an exclusive 9 leaves {9}, while a plain 7 changes nothing, as it is there already.
    if (exclusive)
        selection.clear();
    if (handle != 0 && !selection.contains(handle))
        selection.append(handle);
    Journal(HostSelectionCallbacks, 1, {handle, exclusive}, 1);
    return 1;
}

int32_t Deselect(int32_t handle)
{
    // The result tells whether the handle was selected at all. The handles behind it move down by
    // one, which matters to a caller walking through SelectedElement.
    const bool removed = Interaction().selection.removeAll(handle) > 0;
    Journal(HostSelectionCallbacks, 2, {handle}, removed);
    return removed ? 1 : 0;
}

int32_t SelectedCount()
{
    Journal(HostSelectionCallbacks, 3, {}, Interaction().selection.size());
    return int32_t(Interaction().selection.size());
}

// From 0; handle 0 past the end.
int32_t SelectedElement(int32_t index)
{
    const QList<int32_t>& selection = Interaction().selection;
    // Select keeps 0 out of the list, which leaves 0 free to mean that there is no such element. A
    // caller can therefore walk up from 0 until it gets 0, or stop at SelectedCount.
    const int32_t handle = index >= 0 && index < selection.size() ? selection.at(index) : 0;
    Journal(HostSelectionCallbacks, 4, {index}, handle);
    return handle;
}

template<int SlotNumber>
int32_t Tooltip(int32_t elementOrType, const char* text, int32_t cursor)
{
    Journal(HostSelectionCallbacks, SlotNumber, {elementOrType, DecodeHostText(text), cursor}, 1);
    return 1;
}

// The stand-in groups nothing: no group object is made.
int32_t GroupObjects(int32_t count, const int32_t* handles, const char* name)
{
    // The handles are copied into the journal's array one by one; a count of 0 or less gives an
    // empty array beside the count as passed.
    QJsonArray grouped;
    for (int32_t i = 0; i < count; ++i)
        grouped.append(handles[i]);
    Journal(HostObject3DCallbacks, 1, {count, grouped, DecodeHostText(name)}, 0);
    return 0;
}

// A field that is missing or not a number reads as 0, so a fixture need only name the fields it
// cares about.
float FieldOf(const QJsonObject& record, const char* name) { return float(record.value(QLatin1String(name)).toDouble()); }
// Here a number with a fraction reads as 0 too, since toInt falls back to its default when the
// value is not whole.
int32_t HandleOf(const QJsonObject& record, const char* name) { return record.value(QLatin1String(name)).toInt(); }

} // namespace

// Entries are assigned by index and the tables do not grow here, so they must have their full size
// beforehand: the model table needs at least 346 entries for slot 345. Entries not named keep what
// they held.
void InstallInteractionSlots(HostTables& tables)
{
    std::vector<HostFunction>& input = tables[HostInputCallbacks];
    input[2] = Slot(&SetInputMode);
    input[3] = Slot(&DragTexture);
    input[5] = Slot(&DragMove);
    // The template argument has to match the index, otherwise the call is journaled under another
    // slot's number.
    input[6] = Slot(&DragStep<6>);
    input[7] = Slot(&DragStep<7>);
    input[8] = Slot(&DragFromDatabase);
    input[10] = Slot(&PlaceCursor);
    std::vector<HostFunction>& model = tables[HostModelCallbacks];
    model[52] = Slot(&JournaledValues<HostModelCallbacks, 52, int32_t>);
    model[80] = Slot(&CreateCursor);
    model[81] = Slot(&ReleaseCursor);
    model[340] = Slot(&TypeFromDatabase);
    model[343] = Slot(&SubModeAvailable);
    model[344] = Slot(&GetSubMode);
    model[345] = Slot(&SetSubMode);
    std::vector<HostFunction>& world = tables[HostWorldCallbacks];
    world[4] = Slot(&Journaled<HostWorldCallbacks, 4>);
    world[7] = Slot(&Journaled<HostWorldCallbacks, 7>);
    world[8] = Slot(&Journaled<HostWorldCallbacks, 8>);
    std::vector<HostFunction>& window = tables[HostWindowCallbacks];
    window[8] = Slot(&Journaled<HostWindowCallbacks, 8>);
    window[9] = Slot(&JournaledValues<HostWindowCallbacks, 9, int32_t>);
    std::vector<HostFunction>& view = tables[HostViewCallbacks];
    view[1] = Slot(&ActiveView);
    view[2] = Slot(&SetExternalViews);
    view[3] = Slot(&JournaledValues<HostViewCallbacks, 3, int32_t>);
    view[4] = Slot(&SetDockMode);
    view[34] = Slot(&JournaledValues<HostViewCallbacks, 34, int32_t, int32_t>);
    view[35] = Slot(&JournaledValues<HostViewCallbacks, 35, int32_t, int32_t, int32_t, int32_t>);
    std::vector<HostFunction>& viewing = tables[HostViewingCallbacks];
    viewing[0] = Slot(&ViewpointCount);
    viewing[1] = Slot(&GetViewpoint);
    viewing[2] = Slot(&AddViewpoint);
    viewing[3] = Slot(&DeleteViewpoint);
    viewing[4] = Slot(&RenameViewpoint);
    viewing[5] = Slot(&ChangeViewpoint);
    std::vector<HostFunction>& settings = tables[HostSettingsCallbacks];
    settings[8] = Slot(&ReadSnap);
    settings[9] = Slot(&WriteSnap);
    std::vector<HostFunction>& undo = tables[HostUndoCallbacks];
    undo[0] = Slot(&CreateUndoHandle);
    undo[7] = Slot(&EnableUndo);
    undo[8] = Slot(&UndoEnabled);
    std::vector<HostFunction>& selection = tables[HostSelectionCallbacks];
    selection[0] = Slot(&IsSelected);
    selection[1] = Slot(&Select);
    selection[2] = Slot(&Deselect);
    selection[3] = Slot(&SelectedCount);
    selection[4] = Slot(&SelectedElement);
    selection[16] = Slot(&Tooltip<16>);
    selection[17] = Slot(&Tooltip<17>);
    // InstallObject3DSlots fills this same entry with ObjectValues<1>. Whichever installer runs
    // later decides the answer: 0 from GroupObjects, 1 from the other.
    tables[HostObject3DCallbacks][1] = Slot(&GroupObjects);
}

// Calls a function of the library with a record built from JSON. The pointer arrives without a
// type, so it must be non-null and really have the signature it is cast to below.
std::optional<qint64> RunElementMoving(void* function, const QJsonArray& args)
{
    // Arguments of another shape yield no value and the function is not called. That differs from
    // the 0 returned after a call, which stands for a function without a result of its own.
    if (args.size() != 3 || !args.at(0).isDouble() || !args.at(1).isDouble() ||
        !(args.at(2).isObject() || args.at(2).isNull()))
        return std::nullopt;
    const QJsonObject fields = args.at(2).toObject();
    // A missing array reads as empty, and an element past the end as 0: [3] gives the distances 3
    // and 0, and no array at all gives 0 and 0.
    const QJsonArray left = fields.value(QLatin1String("leftDistance")).toArray();
    const QJsonArray right = fields.value(QLatin1String("rightDistance")).toArray();
    // The values are matched to the members by position, so the order here must follow the
    // declaration of MovingElementRecord.
    const MovingElementRecord record{FieldOf(fields, "x"),
                                     FieldOf(fields, "y"),
                                     FieldOf(fields, "width"),
                                     FieldOf(fields, "height"),
                                     FieldOf(fields, "parapetHeight"),
                                     HandleOf(fields, "wall"),
                                     HandleOf(fields, "leftSegment"),
                                     {float(left.at(0).toDouble()), float(left.at(1).toDouble())},
                                     HandleOf(fields, "rightSegment"),
                                     {float(right.at(0).toDouble()), float(right.at(1).toDouble())},
                                     FieldOf(fields, "referenceDistance"),
                                     fields.value(QLatin1String("fits")).toBool() ? 1 : 0};
    // A null third argument still builds a record, of zeros, but the function is handed a null
    // pointer in its place. The record lives on this stack frame, so the pointer is good for the
    // duration of the call.
    reinterpret_cast<void (*)(int32_t, int32_t, const MovingElementRecord*)>(function)(
        int32_t(args.at(0).toInteger()), int32_t(args.at(1).toInteger()), args.at(2).isNull() ? nullptr : &record);
    return 0;
}

} // namespace domalsim
