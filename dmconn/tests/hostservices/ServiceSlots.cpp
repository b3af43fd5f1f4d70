/*
 * Puts recording functions into the application's host callback tables, so that a test can see
 * what the application asked for and choose what it gets back. Constructing a ServiceSlots sets
 * g_slots, fills slots of the FakeHost and installs three tables of its own. The free functions
 * reach that object through g_slots, since a plain function pointer carries no context. A call is
 * journaled in calls and answered from answers, which the test sets beforehand. The host tables
 * must be installed before the constructor runs, and the object must outlive the calls made
 * through its slots.
 */
#include "ServiceSlots.h"

#include "CDmoWriteParams.h"
#include "ProjectRecords.h"
#include "HostSlot.h"
#include "HostText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace dmconn::testing {

namespace {

// Set by the constructor and cleared by the destructor, so one ServiceSlots can be in use at a
// time; a second one would take over the journal.
ServiceSlots* g_slots = nullptr;

QString Text(int32_t value) { return QString::number(value); }
QString Text(float value) { return QString::number(double(value)); }
// Takes char* as well as const char*, so a buffer passed plainly is read as text up to its
// terminator. Pointers meant to show as ptr or null are cast to const void* for the overload
// below.
QString Text(const char* value) { return value ? FromHostText(value) : QStringLiteral("null"); }
QString Text(const void* value) { return value ? QStringLiteral("ptr") : QStringLiteral("null"); }

template<class... Args>
void Record(const char* table, int slot, Args... args)
{
    const QStringList texts{Text(args)...};
    // The joined texts go in last, so a "%1" inside a text stays as it came. A SetCompass call
    // with 1, 0.5, the point (2, 3) and 4 gives "HostModelCallbacks 28 [1,0.5,2,3,4]"; no
    // arguments give "[]".
    g_slots->calls.append(QStringLiteral("%1 %2 [%3]").arg(QLatin1String(table)).arg(slot).arg(texts.join(u',')));
}

const ServiceAnswers& Answers() { return g_slots->answers; }
// The flag, not the content, tells null from an empty text. The pointer reaches into answers.text,
// so it holds until the test changes that text.
const char* AnswerText() { return Answers().textIsNull ? nullptr : Answers().text.constData(); }

// The answer text in a host-filled buffer, as many bytes as it has: a text
// of 260 bytes leaves no terminator in a buffer of 260.
void WriteText(char* buffer)
{
    // With a null text the buffer keeps what the caller had in it. A text of 5 bytes is copied as
    // 6, with its terminator. The length is not cut, so the text must fit the caller's buffer.
    if (!Answers().textIsNull)
        std::memcpy(buffer, Answers().text.constData(), std::size_t(Answers().text.size()) + (Answers().text.size() < 260 ? 1 : 0));
}

// A slot that records its arguments and gives the services' answer.
template<int Table, int Slot, class... Args>
int32_t Answered(Args... args)
{
    Record(HostTableName(Table), Slot, args...);
    return Answers().result;
}

// A slot whose last argument receives the answer number.
template<int Table, int Slot, class... Args>
int32_t RecordedNumberOut(Args... args, int32_t* out)
{
    // The pointer is journaled first and then written through without a null test, so the caller
    // must pass a real one.
    Record(HostTableName(Table), Slot, args..., static_cast<const void*>(out));
    *out = Answers().number;
    return Answers().result;
}

// A slot whose last argument receives the answer text.
template<int Table, int Slot, class... Args>
int32_t RecordedTextOut(Args... args, const char** out)
{
    Record(HostTableName(Table), Slot, args..., static_cast<const void*>(out));
    *out = AnswerText();
    return Answers().result;
}

template<int Table, int Slot, class... Args>
const char* RecordedText(Args... args)
{
    // The text pointer itself is the answer here, so answers.result plays no part.
    Record(HostTableName(Table), Slot, args...);
    return AnswerText();
}

int32_t DatabaseConfiguration(const char** record)
{
    // The record is taken as at least two text pointers; the first may be answered with null, the
    // second is fixed.
    Record("HostDatabaseCallbacks", 0, static_cast<const void*>(record));
    record[0] = AnswerText();
    record[1] = "dbdll";
    return Answers().result;
}

int32_t DatabaseInfo(int32_t index, int32_t* active, int32_t* id, char* physical, char* logical)
{
    // Both buffers are journaled as texts, so they must hold terminated strings on entry.
    Record("HostDatabaseCallbacks", 1, index, static_cast<const void*>(active), static_cast<const void*>(id),
           physical, logical);
    *active = Answers().number;
    *id = Answers().number;
    WriteText(physical);
    // The name is not plain ASCII, so a wrong decoding of host text shows in what the application
    // returns.
    std::strcpy(logical, ToHostText(QStringLiteral("logický")).constData());
    return Answers().result;
}

int32_t DatabaseInfoById(int32_t index, int32_t* active, int32_t* unused, char* physical, char* logical)
{
    // The third argument is journaled but not written, unlike id in DatabaseInfo.
    Record("HostDatabaseCallbacks", 2, index, static_cast<const void*>(active), static_cast<const void*>(unused),
           physical, logical);
    *active = Answers().number;
    WriteText(physical);
    std::strcpy(logical, ToHostText(QStringLiteral("logický")).constData());
    return Answers().result;
}

const char* KeyFromParts(int32_t database, int32_t object, int32_t type, const uint8_t* guid)
{
    Record("HostDatabaseCallbacks", 3, database, object, type, static_cast<const void*>(guid));
    // Copied during the call, because the caller's 16 bytes may be gone once it returns.
    g_slots->lastRecord = QByteArray(reinterpret_cast<const char*>(guid), 16);
    return AnswerText();
}

int32_t PartsFromKey(const char* key, int32_t* database, int32_t* object, int32_t* type, uint8_t* guid)
{
    // The key is journaled, not parsed. An answer number of 7 gives database 7, object 8, type 2
    // and guid bytes a0 to af, so mixed-up arguments show.
    Record("HostDatabaseCallbacks", 4, key);
    *database = Answers().number;
    *object = Answers().number + 1;
    *type = 2;
    for (int i = 0; i < 16; ++i)
        guid[i] = uint8_t(0xa0 + i);
    return Answers().result;
}

// The texture id of a name is its trailing number; its name is "tex<id>".
int32_t TextureId(const char* name)
{
    Record("HostModelCallbacks", 105, name);
    QByteArray text(name ? name : "");
    // Counts digits from the end: "tex12" has two and gives 12, while "tex" and a null name leave
    // an empty text and give 0. The cast is needed because isdigit is undefined for negative char
    // values.
    int digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[text.size() - 1 - digits])))
        ++digits;
    return text.right(digits).toInt();
}

