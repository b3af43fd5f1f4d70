// The stand-in host's views (HostViewCallbacks 0, 5 to 33), global settings
// (HostSettingsCallbacks 0 to 7, 10, 14, 15), persons, area and background
// settings (HostModelCallbacks 7, 8, 25, 26, 29, 30) and project previews
// (HostUtilityCallbacks 3, 4), over HostViews.h. Every call is journaled;
// records are journaled in hex, texts as the library handed them over.
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "HostInteraction.h"
#include "HostViews.h"
#include "ProjectRecords.h"
#include "SettingsRecords.h"
#include "SimHost.h"
#include "SlotJournal.h"

#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace dmconn;

// The model is fetched anew at each use, so the slots follow whichever one is current and hold no
// reference between calls.
HostViewsModel& Views() { return CurrentHostViews(); }

void Journal(HostTable table, int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(table), slot, arguments, result);
}

// Two hex digits per byte, so the bytes 01 and ff become "01ff". A null record becomes JSON null,
// which keeps it apart from a record full of zeros.
QJsonValue Hex(const void* record, std::size_t size)
{
    return record ? QJsonValue(QString::fromLatin1(QByteArray(static_cast<const char*>(record), qsizetype(size)).toHex()))
                  : QJsonValue();
}


// The cast drops the signature, so the compiler can't tell when a function doesn't fit its slot.
// Parameters and return type have to agree with what the library calls there.
template<class Function>
HostFunction Slot(Function function)
{
    return reinterpret_cast<HostFunction>(function);
}

// A stored record into the library's, at most its size.
void CopyOut(const QByteArray& stored, void* record, std::size_t size)
{
    // Clearing first leaves zeros where the stored record is shorter, and the minimum keeps a
    // longer one from running past the target. With 4 stored bytes and a record of 12, 4 are
    // copied and 8 stay zero; nothing stored gives a zeroed record.
    std::memset(record, 0, size);
    std::memcpy(record, stored.constData(), std::min(size, std::size_t(stored.size())));
}

// Views.

int32_t ViewsInfoSlot(ViewsInfo* info)
{
    *info = {};
    // This count is the exclusive upper bound for the index of slot 5. The two external view
    // values come from the interaction model, not from the views.
    info->count = int32_t(Views().views.size());
    info->availableExternalViews = CurrentHostInteraction().availableExternalViews;
    info->visibleExternalViews = CurrentHostInteraction().visibleExternalViews;
    Journal(HostViewCallbacks, 0, {}, 1);
    return 1;
}

// An index outside the list gives handle 0.
int32_t ViewHandle(int32_t index)
{
    const int32_t handle = index >= 0 && index < Views().views.size() ? Views().views.at(index).handle : 0;
    Journal(HostViewCallbacks, 5, {index}, handle);
    return handle;
}

// Record and state can be asked for separately, with null for the part not wanted. For an unknown
// handle the result is 0 and neither target is written.
int32_t ViewRecordSlot(int32_t handle, ViewRecord* record, ViewState* state)
{
    const HostView* view = Views().FindView(handle);
    if (view && record)
        *record = view->record;
    if (view && state)
        *state = view->state;
    Journal(HostViewCallbacks, 6, {handle, record != nullptr, state != nullptr}, view ? 1 : 0);
    return view ? 1 : 0;
}

// The whole record is replaced. With an unknown handle the bytes still reach the journal, but the
// result is 0 and nothing is stored.
int32_t WriteViewRecord(int32_t handle, const ViewRecord* record)
{
    HostView* view = Views().FindView(handle);
    if (view)
        view->record = *record;
    Journal(HostViewCallbacks, 7, {handle, Hex(record, sizeof *record)}, view ? 1 : 0);
    return view ? 1 : 0;
}

// A member that only asks the host to act: journaled with its numbers.
template<int Slot, class... Arguments>
int32_t ViewAction(int32_t handle, Arguments... arguments)
{
    // Slot is here the template's number, not the function of that name. The numbers after the
    // handle are journaled in the order they came, and the answer is 1 whether or not a view with
    // that handle exists.
    Journal(HostViewCallbacks, Slot, {handle, arguments...}, 1);
    return 1;
}

