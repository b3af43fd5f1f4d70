/*
 * Answers the library's calls about the project, its buildings and lists, handle identities and
 * the status display. Each slot function works on the current host's model or on the stored status
 * functions, then journals its arguments and result under its table and slot number. The three
 * Install functions put these functions into tables that must already have their full length. Most
 * state lives in the model and goes with the host, while the status functions and the last project
 * name are static and outlast it.
 */
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "SimHost.h"
#include "SlotJournal.h"

#include "HostRecords.h"
#include "ProjectRecords.h"

#include <QFileInfo>
#include <QJsonArray>

#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;

// Number of bytes journaled from a building request. The caller's record must be at least this
// long, because Hex reads them all.
constexpr int kBuildingRequestSize = 12;

// Written by ProgressFunctions and StatusLineFunction and read through StatusFunctions. It belongs
// to the process, not to one SimHost.
LibraryStatusFunctions g_status;

BuildingModel& Model() { return SimHost::Current().Model(); }

void Journal(int table, int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(table), slot, arguments, result);
}

// Two lowercase digits per byte, so the bytes 0x0A 0xFF become "0aff". A null record gives a null
// string and its size is not used.
QString Hex(const void* record, int size)
{
    return record ? QString::fromLatin1(QByteArray(static_cast<const char*>(record), size).toHex()) : QString();
}


// Removes the signature so that functions of different shapes fit one table; the index chosen in
// the Install functions is what ties each to its caller.
template<class Function>
HostFunction Slot(Function function)
{
    return reinterpret_cast<HostFunction>(function);
}

// HostModelCallbacks: the project.
void ReadProject(void* record)
{
    // Copies a fixed number of bytes with no check. The model's record must hold that many, and
    // the library's buffer must be non-null and have room for them.
    std::memcpy(record, Model().projectRecord.constData(), BuildingModel::kProjectRecordSize);
    Journal(dmconn::HostModelCallbacks, 10, {}, 0);
}

void WriteProject(const void* record)
{
    // Makes a deep copy, so the library may reuse its buffer once the call returns.
    Model().projectRecord = QByteArray(static_cast<const char*>(record), BuildingModel::kProjectRecordSize);
    Journal(dmconn::HostModelCallbacks, 11, {Hex(record, BuildingModel::kProjectRecordSize)}, 0);
}

// The names are the host's: they stay valid until the next read.
void ReadProjectAndCounts(void* record, dmconn::ProjectInfo* info)
{
    // Static so that the bytes outlive the call, since info receives bare pointers to them. Only a
    // call with a non-null info replaces them; one that asks for the record alone leaves earlier
    // pointers valid.
    static QByteArray shortName;
    const BuildingModel& model = Model();
    // Both outputs are optional and independent; the library may pass null for either.
    if (record)
        std::memcpy(record, model.projectRecord.constData(), BuildingModel::kProjectRecordSize);
    if (info) {
        // Both name fields point to this one buffer. The values that follow are positional, so
        // their order must match the fields of ProjectInfo.
        shortName = EncodeHostText(model.projectName);
        *info = {shortName.constData(),
                 shortName.constData(),
                 model.lists.globalTerrain,
                 int32_t(model.buildings.size()),
                 int32_t(model.lists.terrains.size()),
                 int32_t(model.lists.guides.size()),
                 int32_t(model.lists.dimensions.size()),
                 int32_t(model.lists.labelings.size()),
                 int32_t(model.lists.cuts.size()),
                 int32_t(model.lists.dwellings.size())};
    }
    Journal(dmconn::HostModelCallbacks, 12, {}, 0);
}

// A null record keeps the model's present record. The journal then shows a JSON null, which tells
// that case apart from a record that was passed.
int32_t CreateProject(const void* record)
{
    if (record)
        Model().projectRecord = QByteArray(static_cast<const char*>(record), BuildingModel::kProjectRecordSize);
    Model().mode = 1;
    Journal(dmconn::HostModelCallbacks, 13, {record ? QJsonValue(Hex(record, BuildingModel::kProjectRecordSize))
                                                    : QJsonValue()}, 1);
    return 1;
}

int32_t LoadProject(const char* name)
{
    // Reads no file; only the name is taken from the path. completeBaseName cuts at the last dot,
    // so "plans/house.v2.abc" becomes "house.v2", while the journal keeps the full text.
    Model().projectName = QFileInfo(DecodeHostText(name)).completeBaseName();
    Journal(dmconn::HostModelCallbacks, 14, {DecodeHostText(name)}, 1);
    return 1;
}

int32_t SaveProject(int32_t mayAsk)
{
    Journal(dmconn::HostModelCallbacks, 15, {mayAsk}, 1);
    return 1;
}

