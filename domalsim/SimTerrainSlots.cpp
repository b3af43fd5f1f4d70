// The stand-in host's terrains: default surfaces and hedges per type, the
// records, outlines and borders of the fixture's terrains, their buildings
// and sub-terrains, and deletion (HostModelCallbacks 289-301 but for the
// place slot). Records the library writes are journaled in hex with the
// texts behind their pointers.
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "ModelSlotHelpers.h"

#include "HostRecords.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <cstring>
#include <vector>

namespace domalsim {

namespace {

using dmconn::HedgeRecord;
using dmconn::HostFunction;
using dmconn::TerrainBorder;
using dmconn::TerrainData;
using dmconn::TerrainMeasures;
using dmconn::TerrainRecord;

using namespace model_slots;

// The bytes must hold at least one whole TerrainData, since the copy takes exactly that many.
// Copying into a local avoids reading the record in place, where the byte array need not be
// aligned for it.
TerrainData SurfaceOf(const QByteArray& bytes)
{
    TerrainData data{};
    std::memcpy(&data, bytes.constData(), sizeof data);
    return data;
}

// The constructor with a length copies the bytes, so the stored surface stays independent of the
// record the library passed.
QByteArray BytesOf(const TerrainData& data) { return QByteArray(reinterpret_cast<const char*>(&data), sizeof data); }

void DefaultSurface(int32_t type, TerrainData* data)
{
    *data = SurfaceOf(Model().terrainDefaults.value(type).surface);
    Journal(289, {type}, 0);
}

// An unknown type gets its entry here, while DefaultSurface looks types up with value() and leaves
// the model as it was.
void WriteDefaultSurface(int32_t type, const TerrainData* data)
{
    Journal(290, {type, Hex(data)}, 0);
    Model().terrainDefaults[type].surface = BytesOf(*data);
}

void DefaultHedge(int32_t type, HedgeRecord* record)
{
    // HostText gets the file name from this local copy of the defaults, which ends with the call;
    // the model's entry is not touched.
    const TerrainDefault defaults = Model().terrainDefaults.value(type);
    *record = {0, HostText(defaults.hedgeFile), uint8_t(defaults.continuous), float(defaults.distance),
               uint8_t(defaults.scaleToFit)};
    Journal(291, {type}, 0);
}

void WriteDefaultHedge(int32_t type, const HedgeRecord* record)
{
    // The hex shows just the address of the file name, so the decoded text is journaled beside it.
    Journal(292, {type, Hex(record), QJsonObject{{QStringLiteral("fileName"), DecodeHostText(record->fileName)}}}, 0);
    TerrainDefault& defaults = Model().terrainDefaults[type];
    defaults.hedgeFile = DecodeHostText(record->fileName);
    // Flags are reduced to yes or no: a record written with continuous 2 is read back through slot
    // 291 as 1.
    defaults.continuous = record->continuous != 0;
    defaults.distance = record->distance;
    defaults.scaleToFit = record->scaleToFit != 0;
}

void DeleteTerrain(const int32_t* handle)
{
    // A null pointer counts as handle 0 and goes through the same lookup as other handles.
    const int32_t terrain = handle ? *handle : 0;
    // The list is checked first, so the handle of another kind of object is not deleted through
    // this slot. The function returns nothing; the outcome shows in the journal alone.
    const bool removed = Model().lists.terrains.contains(terrain) && DeleteModelObject(terrain);
    Journal(294, {terrain}, removed);
}

// The stand-in has no dialog: the user cancels.
int32_t EditTerrain(int32_t handle)
{
    Journal(295, {handle}, 0);
    return 0;
}

// Either pointer may be null when the library wants just the other part. An unknown handle yields
// zeroed records, not an error. The building and sub-terrain counts are the upper bounds for the
// indexes that slots 300 and 301 accept.
void ReadTerrain(int32_t handle, TerrainRecord* record, TerrainMeasures* measures)
{
    const Terrain* terrain = Model().FindTerrain(handle);
    if (record) {
        *record = {};
        if (terrain)
            *record = {terrain->type, HostText(terrain->name), HostText(terrain->remark), SurfaceOf(terrain->surface)};
    }
    if (measures) {
        *measures = {};
        if (terrain)
            *measures = {terrain->owner,
                         float(terrain->perimeter),
                         HostText(terrain->perimeterFormula),
                         float(terrain->area),
                         HostText(terrain->areaFormula),
                         int32_t(terrain->buildings.size()),
                         int32_t(terrain->terrains.size())};
    }
    Journal(296, {handle, record != nullptr, measures != nullptr}, 0);
}

// The call is journaled even for an unknown handle, which then changes nothing. Owner, perimeter,
// area and children are not part of this record and keep their values.
void WriteTerrain(int32_t handle, const TerrainRecord* record)
{
    Journal(297, {handle, Hex(record), QJsonObject{{QStringLiteral("name"), DecodeHostText(record->name)},
                                                   {QStringLiteral("remark"), DecodeHostText(record->remark)}}},
            0);
    if (Terrain* terrain = Model().FindTerrain(handle)) {
        terrain->type = record->type;
        terrain->name = DecodeHostText(record->name);
        terrain->remark = DecodeHostText(record->remark);
        terrain->surface = BytesOf(record->data);
    }
}

// The border the host hands out lives until the next call for the terrain.
struct HeldBorder {
    TerrainBorder border{};
    // Coordinates as x, y pairs; border.points refers to this buffer, so the two are kept
    // together.
    std::vector<float> points;
};

const TerrainBorder* Border(int32_t handle)
{
    static QHash<int32_t, HeldBorder> held;
    const Terrain* terrain = Model().FindTerrain(handle);
    const TerrainBorder* border = nullptr;
    // A terrain without an outline is answered like an unknown one, with a null border.
    if (terrain && !terrain->outline.isEmpty()) {
        HeldBorder& entry = held[handle];
        entry.points.clear();
        for (const QPointF& point : terrain->outline) {
            entry.points.push_back(float(point.x()));
            entry.points.push_back(float(point.y()));
        }
        // The address of the points is taken after the last push_back, because growing the vector
        // may move its buffer. Three outline points give a count of 3 over six floats.
        entry.border = {terrain->pen, terrain->penColor, int32_t(terrain->outline.size()), entry.points.data()};
        border = &entry.border;
    }
    Journal(298, {handle}, border != nullptr);
    return border;
}

int32_t SetBorder(int32_t handle, const TerrainBorder* border)
{
    Terrain* terrain = Model().FindTerrain(handle);
    QJsonArray points;
    // Null points are accepted with a count of 0, which empties the outline; Border then answers
    // null. A refused call leaves the terrain unchanged and is journaled with an empty point list.
    const bool valid = terrain && border && border->pointCount >= 0 && (border->points || border->pointCount == 0);
    if (valid) {
        terrain->pen = border->penStyle;
        terrain->penColor = border->penColor;
        terrain->outline.clear();
        for (int32_t i = 0; i < border->pointCount; ++i) {
            terrain->outline.append(QPointF(border->points[2 * i], border->points[2 * i + 1]));
            points.append(QJsonArray{border->points[2 * i], border->points[2 * i + 1]});
        }
    }
    Journal(299, {handle, border ? border->penStyle : 0, border ? border->penColor : 0, points}, valid);
    return valid;
}

// The n-th building on a terrain or sub-terrain in it.
template<int SlotNumber, QList<int32_t> Terrain::*List>
int32_t ChildOfTerrain(int32_t handle, int32_t index)
{
    const Terrain* terrain = Model().FindTerrain(handle);
    const QList<int32_t>* children = terrain ? &(terrain->*List) : nullptr;
    // Indexes start at 0: with two children, 1 gives the second and 2 gives 0, as do a negative
    // index and an unknown terrain.
    const int32_t child = children && index >= 0 && index < children->size() ? children->at(index) : 0;
    Journal(SlotNumber, {handle, index}, child);
    return child;
}

} // namespace

// The model table must already hold at least 302 entries, because indexing a vector does not grow
// it. The two ChildOfTerrain instances differ in the list they read and in the slot number they
// journal, which must match the index they are stored under.
void InstallTerrainSlots(HostTables& tables)
{
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[289] = Slot(&DefaultSurface);
    model[290] = Slot(&WriteDefaultSurface);
    model[291] = Slot(&DefaultHedge);
    model[292] = Slot(&WriteDefaultHedge);
    model[294] = Slot(&DeleteTerrain);
    model[295] = Slot(&EditTerrain);
    model[296] = Slot(&ReadTerrain);
    model[297] = Slot(&WriteTerrain);
    model[298] = Slot(&Border);
    model[299] = Slot(&SetBorder);
    model[300] = Slot(&ChildOfTerrain<300, &Terrain::buildings>);
    model[301] = Slot(&ChildOfTerrain<301, &Terrain::terrains>);
}

} // namespace domalsim