// sizeof looks just at the type, so null settings are not dereferenced here and end up as JSON
// null. The same holds for the other Hex calls of this form.
int32_t PrintView(int32_t handle, const PrintSettingsRecord* settings, int32_t dialog, int32_t pages)
{
    Journal(HostViewCallbacks, 9, {handle, Hex(settings, sizeof *settings), dialog, pages}, 1);
    return 1;
}

// No picture is written; the settings and the file text are journaled, and the call reports
// success.
int32_t SaveViewPicture(int32_t handle, const SavePictureSettingsRecord* settings, const char* file)
{
    Journal(HostViewCallbacks, 10, {handle, Hex(settings, sizeof *settings), HostTextJson(file)}, 1);
    return 1;
}

// The point is optional: null is journaled as JSON null, otherwise two numbers are read from it.
int32_t ZoomView(int32_t handle, const int32_t* point, float factor)
{
    Journal(HostViewCallbacks, 18,
            {handle, point ? QJsonValue(QJsonArray{point[0], point[1]}) : QJsonValue(), double(factor)}, 1);
    return 1;
}

int32_t PlayWalkFile(int32_t handle, const char* file, int32_t device)
{
    Journal(HostViewCallbacks, 23, {handle, HostTextJson(file), device}, 1);
    return 1;
}

// The mode goes into the journal but does not select anything: the view's one snapshot is given
// out for each mode, and slot 26 gives out the same one.
int32_t GetCutViewing(int32_t handle, int32_t mode, ViewingSnapshot* snapshot)
{
    const HostView* view = Views().FindView(handle);
    if (view)
        *snapshot = view->viewing;
    Journal(HostViewCallbacks, 24, {handle, mode}, view ? 1 : 0);
    return view ? 1 : 0;
}

// The model is not changed, so slot 24 goes on answering with the snapshot the view already had.
int32_t SetCutViewing(int32_t handle, int32_t mode, const Viewing2DRecord* viewing)
{
    Journal(HostViewCallbacks, 25, {handle, mode, Hex(viewing, sizeof *viewing)}, 1);
    return 1;
}

int32_t GetViewing(int32_t handle, ViewingSnapshot* plan, ViewingSnapshot* top, ViewingSnapshot* perspective)
{
    const HostView* view = Views().FindView(handle);
    // The first pointer that isn't null wins, in the order plan, top, perspective; further ones
    // are not filled. With top and perspective given, just top is written. The result depends on
    // the view alone, so it is 1 for a known view even when nothing was asked.
    ViewingSnapshot* asked = plan ? plan : top ? top : perspective;
    if (view && asked)
        *asked = view->viewing;
    Journal(HostViewCallbacks, 26, {handle, plan != nullptr, top != nullptr, perspective != nullptr}, view ? 1 : 0);
    return view ? 1 : 0;
}

// A viewing that was left out is journaled as JSON null. As with slot 25, nothing is stored, so
// GetViewing does not reflect this call.
int32_t SetViewing(int32_t handle, const Viewing2DRecord* plan, const Viewing2DRecord* top,
                   const Viewing3DRecord* perspective)
{
    Journal(HostViewCallbacks, 27,
            {handle, Hex(plan, sizeof *plan), Hex(top, sizeof *top), Hex(perspective, sizeof *perspective)}, 1);
    return 1;
}

// Story 0 stands for an unknown view too, so the result alone does not tell the two apart.
int32_t ViewStory(int32_t handle)
{
    const HostView* view = Views().FindView(handle);
    const int32_t story = view ? view->story : 0;
    Journal(HostViewCallbacks, 28, {handle}, story);
    return story;
}

// The new story is what slot 28 gives from now on. An unknown handle stores nothing but is
// answered with 1 as well.
int32_t SetViewStory(int32_t handle, int32_t story)
{
    if (HostView* view = Views().FindView(handle))
        view->story = story;
    Journal(HostViewCallbacks, 29, {handle, story}, 1);
    return 1;
}

int32_t SetCaption(int32_t handle, const char* caption)
{
    Journal(HostViewCallbacks, 31, {handle, HostTextJson(caption)}, 1);
    return 1;
}