// Writes nothing and leaves projectName as it is; the requested name appears only in the journal.
int32_t SaveProjectAs(const char* name)
{
    Journal(dmconn::HostModelCallbacks, 16, {DecodeHostText(name)}, 1);
    return 1;
}

// Sets back the mode that CreateProject sets to 1. Buildings, lists and the current story stay in
// the model.
int32_t CloseProject()
{
    Model().mode = 0;
    Journal(dmconn::HostModelCallbacks, 17, {}, 1);
    return 1;
}

// The index starts at 0 and 0 is the answer for no building. With two buildings, index 1 gives the
// second handle, while 2 and -1 both give 0.
int32_t BuildingHandle(int32_t index)
{
    const QList<Building>& buildings = Model().buildings;
    const int32_t handle = index >= 0 && index < buildings.size() ? buildings[index].handle : 0;
    Journal(dmconn::HostModelCallbacks, 18, {index}, handle);
    return handle;
}

// The n-th handle of a project list.
template<int Slot, QList<int32_t> ProjectLists::*List>
int32_t ListHandle(int32_t index)
{
    // The list is chosen at compile time through the member pointer, because the slot call passes
    // only an index. An index outside the list answers 0.
    const QList<int32_t>& handles = Model().lists.*List;
    const int32_t handle = index >= 0 && index < handles.size() ? handles[index] : 0;
    Journal(dmconn::HostModelCallbacks, Slot, {index}, handle);
    return handle;
}

int32_t CreateBuilding(const void* request, const dmconn::StoryData* story)
{
    // Only the story's type reaches the model, with 0 when no story is passed. Both records still
    // go to the journal in hex.
    const int32_t handle = Model().AddBuilding(story ? story->type : 0);
    Journal(dmconn::HostModelCallbacks, 31,
            {Hex(request, kBuildingRequestSize), Hex(story, int(sizeof(dmconn::StoryData)))}, handle);
    return handle;
}

// The model's current story is what changes here: it moves to the building's first story. If
// FirstStoryOf finds none, the current story stays and the answer is 0.
int32_t SetCurrentBuilding(int32_t building)
{
    const int32_t story = Model().FirstStoryOf(building);
    if (story != 0)
        Model().currentStory = story;
    Journal(dmconn::HostModelCallbacks, 42, {building}, story != 0);
    return story != 0;
}

// Resets the whole record before setting the type, so nothing from the caller's buffer remains.
// The record must not be null.
void DefaultStory(int32_t type, dmconn::StoryData* record)
{
    *record = {};
    record->type = type;
    Journal(dmconn::HostModelCallbacks, 46, {type}, 0);
}

int32_t CurrentStory()
{
    Journal(dmconn::HostModelCallbacks, 50, {}, Model().currentStory);
    return Model().currentStory;
}

int32_t SetCurrentStory(int32_t story)
{
    // A story that belongs to no building counts as unknown. It is refused with 0 and the current
    // story is kept.
    const bool known = Model().BuildingOfStory(story) != 0;
    if (known)
        Model().currentStory = story;
    Journal(dmconn::HostModelCallbacks, 51, {story}, known);
    return known;
}

int32_t ShowAll()
{
    Journal(dmconn::HostModelCallbacks, 78, {}, 1);
    return 1;
}

// The text belongs to the host and must not be freed by the library. The journal records only
// whether there was one.
const char* TextureName(int32_t id)
{
    const char* name = SimHost::Current().TextureName(id);
    Journal(dmconn::HostModelCallbacks, 106, {id}, name != nullptr);
    return name;
}

// HostIdentityCallbacks: ids, kinds, watched handles and type masks.
int32_t IdOfHandle(int32_t handle)
{
    const int32_t id = Model().IdOf(handle);
    Journal(dmconn::HostIdentityCallbacks, 0, {handle}, id);
    return id;
}

int32_t KindOfHandle(int32_t handle)
{
    const int32_t kind = Model().KindOf(handle);
    Journal(dmconn::HostIdentityCallbacks, 2, {handle}, kind);
    return kind;
}

// Stores nothing, so a watched handle is treated no differently by the other functions here.
void WatchHandle(int32_t handle, int32_t watched) { Journal(dmconn::HostIdentityCallbacks, 3, {handle, watched}, 0); }

// The mask is widened before journaling so that its top bit does not turn it negative: 0x80000000
// is written as 2147483648.
void TypeMask(int32_t type, uint32_t mask) { Journal(dmconn::HostIdentityCallbacks, 6, {type, qint64(mask)}, 0); }

int32_t HandleOfId(int32_t id)
{
    const int32_t handle = Model().HandleOfId(id);
    Journal(dmconn::HostIdentityCallbacks, 8, {id}, handle);
    return handle;
}