const char* TextureName(int32_t id)
{
    Record("HostModelCallbacks", 106, id);
    // Static, so the returned pointer stays valid after the call, until the next call replaces the
    // name. Id 0 is answered with null.
    static QByteArray name;
    name = "tex" + QByteArray::number(id);
    return id == 0 ? nullptr : name.constData();
}

int32_t GetCompass(int32_t isDefault, float* phi, float* point, float* radius)
{
    Record("HostModelCallbacks", 27, isDefault, static_cast<const void*>(phi), static_cast<const void*>(point),
           static_cast<const void*>(radius));
    *phi = Answers().value;
    // The caller's point must have room for two floats. A value of 2 gives phi 2, point (3, 4) and
    // radius 5.
    point[0] = Answers().value + 1;
    point[1] = Answers().value + 2;
    *radius = Answers().value + 3;
    return Answers().result;
}

int32_t SetCompass(int32_t isDefault, float phi, const float* point, float radius)
{
    Record("HostModelCallbacks", 28, isDefault, phi, point[0], point[1], radius);
    return Answers().result;
}

int32_t ProjectPreview(const char* name, ProjectPreviewRecord* record)
{
    Record("HostUtilityCallbacks", 3, name, static_cast<const void*>(record));
    static const char description[] = "Rodinný dům";
    record->description = description;
    return Answers().result;
}

// The dialogs journal the buffers as they came and leave the answer text
// as the chosen file name.
int32_t FileDialog(int slot, int32_t parent, const char* caption, char* file, char* folder)
{
    Record("HostUtilityCallbacks", slot, parent, caption, static_cast<const char*>(file),
           static_cast<const char*>(folder));
    // Has to follow the journal entry, which would otherwise show the answer instead of the
    // caller's buffer. The folder is left as it came.
    WriteText(file);
    return Answers().result;
}

int32_t TextureDialog(int32_t parent, const char* caption, char* file, char* folder)
{
    return FileDialog(5, parent, caption, file, folder);
}

int32_t ObjectDialog(int32_t parent, const char* caption, int32_t objects, int32_t groups, char* file, char* folder)
{
    // One call makes two entries under slot 6: the objects and groups here, then the shared dialog
    // entry.
    Record("HostUtilityCallbacks", 6, objects, groups);
    return FileDialog(6, parent, caption, file, folder);
}

int32_t ProjectDialog(int32_t parent, const char* caption, char* file, char* folder)
{
    return FileDialog(7, parent, caption, file, folder);
}

