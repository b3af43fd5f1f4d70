// The stand-in host's services over HostServices.h: catalogue databases
// (HostDatabaseCallbacks 0-4), material categories and ids
// (HostSelectionCallbacks 5-15), texture ids and names (HostModelCallbacks
// 105, 107), file dialogs and the texture menu (HostUtilityCallbacks 5-7,
// 11), exports (HostExportCallbacks 0-5, HostModelCallbacks 342), global
// light (HostSettingsCallbacks 12, 13, HostInputCallbacks 9) and compass
// (HostModelCallbacks 27, 28). The program also exports what the host
// program exports: its number functions and, for the foil module, its
// drawings.
#include "SimHostSlots.h"

#include "HostServices.h"
#include "ModelSlotHelpers.h"
#include "SimHost.h"
#include "modules/FoilDrawing.h"
#include "HostTextCodec.h"

#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostTable;
using namespace model_slots;

HostServicesModel& Services() { return CurrentHostServices(); }

// Slot numbers repeat between tables, so the table goes along with the number: slot 5 is
// CategoryCount in the selection table and TextureDialog in the utility table.
void JournalSlot(HostTable table, int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(table), slot, arguments, result);
}

// A text into a buffer the library lends (260 bytes, the host is not told).
void FillBuffer(char* buffer, const QString& text)
{
    // The length that counts is that of the encoded bytes, not of the QString, since the two can
    // differ.
    const QByteArray bytes = EncodeHostText(text);
    // At most 259 bytes are copied, which leaves index 259, the last of the 260, for the
    // terminator. A text of 300 bytes loses its last 41; one of 10 bytes is copied whole and ends
    // at index 10.
    std::memcpy(buffer, bytes.constData(), std::min<std::size_t>(std::size_t(bytes.size()), 259));
    buffer[std::min<qsizetype>(bytes.size(), 259)] = '\0';
}

// The record must have room for two pointers: the registry key goes first, the database library
// second.
int32_t DatabaseConfiguration(const char** record)
{
    record[0] = HostText(Services().registryKey);
    record[1] = HostText(Services().databaseLibrary);
    JournalSlot(dmconn::HostDatabaseCallbacks, 0, {}, Services().databaseEdition);
    return Services().databaseEdition ? 1 : 0;
}

// Both lookups end here. A null database means no match: the answer is 0 and none of the four
// outputs is written, so a caller has to check the answer before reading them. Both text buffers
// must hold the 260 bytes FillBuffer counts on.
int32_t WriteDatabase(const HostDatabase* database, int32_t* active, int32_t* id, char* physical, char* logical)
{
    if (!database)
        return 0;
    *active = database->active ? 1 : 0;
    *id = database->id;
    FillBuffer(physical, database->physical);
    FillBuffer(logical, database->logical);
    return 1;
}

int32_t DatabaseInfo(int32_t index, int32_t* active, int32_t* id, char* physical, char* logical)
{
    // Bound by reference, because the pointer taken from it must point into the services' own
    // list.
    const QList<HostDatabase>& databases = Services().databases;
    // The range check turns a bad index into a null pointer, so the list is not read outside its
    // bounds. With three databases, 0 to 2 are found, while -1 and 3 answer 0.
    const int32_t found = WriteDatabase(index >= 0 && index < databases.size() ? &databases[index] : nullptr, active,
                                        id, physical, logical);
    JournalSlot(dmconn::HostDatabaseCallbacks, 1, {index}, found);
    return found;
}

int32_t DatabaseInfoById(int32_t wanted, int32_t* active, int32_t* id, char* physical, char* logical)
{
    const HostDatabase* database = nullptr;
    // The loop runs to the end without a break, so if two databases share an id, the last one is
    // taken. With no match the pointer stays null and WriteDatabase answers 0.
    for (const HostDatabase& candidate : Services().databases)
        database = candidate.id == wanted ? &candidate : database;
    const int32_t found = WriteDatabase(database, active, id, physical, logical);
    JournalSlot(dmconn::HostDatabaseCallbacks, 2, {wanted}, found);
    return found;
}