// Registrations are appended without looking for an equal one, so registering twice keeps two
// entries. The journal notes just whether a callback was given, as its address would differ
// between runs.
void RegisterNotice(int32_t context, int32_t view, int32_t kind, void (*notify)(int32_t, int32_t, const void*))
{
    Views().noticeRegistrations.append({context, view, kind, notify});
    Journal(HostViewCallbacks, 33, {context, view, kind, notify != nullptr}, 0);
}

// Global settings: the read slots fill the record, the write slots take it.

template<int ReadSlot, class Record>
int32_t ReadSettings(Record* record)
{
    // The model can make the daylight read fail on request. The record is then left untouched and
    // the result is 0; the other read slots do not look at this switch.
    const bool fails = ReadSlot == 14 && Views().dayLightFails;
    if (!fails) {
        CopyOut(Views().settings.value(ReadSlot), record, sizeof *record);
        // The stored daylight bytes carry a null pointer after a write, so the path is filled in
        // after the copy. It points into the model's own text, which holds until slot 15 replaces
        // that text.
        if constexpr (std::is_same_v<Record, DayLightSettingsRecord>)
            record->sunLightTexturePath = Views().dayLightTexturePath.constData();
    }
    Journal(HostSettingsCallbacks, ReadSlot, {}, fails ? 0 : 1);
    return fails ? 0 : 1;
}

// The text is copied during the call; the record keeps no pointer. The
// library may hand back the text the host handed out, which the copy
// replaces: it is journaled first.
template<int WriteSlot, class Record>
int32_t WriteSettings(const Record* record)
{
    // Work is done on a copy because the library's record is const and the pointer in it has to be
    // cleared before the bytes are kept.
    Record stored = *record;
    QJsonArray arguments;
    if constexpr (std::is_same_v<Record, DayLightSettingsRecord>) {
        arguments.append(HostTextJson(record->sunLightTexturePath));
        // A null path is stored as an empty text, so reading it back gives a pointer to an empty
        // string instead of null.
        Views().dayLightTexturePath = QByteArray(record->sunLightTexturePath ? record->sunLightTexturePath : "");
        stored.sunLightTexturePath = nullptr;
    }
    // Records are filed under the number of the read slot, which is one below the write slot: what
    // slot 15 writes is kept under 14, where ReadSettings<14> looks.
    Views().settings[WriteSlot - 1] = QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored);
    // The hex goes in front of the path that may already be in the list. It is taken from the
    // cleared copy, so no address gets into the journal.
    arguments.prepend(Hex(&stored, sizeof stored));
    Journal(HostSettingsCallbacks, WriteSlot, arguments, 1);
    return 1;
}

// An unknown paper size gives 0 and leaves width and height as the caller had them.
int32_t PaperDimensions(int32_t size, float* width, float* height)
{
    const bool known = Views().paperSizes.contains(size);
    if (known) {
        *width = Views().paperSizes.value(size)[0];
        *height = Views().paperSizes.value(size)[1];
    }
    Journal(HostSettingsCallbacks, 10, {size}, known ? 1 : 0);
    return known ? 1 : 0;
}

// Persons, area settings and backgrounds of the project (or the defaults).

int32_t ReadPerson(int32_t which, PersonRecord* record, int32_t defaults)
{
    // The reference matters: the pointers handed out below lead into the model's texts, and texts
    // added to a local list would be gone when the call returns. An entry that does not exist yet
    // is created here.
    QList<QByteArray>& kept = Views().persons[{which, defaults != 0}];
    // Nine texts are handed out, so a shorter list is padded with empty ones. A list of two gets
    // seven more, which the library sees as empty strings, not null pointers.
    if (kept.size() < 9)
        kept.resize(9);
    for (int i = 0; i < 9; ++i)
        record->texts[i] = kept.at(i).constData();
    Journal(HostModelCallbacks, 8, {which, defaults}, 1);
    return 1;
}

int32_t WritePerson(int32_t which, const PersonRecord* record, int32_t defaults)
{
    // The new list is complete before it replaces the kept one, since the record may still hold
    // pointers that ReadPerson handed out from the old texts. Null texts are kept as empty ones.
    QList<QByteArray> texts;
    QJsonArray journaled;
    for (const char* text : record->texts) {
        texts.append(QByteArray(text ? text : ""));
        journaled.append(HostTextJson(text));
    }
    Views().persons[{which, defaults != 0}] = texts;
    Journal(HostModelCallbacks, 7, {which, journaled, defaults}, 1);
    return 1;
}