// Must match the layout of the record the application passes, since it is read and written in
// place. ids points to count entries in the caller's memory.
struct TextureMenu {
    int32_t flags, currentId, reserved;
    int32_t* ids;
    int32_t count, changed;
};

// The user picks texture 9 for the second entry when the answer number is
// 1, and makes texture 8 the current one when it is 2 or more.
int32_t TrackTextureMenu(int32_t flags, int32_t x, int32_t y, int32_t parent, const int32_t* exclusion,
                         TextureMenu* menu)
{
    QStringList ids;
    for (int32_t i = 0; i < menu->count; ++i)
        ids.append(QString::number(menu->ids[i]));
    Record("HostUtilityCallbacks", 11, flags, x, y, parent, exclusion[0], exclusion[1], exclusion[2], exclusion[3],
           exclusion[4], menu->flags, menu->currentId, menu->count);
    // Extends the entry Record has just added, so no other call may be journaled in between. Ids 3
    // and 4 add " ids 3 4".
    g_slots->calls.last() += QStringLiteral(" ids ") + ids.join(u' ');
    if (Answers().number >= 1 && menu->count > 1) {
        menu->ids[1] = 9;
        menu->changed = 1;
    }
    // A number of 2 also passes the test above, so with two entries both changes are made. Setting
    // currentId alone does not set changed.
    if (Answers().number >= 2)
        menu->currentId = 8;
    return Answers().result;
}

QString RequestText(const void* request)
{
    struct Request {
        const char* fileName;
        int32_t showFileDialog, showPropertyDialog, option;
    };
    const auto* r = static_cast<const Request*>(request);
    // A file name a.dmo with 1, 0 and 3 gives "a.dmo,1,0,3"; a null name gives "null" in its
    // place.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(Text(r->fileName))
        .arg(r->showFileDialog)
        .arg(r->showPropertyDialog)
        .arg(r->option);
}

void KeepDmo(const DmoWriteParamsRecord* dmo)
{
    // Copies the record's own bytes; a pointer in it, such as logName, is kept as an address and
    // not followed. A null record empties lastRecord, so nothing of an earlier call remains.
    g_slots->lastRecord = dmo ? QByteArray(reinterpret_cast<const char*>(dmo), sizeof *dmo) : QByteArray();
}

int32_t ProjectDmoParams(DmoWriteParamsRecord* record)
{
    Record("HostExportCallbacks", 1, static_cast<const void*>(record));
    static QByteArray name;
    // The static copy keeps logName valid after the call, even if the test then changes
    // answers.text.
    name = Answers().text;
    record->defaultZ = Answers().value;
    record->logName = AnswerText() ? name.constData() : nullptr;
    record->hasGravity = 1;
    return Answers().result;
}

int32_t ExportProjectDmo(const void* request, const DmoWriteParamsRecord* dmo)
{
    // Text() decodes a const char* as host text, so the request is encoded first. The temporary
    // lives until Record returns.
    Record("HostExportCallbacks", 2, ToHostText(RequestText(request)).constData(), static_cast<const void*>(dmo));
    KeepDmo(dmo);
    return Answers().result;
}

int32_t ExportProjectO2c(const void* request, const DmoWriteParamsRecord* dmo, const void* o2c)
{
    Record("HostExportCallbacks", 3, ToHostText(RequestText(request)).constData(), static_cast<const void*>(dmo), o2c);
    KeepDmo(dmo);
    return Answers().result;
}

int32_t ExportObjectDmo(int32_t handle, const void* request, const DmoWriteParamsRecord* dmo)
{
    Record("HostExportCallbacks", 4, handle, ToHostText(RequestText(request)).constData(),
           static_cast<const void*>(dmo));
    KeepDmo(dmo);
    return Answers().result;
}

int32_t ExportObjectO2c(int32_t handle, const void* request, const DmoWriteParamsRecord* dmo, const void* o2c)
{
    Record("HostExportCallbacks", 5, handle, ToHostText(RequestText(request)).constData(),
           static_cast<const void*>(dmo), o2c);
    KeepDmo(dmo);
    return Answers().result;
}

void GetLight(float* value)
{
    Record("HostSettingsCallbacks", 12, static_cast<const void*>(value));
    *value = Answers().value;
}

} // namespace