// Reads the 16 bytes in the memory layout of a GUID: one 32-bit and two 16-bit numbers in the
// machine's byte order, then eight single bytes. The memcpy calls allow a buffer of any alignment.
// On a little-endian machine the first bytes 01 02 03 04 become 0x04030201. PartsFromKey writes
// the same layout back.
QUuid GuidOf(const uint8_t* bytes)
{
    uint32_t data1 = 0;
    uint16_t data2 = 0, data3 = 0;
    std::memcpy(&data1, bytes, 4);
    std::memcpy(&data2, bytes + 4, 2);
    std::memcpy(&data3, bytes + 6, 2);
    const uint8_t* d = bytes + 8;
    return QUuid(data1, data2, data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

const char* KeyFromParts(int32_t database, int32_t object, int32_t type, const uint8_t* guid)
{
    // The key has five parts between colons: database 2, object 17 and type 3 give "DB:2:17:3:"
    // and then the GUID in braces. The GUID's text has hyphens but no colon, which is why
    // PartsFromKey can split at colons. A change to the format has to be made in both functions.
    const QString key = QStringLiteral("DB:%1:%2:%3:%4").arg(database).arg(object).arg(type).arg(GuidOf(guid).toString());
    JournalSlot(dmconn::HostDatabaseCallbacks, 3, {database, object, type, GuidOf(guid).toString()}, 1);
    return HostText(key);
}

// Takes apart what KeyFromParts builds. For a key that is not valid the answer is 0 and the four
// outputs keep what they held.
int32_t PartsFromKey(const char* text, int32_t* database, int32_t* object, int32_t* type, uint8_t* guid)
{
    const QStringList parts = DecodeHostText(text).split(u':');
    // The part count is tested before parts[4] is read, so a short key gives a null id instead of
    // an access outside the list.
    const QUuid uuid = parts.size() == 5 ? QUuid::fromString(parts[4]) : QUuid();
    // QUuid::fromString gives a null id for a text it cannot parse, so the null test also turns
    // away a malformed fifth part. The three numbers take no part in this check.
    const bool valid = parts.size() == 5 && parts[0] == QLatin1String("DB") && !uuid.isNull();
    if (valid) {
        *database = parts[1].toInt();
        *object = parts[2].toInt();
        *type = parts[3].toInt();
        // The mirror of GuidOf: the same offsets 0, 4, 6 and 8, so a GUID comes back with the
        // bytes it went in with.
        std::memcpy(guid, &uuid.data1, 4);
        std::memcpy(guid + 4, &uuid.data2, 2);
        std::memcpy(guid + 6, &uuid.data3, 2);
        std::memcpy(guid + 8, uuid.data4, 8);
    }
    JournalSlot(dmconn::HostDatabaseCallbacks, 4, {DecodeHostText(text)}, valid);
    return valid ? 1 : 0;
}

// The range check for the material slots: an index outside the list gives null. The pointer leads
// into the services' own list, so it must not be kept across a change of that list.
const HostMaterialCategory* Category(int32_t category)
{
    const QList<HostMaterialCategory>& categories = Services().materialCategories;
    return category >= 0 && category < categories.size() ? &categories[category] : nullptr;
}

void JournalSelection(int slot, const QJsonArray& arguments, qint64 result)
{
    JournalSlot(dmconn::HostSelectionCallbacks, slot, arguments, result);
}

int32_t CategoryCount()
{
    JournalSelection(5, {}, Services().materialCategories.size());
    return int32_t(Services().materialCategories.size());
}

// An unknown category sets the name to null, so the caller is not left with an old pointer.
int32_t CategoryName(int32_t category, const char** name)
{
    const HostMaterialCategory* found = Category(category);
    *name = found ? HostText(found->name) : nullptr;
    JournalSelection(6, {category}, found != nullptr);
    return found ? 1 : 0;
}

// An unknown category and an empty one both give a count of 0; the returned value tells them
// apart, 0 for the first and 1 for the second.
int32_t MaterialCount(int32_t category, int32_t* count)
{
    const HostMaterialCategory* found = Category(category);
    *count = found ? int32_t(found->materials.size()) : 0;
    JournalSelection(7, {category}, found != nullptr);
    return found ? 1 : 0;
}

// Goes from a position in the category to a material's id. With the materials (7, "Oak") and (12,
// "Pine"), index 1 gives id 12, and MaterialName then takes that 12, not the index.
int32_t MaterialId(int32_t category, int32_t index, int32_t* id)
{
    const HostMaterialCategory* found = Category(category);
    const bool valid = found && index >= 0 && index < found->materials.size();
    *id = valid ? found->materials[index].first : 0;
    JournalSelection(8, {category, index}, valid);
    return valid ? 1 : 0;
}

const QString* MaterialNameOf(int32_t category, int32_t id)
{
    const HostMaterialCategory* found = Category(category);
    // The test of found stands first in the condition, so an unknown category skips the loop and
    // ends in null. The first material with the id is taken.
    for (int i = 0; found && i < found->materials.size(); ++i) {
        if (found->materials[i].first == id)
            return &found->materials[i].second;
    }
    return nullptr;
}

int32_t MaterialName(int32_t category, int32_t id, const char** name)
{
    const QString* found = MaterialNameOf(category, id);
    *name = found ? HostText(*found) : nullptr;
    JournalSelection(9, {category, id}, found != nullptr);
    return found ? 1 : 0;
}

// The common category's materials count in every category when asked.
int32_t IsValidMaterial(int32_t category, int32_t id, int32_t checkCommons)
{
    // Category 0 is the common one. A material with id 5 that is only there is not valid in
    // category 3 when checkCommons is 0, but is valid when it is set. With checkCommons set, that
    // also holds for a category that does not exist.
    const bool valid = MaterialNameOf(category, id) || (checkCommons && MaterialNameOf(0, id));
    JournalSelection(10, {category, id, checkCommons}, valid);
    return valid ? 1 : 0;
}

int32_t StandardMaterial(int32_t category, int32_t* id)
{
    const HostMaterialCategory* found = Category(category);
    *id = found ? found->standard : 0;
    JournalSelection(11, {category}, found != nullptr);
    return found ? 1 : 0;
}

// Changes the standard that StandardMaterial answers from then on. The material must be in the
// category's own list; one found only in category 0 is refused. writeIni goes to the journal and
// has no other effect here.
int32_t SetStandardMaterial(int32_t category, int32_t id, int32_t writeIni)
{
    // Has to be settled before the assignment below, which indexes the list without a check of its
    // own.
    const bool valid = Category(category) && MaterialNameOf(category, id);
    if (valid)
        Services().materialCategories[category].standard = id;
    JournalSelection(12, {category, id, writeIni}, valid);
    return valid ? 1 : 0;
}

// Every model object is of the common category, with no material of its own.
int32_t ObjectCategory(int32_t handle, int32_t* category)
{
    *category = 0;
    JournalSelection(13, {handle}, 1);
    return 1;
}

int32_t ObjectMaterial(int32_t handle, int32_t* id)
{
    *id = 0;
    JournalSelection(14, {handle}, 0);
    return 0;
}

// The assignment is journaled and answered with 1 but not stored, so ObjectMaterial goes on giving
// 0 for the object.
int32_t SetObjectMaterial(int32_t handle, int32_t id)
{
    JournalSelection(15, {handle, id}, 1);
    return 1;
}

int32_t TextureId(const char* name)
{
    int32_t id = 0;
    // Textures are keyed by id, so finding a name means walking them all. If several have the
    // name, the last one visited is taken; with no match the id stays 0.
    for (auto it = Model().textures.begin(); it != Model().textures.end(); ++it)
        id = it.value() == DecodeHostText(name) ? it.key() : id;
    Journal(105, {DecodeHostText(name)}, id);
    return id;
}

const char* LogicalTextureName(int32_t id)
{
    // The test with contains makes an unknown id a null pointer, where value() alone would give a
    // default text.
    const char* name = Model().textures.contains(id) ? HostText(Model().textures.value(id)) : nullptr;
    Journal(107, {id}, name != nullptr);
    return name;
}

// A dialog without an answer in the fixture is cancelled.
int32_t FileDialog(int slot, const char* kind, const char* caption, char* file, char* folder)
{
    // The fixture keeps its answers by the kind of dialog, so each kind has one answer however
    // often it is asked.
    const bool chosen = Services().fileDialogs.contains(QLatin1String(kind));
    // Gathered before FillBuffer runs, because file is input and output at once. Built later, the
    // journal would show the chosen name in place of the one the library passed.
    const QJsonArray arguments{DecodeHostText(caption), DecodeHostText(file), DecodeHostText(folder)};
    if (chosen)
        FillBuffer(file, Services().fileDialogs.value(QLatin1String(kind)));
    JournalSlot(dmconn::HostUtilityCallbacks, slot, arguments, chosen);
    return chosen ? 1 : 0;
}

int32_t TextureDialog(int32_t, const char* caption, char* file, char* folder)
{
    return FileDialog(5, "texture", caption, file, folder);
}

// The unnamed parameters keep the signature the slot is called with; their values are not
// journaled.
int32_t ObjectDialog(int32_t, const char* caption, int32_t, int32_t, char* file, char* folder)
{
    return FileDialog(6, "object", caption, file, folder);
}

int32_t ProjectDialog(int32_t, const char* caption, char* file, char* folder)
{
    return FileDialog(7, "project", caption, file, folder);
}

// The user closes the texture menu without a choice.
int32_t TextureMenu(int32_t flags, int32_t x, int32_t y, int32_t, const void*, const int32_t* menu)
{
    // The menu must hold at least two numbers, as the first two are read for the journal.
    JournalSlot(dmconn::HostUtilityCallbacks, 11, {flags, x, y, menu[0], menu[1]}, 0);
    return 0;
}

// A request's file name and its three switches.
QJsonArray RequestArguments(const void* request)
{
    // Mirrors the start of the library's request: a pointer and then three 32-bit numbers. The
    // order and the widths must stay as they are, because the raw pointer is read through this
    // struct.
    struct Request {
        const char* fileName;
        int32_t showFileDialog, showPropertyDialog, option;
    };
    const auto* r = static_cast<const Request*>(request);
    // A null file name is journaled as JSON null, which keeps it apart from an empty text.
    const QJsonValue fileName = r->fileName ? QJsonValue(DecodeHostText(r->fileName)) : QJsonValue(QJsonValue::Null);
    return {fileName, r->showFileDialog, r->showPropertyDialog, r->option};
}

// The shared end of the four export slots, 2 to 5. No file is written here: the call is journaled
// and the fixture's exportAnswer goes back unchanged.
int32_t Export(int slot, int32_t handle, const void* request, const void* dmo, const void* o2c)
{
    QJsonArray arguments = RequestArguments(request);
    // The handle goes in front, so an entry reads: handle, file name, the three switches, then
    // whether dmo and o2c were given. Of those two records only their presence is kept, not their
    // content.
    arguments.prepend(handle);
    arguments.append(dmo != nullptr);
    arguments.append(o2c != nullptr);
    JournalSlot(dmconn::HostExportCallbacks, slot, arguments, Services().exportAnswer);
    return Services().exportAnswer;
}

int32_t O2cParams(void* record)
{
    JournalSlot(dmconn::HostExportCallbacks, 0, {}, 1);
    // The caller's record must have at least 88 bytes, all of which are set to zero; the answer 1
    // then presents those zeros as the parameters.
    std::memset(record, 0, 88);
    return 1;
}

int32_t ProjectDmoParams(void* record)
{
    JournalSlot(dmconn::HostExportCallbacks, 1, {}, 1);
    std::memset(record, 0, 40);
    return 1;
}

// A project has no handle, so 0 stands in its place; the null for o2c is journaled as false.
int32_t ExportProjectDmo(const void* request, const void* dmo) { return Export(2, 0, request, dmo, nullptr); }
int32_t ExportProjectO2c(const void* request, const void* dmo, const void* o2c) { return Export(3, 0, request, dmo, o2c); }
int32_t ExportObjectDmo(int32_t handle, const void* request, const void* dmo)
{
    return Export(4, handle, request, dmo, nullptr);
}
int32_t ExportObjectO2c(int32_t handle, const void* request, const void* dmo, const void* o2c)
{
    return Export(5, handle, request, dmo, o2c);
}

int32_t ExportMba(const char* fileName)
{
    Journal(342, {DecodeHostText(fileName)}, 1);
    return 1;
}

void GetLight(float* value)
{
    *value = Services().light;
    JournalSlot(dmconn::HostSettingsCallbacks, 12, {}, 1);
}

void SetLight(float value)
{
    // GetLight gives this value back from now on. InvalidateLight does not touch it and leaves
    // only a journal entry.
    Services().light = value;
    JournalSlot(dmconn::HostSettingsCallbacks, 13, {double(value)}, 1);
}

void InvalidateLight() { JournalSlot(dmconn::HostInputCallbacks, 9, {}, 0); }

int32_t GetCompass(int32_t isDefault, float* phi, float* point, float* radius)
{
    // The four numbers are kept as phi, the point's two coordinates and the radius; SetCompass
    // writes them in the same order. isDefault does not change what is read.
    const float* compass = Services().compass;
    *phi = compass[0];
    point[0] = compass[1];
    point[1] = compass[2];
    *radius = compass[3];
    Journal(27, {isDefault}, 1);
    return 1;
}

int32_t SetCompass(int32_t isDefault, float phi, const float* point, float radius)
{
    // Only a call that is not for the default changes the stored compass. One for the default is
    // journaled, and GetCompass keeps giving the earlier values.
    if (!isDefault) {
        float* compass = Services().compass;
        compass[0] = phi;
        compass[1] = point[0];
        compass[2] = point[1];
        compass[3] = radius;
    }
    Journal(28, {isDefault, double(phi), double(point[0]), double(point[1]), double(radius)}, 1);
    return 1;
}

// The C locale's text of a number; with rightTrim, no zeros after the point.
QByteArray NumberText(double value, int32_t decimals, int32_t rightTrim)
{
    // The decimals are held between 0 and 15, so a negative count gives a whole number.
    QByteArray text = QByteArray::number(value, 'f', std::clamp(decimals, 0, 15));
    // Without a point there is nothing to trim: this test keeps 100 with no decimals from
    // shrinking to 1.
    if (rightTrim && text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        // 3.000 loses its zeros and would end as "3." without this step; 2.500 stops at 2.5 and
        // does not need it.
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text;
}

// The journal keeps results as whole numbers: one beyond them (the factor of
// a hostile text's far digit is infinite) is kept at the nearer end, NaN as 0.
qint64 JournalledWhole(double result)
{
    // Lies just below the largest qint64, about 9.223e18, so the conversion cannot overflow, which
    // would be undefined for a double.
    constexpr double kLargestWhole = 9.2e18;
    // NaN is tested first, because clamp would let it through to the conversion. A fraction is cut
    // off: a factor of 0.1 is journaled as 0, though the caller still gets 0.1.
    return std::isnan(result) ? 0 : qint64(std::clamp(result, -kLargestWhole, kLargestWhole));
}

void JournalNumber(const char* function, const QJsonArray& arguments, double result)
{
    SimHost::Current().Journal().Module("domalsim", function, arguments, JournalledWhole(result));
}

// The power of ten of the digit at a position: the digits left of the
// point count up from 1, those right of it down from 0.1.
double DigitFactor(const QByteArray& text, int32_t position)
{
    // In a text without a point, the end of the text acts as the point.
    const qsizetype point = text.contains('.') ? text.indexOf('.') : text.size();
    // A position beyond the text is pulled back to its end: in "12", position 9 counts as 2 and
    // gives a factor of 1.
    const qsizetype digit = std::clamp<qsizetype>(position, 0, text.size());
    // In "12.5" the point is at 2. Position 0 gives 10 to the power 2 - 0 - 1, which is 10;
    // position 1 gives 1; position 3, right of the point, gives 10 to the power 2 - 3, which is
    // 0.1. The point itself counts as 1.
    return digit < point ? std::pow(10.0, double(point - digit - 1)) : std::pow(10.0, double(point - digit));
}

} // namespace

// The entries are assigned by index, which does not grow a vector, so each table must already be
// long enough; the model table must reach 342.
void InstallServiceSlots(HostTables& tables)
{
    std::vector<dmconn::HostFunction>& database = tables[dmconn::HostDatabaseCallbacks];
    // Functions of different signatures end up in one element type, so the compiler does not check
    // that a function fits its slot number. A wrong number shows only when the slot is called.
    database[0] = Slot(&DatabaseConfiguration);
    database[1] = Slot(&DatabaseInfo);
    database[2] = Slot(&DatabaseInfoById);
    database[3] = Slot(&KeyFromParts);
    database[4] = Slot(&PartsFromKey);
    std::vector<dmconn::HostFunction>& selection = tables[dmconn::HostSelectionCallbacks];
    selection[5] = Slot(&CategoryCount);
    selection[6] = Slot(&CategoryName);
    selection[7] = Slot(&MaterialCount);
    selection[8] = Slot(&MaterialId);
    selection[9] = Slot(&MaterialName);
    selection[10] = Slot(&IsValidMaterial);
    selection[11] = Slot(&StandardMaterial);
    selection[12] = Slot(&SetStandardMaterial);
    selection[13] = Slot(&ObjectCategory);
    selection[14] = Slot(&ObjectMaterial);
    selection[15] = Slot(&SetObjectMaterial);
    // InstallSolidSlots and InstallStairSlots fill the same table, from 189 to 206 and from 249 to
    // 262. The numbers must stay apart, or the later call would replace the earlier entry.
    std::vector<dmconn::HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[27] = Slot(&GetCompass);
    model[28] = Slot(&SetCompass);
    model[105] = Slot(&TextureId);
    model[107] = Slot(&LogicalTextureName);
    model[342] = Slot(&ExportMba);
    std::vector<dmconn::HostFunction>& utility = tables[dmconn::HostUtilityCallbacks];
    utility[5] = Slot(&TextureDialog);
    utility[6] = Slot(&ObjectDialog);
    utility[7] = Slot(&ProjectDialog);
    utility[11] = Slot(&TextureMenu);
    std::vector<dmconn::HostFunction>& exports = tables[dmconn::HostExportCallbacks];
    exports[0] = Slot(&O2cParams);
    exports[1] = Slot(&ProjectDmoParams);
    exports[2] = Slot(&ExportProjectDmo);
    exports[3] = Slot(&ExportProjectO2c);
    exports[4] = Slot(&ExportObjectDmo);
    exports[5] = Slot(&ExportObjectO2c);
    tables[dmconn::HostSettingsCallbacks][12] = Slot(&GetLight);
    tables[dmconn::HostSettingsCallbacks][13] = Slot(&SetLight);
    tables[dmconn::HostInputCallbacks][9] = Slot(&InvalidateLight);
}

} // namespace domalsim

using domalsim::JournalNumber;

extern "C" {

// extern "C" keeps the plain name and the attribute keeps the symbol visible even if the build
// hides symbols by default, so the function can be found by name.
__attribute__((visibility("default"))) int32_t StringToDouble(const char* text, double* value)
{
    bool ok = false;
    const double parsed = QByteArray(text ? text : "").trimmed().toDouble(&ok);
    // On failure the caller's value keeps what it held.
    if (ok)
        *value = parsed;
    JournalNumber("StringToDouble", {domalsim::DecodeHostText(text)}, ok);
    return ok ? 1 : 0;
}

__attribute__((visibility("default"))) int32_t DoubleToString(double value, int32_t decimals, int32_t rightTrim,
                                                              char* buffer, int32_t size)
{
    const QByteArray text = domalsim::NumberText(value, decimals, rightTrim);
    // The comparison is strict to leave room for the terminator: "12.50" has 5 characters and
    // needs a size of at least 6. If it does not fit, the buffer stays untouched and the answer is
    // 0.
    const bool fits = text.size() < size;
    // The one byte more is the terminator that QByteArray keeps behind its data.
    if (fits)
        std::memcpy(buffer, text.constData(), std::size_t(text.size()) + 1);
    JournalNumber("DoubleToString", {value, decimals, rightTrim, size}, fits);
    return fits ? 1 : 0;
}

// Only start chooses the digit; end is journaled and does not affect the factor.
__attribute__((visibility("default"))) double PMFaktor(const char* text, int32_t start, int32_t end)
{
    const double factor = domalsim::DigitFactor(QByteArray(text ? text : ""), start);
    JournalNumber("PMFaktor", {domalsim::DecodeHostText(text), start, end}, factor);
    return factor;
}

__attribute__((visibility("default"))) double AutoRepeatFaktor(int32_t forIncrement)
{
    JournalNumber("AutoRepeatFaktor", {forIncrement}, 1);
    return 1.0;
}

// One step of delta times the digit's factor, within the limits.
__attribute__((visibility("default"))) double ChangeValue(const char* text, int32_t start, int32_t end,
                                                          const double* exact, double defaultValue, double minimum,
                                                          double maximum, double delta, int32_t decimals,
                                                          int32_t rightTrim, char* buffer, int32_t size,
                                                          int32_t* newStart, int32_t* newEnd)
{
    // Kept untrimmed, because start counts from the beginning of the text as it was passed; only
    // the conversion to a number trims it.
    const QByteArray current(text ? text : "");
    bool ok = false;
    // An exact value goes before the text, which may show fewer decimals. ok then stays false,
    // which is why the next test asks for exact as well.
    double value = exact ? *exact : current.trimmed().toDouble(&ok);
    if (!exact && !ok)
        value = defaultValue;
    // From "12.5" with start 0 and a delta of 1 the digit's factor is 10, so the value becomes
    // 22.5, or 20 if that is the maximum. std::clamp needs a minimum that is not above the
    // maximum.
    value = std::clamp(value + delta * domalsim::DigitFactor(current, start), minimum, maximum);
    const QByteArray result = domalsim::NumberText(value, decimals, rightTrim);
    // Unlike DoubleToString, this cuts a text that is too long: "123.45" with a size of 4 becomes
    // "123". A size of 0 writes nothing. The returned value is not rounded to the decimals.
    if (size > 0) {
        const std::size_t length = std::min<std::size_t>(std::size_t(result.size()), std::size_t(size) - 1);
        std::memcpy(buffer, result.constData(), length);
        buffer[length] = '\0';
    }
    *newStart = start;
    *newEnd = end;
    JournalNumber("ChangeValue", {domalsim::DecodeHostText(text), start, end, exact != nullptr, delta}, value);
    return value;
}

// The drawing of a foil file; with the dialog, the fixture's choice first.
__attribute__((visibility("default"))) int32_t DomalSimFoilOpen(char* fileName, int32_t size, int32_t filter,
                                                                int32_t withDialog,
                                                                domalsim::FoilDrawingView* drawing)
{
    domalsim::HostServicesModel& services = domalsim::CurrentHostServices();
    // The choice replaces the caller's file name in place, so the caller also learns what was
    // chosen. Without a choice in the fixture the passed name is used as it is.
    if (withDialog && !services.foilDialogChoice.isEmpty() && size > 0) {
        const QByteArray chosen = domalsim::EncodeHostText(services.foilDialogChoice);
        std::strncpy(fileName, chosen.constData(), std::size_t(size) - 1);
        // strncpy writes no terminator when the name fills all size - 1 bytes, so the last byte is
        // set here.
        fileName[size - 1] = '\0';
    }
    const QString name = domalsim::DecodeHostText(fileName);
    const auto file = services.foilFiles.constFind(name);
    const bool found = file != services.foilFiles.constEnd();
    // An unknown name leaves the drawing untouched and answers 0.
    if (found) {
        drawing->info = {int32_t(file->coordinates.size()), int32_t(file->indexes.size()),
                         int32_t(file->lines.size()), int32_t(file->labels.size())};
        // The drawing borrows the fixture's arrays without copying them. The pointers hold only as
        // long as this file's entry in foilFiles is unchanged, and the caller must not free them.
        drawing->coordinates = file->coordinates.data();
        drawing->indexes = file->indexes.data();
        drawing->lines = file->lines.data();
        drawing->labels = file->labels.data();
    }
    domalsim::SimHost::Current().Journal().Module("dmFolie", "open", {name, filter, withDialog}, found);
    return found ? 1 : 0;
}
}