int32_t ReadAreaSettings(IIBvSettingsRecord* record, int32_t defaults)
{
    // Index 1 holds the defaults and index 0 the project's settings; a nonzero argument of
    // whatever value selects the defaults.
    CopyOut(Views().areaSettings[defaults != 0 ? 1 : 0], record, sizeof *record);
    Journal(HostModelCallbacks, 29, {defaults}, 1);
    return 1;
}

int32_t WriteAreaSettings(const IIBvSettingsRecord* record, int32_t defaults)
{
    // The bytes are copied, so the record may go away after the call. Slot 29 reads the same index
    // back.
    Views().areaSettings[defaults != 0 ? 1 : 0] = QByteArray(reinterpret_cast<const char*>(record), sizeof *record);
    Journal(HostModelCallbacks, 30, {Hex(record, sizeof *record), defaults}, 1);
    return 1;
}

int32_t ReadBackground(BackgroundSettingsRecord* record, int32_t day, int32_t defaults)
{
    // The copy comes first because it overwrites the whole record, picture pointers included. The
    // two picture texts are shared by the day, night, project and default variants, while the rest
    // of the record is kept per combination.
    CopyOut(Views().backgrounds.value({day != 0, defaults != 0}), record, sizeof *record);
    record->backPictureFile = Views().backgroundPictures[0].constData();
    record->foregroundPictureFile = Views().backgroundPictures[1].constData();
    Journal(HostModelCallbacks, 25, {day, defaults}, 1);
    return 1;
}

// The picture texts are copied; the stored record keeps no pointers. The
// library may hand back the texts the host handed out, which the copies
// replace: they are journaled first.
int32_t WriteBackground(const BackgroundSettingsRecord* record, int32_t day, int32_t defaults)
{
    BackgroundSettingsRecord stored = *record;
    // Clearing the pointers keeps addresses out of the hex and out of the stored bytes;
    // ReadBackground puts in current ones.
    stored.backPictureFile = stored.foregroundPictureFile = nullptr;
    Journal(HostModelCallbacks, 26,
            {Hex(&stored, sizeof stored), HostTextJson(record->backPictureFile),
             HostTextJson(record->foregroundPictureFile), day, defaults},
            1);
    const char* texts[2] = {record->backPictureFile, record->foregroundPictureFile};
    // Both copies are made before either replaces what a text may point into.
    QByteArray copies[2] = {QByteArray(texts[0] ? texts[0] : ""), QByteArray(texts[1] ? texts[1] : "")};
    // After the swap the old texts live on in the local copies until the function returns, so the
    // library's pointers are not left dangling during the call.
    for (std::size_t i = 0; i < 2; ++i)
        Views().backgroundPictures[i].swap(copies[i]);
    // Both switches are reduced to bool for the key, so day 1 and day 2 name the same entry.
    Views().backgrounds[{day != 0, defaults != 0}] = QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored);
    return 1;
}

// Previews of a project file: the host's data until the library releases it.
int32_t ReadPreview(const char* file, ProjectPreviewRecord* record)
{
    // A null file name is looked up as an empty name.
    const QString name = DecodeHostText(file ? file : "");
    const bool known = Views().previews.contains(name);
    *record = {};
    if (known) {
        // A reference to the stored preview, so the pointers lead into the model's data and not
        // into a copy that ends with the call. The name is known to exist here, so the lookup adds
        // nothing.
        const HostViewsModel::Preview& preview = Views().previews[name];
        *record = {reinterpret_cast<const uint8_t*>(preview.construction.constData()), uint32_t(preview.construction.size()),
                   reinterpret_cast<const uint8_t*>(preview.design.constData()), uint32_t(preview.design.size()),
                   preview.description.constData()};
        // An empty QByteArray still returns a non-null constData(), so a missing picture has to be
        // turned into a null pointer by hand. Its size is already 0.
        if (preview.construction.isEmpty())
            record->constructionPreview = nullptr;
        if (preview.design.isEmpty())
            record->designPreview = nullptr;
    }
    Journal(HostUtilityCallbacks, 3, {name}, known ? 1 : 0);
    return known ? 1 : 0;
}