ServiceSlots::ServiceSlots(FakeHost& host)
{
    g_slots = this;
    constexpr HostTable S = HostSelectionCallbacks;
    constexpr HostTable M = HostModelCallbacks;
    constexpr HostTable U = HostUtilityCallbacks;
    host.SetSlot(HostSelectionCallbacks, 5, Slot(&Answered<S, 5>));
    // The leading argument types are spelt out because a pack that stands before another parameter
    // cannot be deduced. This one becomes int32_t(int32_t, const char**), which must match how the
    // application calls the slot.
    host.SetSlot(HostSelectionCallbacks, 6, Slot(&RecordedTextOut<S, 6, int32_t>));
    host.SetSlot(HostSelectionCallbacks, 7, Slot(&RecordedNumberOut<S, 7, int32_t>));
    host.SetSlot(HostSelectionCallbacks, 8, Slot(&RecordedNumberOut<S, 8, int32_t, int32_t>));
    host.SetSlot(HostSelectionCallbacks, 9, Slot(&RecordedTextOut<S, 9, int32_t, int32_t>));
    host.SetSlot(HostSelectionCallbacks, 10, Slot(&Answered<S, 10, int32_t, int32_t, int32_t>));
    host.SetSlot(HostSelectionCallbacks, 11, Slot(&RecordedNumberOut<S, 11, int32_t>));
    host.SetSlot(HostSelectionCallbacks, 12, Slot(&Answered<S, 12, int32_t, int32_t, int32_t>));
    host.SetSlot(HostSelectionCallbacks, 13, Slot(&RecordedNumberOut<S, 13, int32_t>));
    host.SetSlot(HostSelectionCallbacks, 14, Slot(&RecordedNumberOut<S, 14, int32_t>));
    host.SetSlot(HostSelectionCallbacks, 15, Slot(&Answered<S, 15, int32_t, int32_t>));
    host.SetSlot(M, 27, Slot(&GetCompass));
    host.SetSlot(M, 28, Slot(&SetCompass));
    host.SetSlot(M, 105, Slot(&TextureId));
    host.SetSlot(M, 106, Slot(&TextureName));
    host.SetSlot(M, 107, Slot(&RecordedText<M, 107, int32_t>));
    host.SetSlot(M, 342, Slot(&Answered<M, 342, const char*>));
    host.SetSlot(U, 3, Slot(&ProjectPreview));
    host.SetSlot(U, 4, Slot(&Answered<U, 4, const void*>));
    host.SetSlot(U, 5, Slot(&TextureDialog));
    host.SetSlot(U, 6, Slot(&ObjectDialog));
    host.SetSlot(U, 7, Slot(&ProjectDialog));
    host.SetSlot(U, 11, Slot(&TrackTextureMenu));
    // Snapshots of the print and picture-saving settings.
    host.SetSlot(HostSettingsCallbacks, 0, Slot(&Answered<HostSettingsCallbacks, 0, const void*>));
    host.SetSlot(HostSettingsCallbacks, 2, Slot(&Answered<HostSettingsCallbacks, 2, const void*>));
    host.SetSlot(HostSettingsCallbacks, 12, Slot(&GetLight));
    host.SetSlot(HostSettingsCallbacks, 13, Slot(&Answered<HostSettingsCallbacks, 13, float>));

    // The tables installed below point into these member arrays. Entries not filled here stay
    // null.
    m_database[0] = Slot(&DatabaseConfiguration);
    m_database[1] = Slot(&DatabaseInfo);
    m_database[2] = Slot(&DatabaseInfoById);
    m_database[3] = Slot(&KeyFromParts);
    m_database[4] = Slot(&PartsFromKey);
    m_export[1] = Slot(&ProjectDmoParams);
    m_export[2] = Slot(&ExportProjectDmo);
    m_export[3] = Slot(&ExportProjectO2c);
    m_export[4] = Slot(&ExportObjectDmo);
    m_export[5] = Slot(&ExportObjectO2c);
    // The host's input slots stay; the light's renewal joins them.
    HostCallbackTables tables = CurrentHostTables();
    // Copies entries 0 to 7, so the current input table must have at least eight; entry 8 stays
    // null.
    std::copy_n(tables.tables[HostInputCallbacks], 8, m_input.begin());
    m_input[9] = Slot(&Answered<HostInputCallbacks, 9>);
    tables.tables[HostDatabaseCallbacks] = m_database.data();
    tables.tables[HostExportCallbacks] = m_export.data();
    tables.tables[HostInputCallbacks] = m_input.data();
    // The pointers were changed in a local copy, so the new tables take effect with this call.
    SetHostTables(tables);
}

ServiceSlots::~ServiceSlots() { g_slots = nullptr; }

// Valid only while a ServiceSlots exists, as g_slots is null otherwise.
ServiceSlots& CurrentServiceSlots() { return *g_slots; }

} // namespace dmconn::testing