// HostStatusCallbacks: the stand-in has no status line or bar; it journals.
void StatusText(const char* text) { Journal(dmconn::HostStatusCallbacks, 0, {DecodeHostText(text)}, 0); }
void StartProgress(const char* title, int32_t percent)
{
    Journal(dmconn::HostStatusCallbacks, 1, {DecodeHostText(title), percent}, 0);
}
void StopProgress() { Journal(dmconn::HostStatusCallbacks, 2, {}, 0); }
void ProgressSubTitle(const char* text) { Journal(dmconn::HostStatusCallbacks, 3, {DecodeHostText(text)}, 0); }
void ProgressValue(int32_t percent) { Journal(dmconn::HostStatusCallbacks, 4, {percent}, 0); }

// Replaces all four pointers at once, so a null argument clears the function stored before. The
// journal notes only which of them were given.
void ProgressFunctions(int32_t (*start)(const char*, int32_t), void (*stop)(), int32_t (*subTitle)(const char*),
                       int32_t (*percent)(int32_t))
{
    g_status.progressStart = start;
    g_status.progressStop = stop;
    g_status.progressSubTitle = subTitle;
    g_status.progressPercent = percent;
    Journal(dmconn::HostStatusCallbacks, 5, {start != nullptr, stop != nullptr, subTitle != nullptr, percent != nullptr},
            0);
}

// Changes the status line function alone and leaves the four progress functions as they were.
void StatusLineFunction(int32_t (*statusLine)(const char*))
{
    g_status.statusLine = statusLine;
    Journal(dmconn::HostStatusCallbacks, 6, {statusLine != nullptr}, 0);
}

// HostUtilityCallbacks: the wait cursor and the user's abort.
void WaitCursor(int32_t on) { Journal(dmconn::HostUtilityCallbacks, 2, {on}, 0); }
void UserAbort() { Journal(dmconn::HostUtilityCallbacks, 12, {}, 0); }

} // namespace

// Writes with unchecked indices up to 106, so the model table must have been filled before. Slots
// not named here keep the entry they had.
void InstallProjectSlots(HostTables& tables)
{
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[10] = Slot(&ReadProject);
    model[11] = Slot(&WriteProject);
    model[12] = Slot(&ReadProjectAndCounts);
    model[13] = Slot(&CreateProject);
    model[14] = Slot(&LoadProject);
    model[15] = Slot(&SaveProject);
    model[16] = Slot(&SaveProjectAs);
    model[17] = Slot(&CloseProject);
    model[18] = Slot(&BuildingHandle);
    // The number stands twice on purpose: the index places the function and the template argument
    // is what it journals. The two must be changed together.
    model[19] = Slot(&ListHandle<19, &ProjectLists::terrains>);
    model[20] = Slot(&ListHandle<20, &ProjectLists::guides>);
    model[21] = Slot(&ListHandle<21, &ProjectLists::dimensions>);
    model[22] = Slot(&ListHandle<22, &ProjectLists::labelings>);
    model[23] = Slot(&ListHandle<23, &ProjectLists::cuts>);
    model[24] = Slot(&ListHandle<24, &ProjectLists::dwellings>);
    model[31] = Slot(&CreateBuilding);
    model[42] = Slot(&SetCurrentBuilding);
    model[46] = Slot(&DefaultStory);
    model[50] = Slot(&CurrentStory);
    model[51] = Slot(&SetCurrentStory);
    model[78] = Slot(&ShowAll);
    model[106] = Slot(&TextureName);
}

// Slots 4 and 5 of this table, which register and find wrappers, are set by SimHost::BuildTables.
void InstallIdentitySlots(HostTables& tables)
{
    std::vector<HostFunction>& identity = tables[dmconn::HostIdentityCallbacks];
    identity[0] = Slot(&IdOfHandle);
    identity[2] = Slot(&KindOfHandle);
    identity[3] = Slot(&WatchHandle);
    identity[6] = Slot(&TypeMask);
    identity[8] = Slot(&HandleOfId);
}

// Covers two tables, since the wait cursor and the abort belong to the utility callbacks.
void InstallStatusSlots(HostTables& tables)
{
    std::vector<HostFunction>& status = tables[dmconn::HostStatusCallbacks];
    status[0] = Slot(&StatusText);
    status[1] = Slot(&StartProgress);
    status[2] = Slot(&StopProgress);
    status[3] = Slot(&ProgressSubTitle);
    status[4] = Slot(&ProgressValue);
    status[5] = Slot(&ProgressFunctions);
    status[6] = Slot(&StatusLineFunction);
    std::vector<HostFunction>& utility = tables[dmconn::HostUtilityCallbacks];
    utility[2] = Slot(&WaitCursor);
    utility[12] = Slot(&UserAbort);
}

// Returns a reference to the live record, so later registrations show through it. Each pointer can
// be null and has to be checked before it is called.
const LibraryStatusFunctions& StatusFunctions() { return g_status; }

} // namespace domalsim