// Nothing is freed, because ReadPreview lent pointers into the model's own data. The call is noted
// in the journal.
void ReleasePreview(const ProjectPreviewRecord* record)
{
    Journal(HostUtilityCallbacks, 4, {record != nullptr}, 0);
}

} // namespace

// The tables must be large enough beforehand, since indexing does not grow them: at least 34
// entries for views, 16 for settings, 31 for the model and 5 for utilities.
void InstallViewSlots(HostTables& tables)
{
    std::vector<HostFunction>& view = tables[HostViewCallbacks];
    view[0] = Slot(&ViewsInfoSlot);
    view[5] = Slot(&ViewHandle);
    view[6] = Slot(&ViewRecordSlot);
    view[7] = Slot(&WriteViewRecord);
    // The template's number must equal the index it is stored under, or calls are journaled under
    // the wrong slot. The types after it are the parameters that follow the handle: ViewAction<21,
    // int32_t, int32_t> takes a handle and two numbers.
    view[8] = Slot(&ViewAction<8>);
    view[9] = Slot(&PrintView);
    view[10] = Slot(&SaveViewPicture);
    view[11] = Slot(&ViewAction<11, int32_t>);
    view[12] = Slot(&ViewAction<12>);
    view[13] = Slot(&ViewAction<13, int32_t, int32_t>);
    view[14] = Slot(&ViewAction<14, int32_t>);
    view[15] = Slot(&ViewAction<15, int32_t>);
    view[16] = Slot(&ViewAction<16>);
    view[17] = Slot(&ViewAction<17>);
    view[18] = Slot(&ZoomView);
    view[19] = Slot(&ViewAction<19>);
    view[20] = Slot(&ViewAction<20>);
    view[21] = Slot(&ViewAction<21, int32_t, int32_t>);
    view[22] = Slot(&ViewAction<22, int32_t, int32_t, int32_t>);
    view[23] = Slot(&PlayWalkFile);
    view[24] = Slot(&GetCutViewing);
    view[25] = Slot(&SetCutViewing);
    view[26] = Slot(&GetViewing);
    view[27] = Slot(&SetViewing);
    view[28] = Slot(&ViewStory);
    view[29] = Slot(&SetViewStory);
    view[30] = Slot(&ViewAction<30, int32_t>);
    view[31] = Slot(&SetCaption);
    view[32] = Slot(&ViewAction<32, int32_t>);
    view[33] = Slot(&RegisterNotice);
    // Reads sit on even numbers with their writes on the next odd one. WriteSettings relies on
    // this when it files a record under its own number minus one.
    std::vector<HostFunction>& settings = tables[HostSettingsCallbacks];
    settings[0] = Slot(&ReadSettings<0, PrintSettingsRecord>);
    settings[1] = Slot(&WriteSettings<1, PrintSettingsRecord>);
    settings[2] = Slot(&ReadSettings<2, SavePictureSettingsRecord>);
    settings[3] = Slot(&WriteSettings<3, SavePictureSettingsRecord>);
    settings[4] = Slot(&ReadSettings<4, ZoomSettingsRecord>);
    settings[5] = Slot(&WriteSettings<5, ZoomSettingsRecord>);
    settings[6] = Slot(&ReadSettings<6, WalkSettingsRecord>);
    settings[7] = Slot(&WriteSettings<7, WalkSettingsRecord>);
    settings[10] = Slot(&PaperDimensions);
    settings[14] = Slot(&ReadSettings<14, DayLightSettingsRecord>);
    settings[15] = Slot(&WriteSettings<15, DayLightSettingsRecord>);
    std::vector<HostFunction>& model = tables[HostModelCallbacks];
    // Persons are the other way round from the settings: the write slot comes before the read
    // slot.
    model[7] = Slot(&WritePerson);
    model[8] = Slot(&ReadPerson);
    model[25] = Slot(&ReadBackground);
    model[26] = Slot(&WriteBackground);
    model[29] = Slot(&ReadAreaSettings);
    model[30] = Slot(&WriteAreaSettings);
    std::vector<HostFunction>& utility = tables[HostUtilityCallbacks];
    utility[3] = Slot(&ReadPreview);
    utility[4] = Slot(&ReleasePreview);
}

} // namespace domalsim
