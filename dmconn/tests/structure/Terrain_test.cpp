/*
 * Tests the terrain wrapper in its three states: placed in the host, new with data of its own, and
 * bound to the default surface of a type. Fake host callbacks keep records, defaults and a call
 * log in a TerrainModel reached through g_terrains. A put on a placed terrain or on a default
 * reads the record, changes it and writes it back, so the tests check the log as well as the
 * stored values. The texture, hedge, border polygon and sub-terrains that a terrain hands out are
 * checked for what they show and for where their changes end up.
 */
#include "CPoint2DCollection.h"
#include "CTerrain.h"
#include "ModelHostTest.h"
#include "HostRecords.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalDispids.h"
#include "HostText.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

constexpr int32_t kEstate = 600;
constexpr int32_t kRegion = 601;

// The fake host's terrains: an estate with one region in it; the records as
// last written, the default surfaces and hedges per type, and every call.
struct TerrainModel {
    QMap<int32_t, TerrainRecord> records;
    // Owns the texts that the name pointers of written records refer to.
    QMap<int32_t, QByteArray> names;
    // Keyed by terrain type, not by handle; a type without an entry reads as a default-constructed
    // surface.
    QMap<int32_t, TerrainData> defaults;
    QStringList calls;
};
// The way from the free callback functions to the running test's model; set in SetUp and cleared
// at the end of TearDown.
TerrainModel* g_terrains = nullptr;

void DefaultSurface(int32_t type, TerrainData* data)
{
    g_terrains->calls.append(QStringLiteral("289 %1").arg(type));
    *data = g_terrains->defaults.value(type);
}

void WriteDefaultSurface(int32_t type, const TerrainData* data)
{
    g_terrains->calls.append(QStringLiteral("290 %1").arg(type));
    g_terrains->defaults[type] = *data;
}

// The hedge is the same for all types, so the log entry is what tells which type was asked for.
void DefaultHedge(int32_t type, HedgeRecord* record)
{
    g_terrains->calls.append(QStringLiteral("291 %1").arg(type));
    *record = {1, "Thuja.obj", 1, 0.75f, 0};
}

// Record and measures can be asked for separately. The entry has no handle, so the log does not
// tell whether the estate or the region was read.
void ReadTerrain(int32_t handle, TerrainRecord* record, TerrainMeasures* measures)
{
    g_terrains->calls.append(QStringLiteral("296"));
    if (record)
        *record = g_terrains->records.value(handle);
    if (measures) {
        *measures = {};
        // The estate has an area of 812.5, one sub-terrain and no owner; the region has 40, none,
        // and the estate as its owner. The two directions have to agree with SubTerrain.
        measures->area = handle == kEstate ? 812.5f : 40.0f;
        measures->owner = handle == kRegion ? kEstate : 0;
        measures->terrainCount = handle == kEstate ? 1 : 0;
    }
}

void WriteTerrain(int32_t handle, const TerrainRecord* record)
{
    g_terrains->calls.append(QStringLiteral("297 type %1 name %2").arg(record->type).arg(FromHostText(record->name)));
    // The text is copied first, then the record, and then the stored record's pointer is turned to
    // the copy. Without the last step the model would keep pointing into the caller's buffer,
    // which need not outlive the call.
    g_terrains->names[handle] = record->name;
    g_terrains->records[handle] = *record;
    g_terrains->records[handle].name = g_terrains->names[handle].constData();
}

// The host counts from 0, and handle 0 means that there is no such terrain.
int32_t SubTerrain(int32_t handle, int32_t index) { return handle == kEstate && index == 0 ? kRegion : 0; }

// The estate's border: a triangle drawn with pen style 2 in blue; the region has none.
const float kBorderPoints[] = {0, 0, 40, 0, 40, 30};
// Blue is 0xFF0000 because red sits in the low byte. The 3 counts points, hence six floats.
const TerrainBorder kEstateBorder{2, 0xFF0000, 3, kBorderPoints};

// Null tells the wrapper that the terrain has no border, which is the region's case.
const TerrainBorder* Border(int32_t handle) { return handle == kEstate ? &kEstateBorder : nullptr; }

int32_t WriteBorder(int32_t handle, const TerrainBorder* border)
{
    QStringList points;
    // Each point is an x and a y, so there are twice as many floats as points.
    for (int32_t i = 0; i < 2 * border->pointCount; ++i)
        points << QString::number(border->points[i]);
    // Handle, pen style, point count and points are logged, for example "299 600 2 4 [0 0 10 0 10
    // 10 0 10]". The colour is left out, so no test can see it here.
    g_terrains->calls << QStringLiteral("299 %1 %2 %3 [%4]")
                             .arg(handle)
                             .arg(border->penStyle)
                             .arg(border->pointCount)
                             .arg(points.join(u' '));
    return 1;
}

class TerrainTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        g_terrains = &m_model;
        ModelHostTest::SetUp();
        m_host.SetSlot(HostModelCallbacks, 289, Slot(&DefaultSurface));
        m_host.SetSlot(HostModelCallbacks, 290, Slot(&WriteDefaultSurface));
        m_host.SetSlot(HostModelCallbacks, 291, Slot(&DefaultHedge));
        m_host.SetSlot(HostModelCallbacks, 296, Slot(&ReadTerrain));
        m_host.SetSlot(HostModelCallbacks, 297, Slot(&WriteTerrain));
        m_host.SetSlot(HostModelCallbacks, 298, Slot(&Border));
        m_host.SetSlot(HostModelCallbacks, 299, Slot(&WriteBorder));
        m_host.SetSlot(HostModelCallbacks, 301, Slot(&SubTerrain));
        // The types go straight into the model, before the estate is wrapped, so that no write
        // appears in the log.
        m_model.records[kEstate].type = 1;
        m_model.records[kRegion].type = 2;
        // The fixture keeps this reference for the whole test, so that owners and repeated getters
        // can be compared with it by address.
        m_estate = FindOrCreateWrapper(kEstate, kTerrainKind);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // m_estate unchecked.
        ASSERT_TRUE(m_estate);
    }
    void TearDown() override
    {
        // The wrapper goes while the host is still there, and g_terrains is cleared last, for
        // callbacks made on the way.
        m_estate.Reset();
        ModelHostTest::TearDown();
        g_terrains = nullptr;
    }

    // A terrain with a type but no handle: what is put into it stays in the object.
    static Ref<CTerrain> NewTerrain(int32_t type)
    {
        Ref<CTerrain> terrain(new CTerrain);
        terrain->InitNew(type);
        return terrain;
    }
    // A float of the estate's surface as the host holds it, by offset.
    float StoredFloat(std::size_t offset) const
    {
        // Reading by byte offset instead of by field name ties the tests to the binary layout of
        // the surface record. The offset must leave room for a whole float inside TerrainData.
        const TerrainData data = m_model.records.value(kEstate).data;
        float value = 0;
        std::memcpy(&value, reinterpret_cast<const char*>(&data) + offset, sizeof value);
        return value;
    }

    TerrainModel m_model;
    Ref<DispatchObject> m_estate;
};

// Colours arrive as COLORREF (red in the low byte) and are kept as three
// floats 0..1.
struct ColourCase {
    const char* name;
    DISPID member;
    int32_t put;
    // In bytes; green and blue follow at 4 and 8 bytes further on.
    std::size_t offset;  // of red in the surface record
    float red, green, blue;
};

// In the last row the low byte 0x33 is 51, and 51 / 255 gives 0.2. The top byte 0x7F reaches no
// share and is missing when the colour is read back.
const ColourCase kColourCases[] = {
    {"DiffuseRed", dispid::ITerrain::DiffuseColor, 0x0000FF, 44, 1.0f, 0.0f, 0.0f},
    {"DiffuseBlue", dispid::ITerrain::DiffuseColor, 0xFF0000, 44, 0.0f, 0.0f, 1.0f},
    {"SpecularGreen", dispid::ITerrain::SpecularColor, 0x00FF00, 56, 0.0f, 1.0f, 0.0f},
    {"SpecularHighBitsIgnored", dispid::ITerrain::SpecularColor, int32_t(0x7F000033), 56, 0.2f, 0.0f, 0.0f},
};

class TerrainColourTest : public TerrainTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(TerrainColourTest, PutStoresThreeShares)
{
    const ColourCase& c = GetParam();
    HRESULT code = E_FAIL;
    Call(m_estate, c.member, DISPATCH_PROPERTYPUT, {Variant(c.put)}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_FLOAT_EQ(StoredFloat(c.offset), c.red);
    EXPECT_FLOAT_EQ(StoredFloat(c.offset + 4), c.green);
    EXPECT_FLOAT_EQ(StoredFloat(c.offset + 8), c.blue);
    // Reading back gives the 24 colour bits that were put.
    EXPECT_EQ(Call(m_estate, c.member, DISPATCH_PROPERTYGET).AsI4(), c.put & 0xFFFFFF);
    // The put kept the record's header.
    EXPECT_EQ(m_model.records.value(kEstate).type, 1);
}

INSTANTIATE_TEST_SUITE_P(Terrains, TerrainColourTest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerrainTest, AColourReadTruncatesEachShareToAByte)
{
    m_model.records[kEstate].data.diffuse[0] = 0.5f;
    m_model.records[kEstate].data.diffuse[1] = 1.5f;  // out of range from the host: the whole byte
    m_model.records[kEstate].data.diffuse[2] = -0.25f;
    // Red is 0.5 * 255 = 127.5, cut to 127; green is limited to 255 and blue to 0. The shift binds
    // before the or, so the value is 127 + 65280 = 65407.
    EXPECT_EQ(Call(m_estate, dispid::ITerrain::DiffuseColor, DISPATCH_PROPERTYGET).AsI4(), 127 | 255 << 8);
}

// The record holds the opacity; Transparent is a shorthand for half of it.
struct TransparencyCase {
    const char* name;
    DISPID member;
    Variant put;
    // The opacity in the record, which is 1 minus the transparency.
    float stored;
    float transparency;
    bool transparent;
};

// A transparency of 0.25 is stored as 0.75, and Transparent true as 0.5. Transparent false stores
// 0, which reads back as transparency 1 while Transparent itself reads false.
const TransparencyCase kTransparencyCases[] = {
    {"Quarter", dispid::ITerrain::Transparency, Variant(0.25f), 0.75f, 0.25f, true},
    {"TransparentIsHalf", dispid::ITerrain::Transparent, Variant(true), 0.5f, 0.5f, true},
    {"NotTransparentIsOpaqueZero", dispid::ITerrain::Transparent, Variant(false), 0.0f, 1.0f, false},
};

class TerrainTransparencyTest : public TerrainTest, public ::testing::WithParamInterface<TransparencyCase> {};

TEST_P(TerrainTransparencyTest, PutStoresTheOpacity)
{
    const TransparencyCase& c = GetParam();
    Call(m_estate, c.member, DISPATCH_PROPERTYPUT, {c.put});
    // The opacity directly follows the three specular floats, which begin at 56: 56 + 12 = 68.
    EXPECT_FLOAT_EQ(StoredFloat(68), c.stored);
    EXPECT_FLOAT_EQ(Call(m_estate, dispid::ITerrain::Transparency, DISPATCH_PROPERTYGET).AsR4(), c.transparency);
    EXPECT_EQ(Call(m_estate, dispid::ITerrain::Transparent, DISPATCH_PROPERTYGET).AsBool() != VARIANT_FALSE,
              c.transparent);
}

INSTANTIATE_TEST_SUITE_P(Terrains, TerrainTransparencyTest, ::testing::ValuesIn(kTransparencyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerrainTest, ANameOfAPlacedTerrainIsWrittenIntoItsRecord)
{
    // Drops whatever the set-up logged, so that the put alone is compared.
    m_model.calls.clear();
    Call(m_estate, dispid::ITerrain::Name, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Zahrada"))});
    // The record is read before it is written, which is why type 1 is still there beside the new
    // name.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("296"), QStringLiteral("297 type 1 name Zahrada")}));
    EXPECT_EQ(Call(m_estate, dispid::ITerrain::Name, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Zahrada"));
}

TEST_F(TerrainTest, ANewTerrainKeepsItsTextsAndHasNoFigures)
{
    // The default gets a value of its own before the terrain is made, so that the last check can
    // tell whether the put of 2.0 reached it.
    m_model.defaults[2].facetLength = 1.5f;
    const Ref<CTerrain> terrain = NewTerrain(2);
    // Calls made while creating the terrain do not count; from here on none is expected.
    m_model.calls.clear();
    Call(terrain, dispid::ITerrain::Name, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Louka"))});
    Call(terrain, dispid::ITerrain::Remark, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("jih"))});
    Call(terrain, dispid::ITerrain::FacetteLength, DISPATCH_PROPERTYPUT, {Variant(2.0f)});
    EXPECT_EQ(Call(terrain, dispid::ITerrain::Name, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Louka"));
    EXPECT_EQ(Call(terrain, dispid::ITerrain::Remark, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("jih"));
    EXPECT_EQ(Call(terrain, dispid::ITerrain::FacetteLength, DISPATCH_PROPERTYGET).AsR4(), 2.0f);
    // Without a handle there is nothing to measure: the area is 0 and the owner null, and the host
    // is not asked.
    EXPECT_EQ(Call(terrain, dispid::ITerrain::Area, DISPATCH_PROPERTYGET).AsR4(), 0.0f);
    EXPECT_FALSE(Call(terrain, dispid::ITerrain::Owner, DISPATCH_PROPERTYGET).AsObject());
    EXPECT_EQ(Call(terrain, dispid::ITerrain::Type, DISPATCH_PROPERTYGET).AsI4(), 2);
    // This covers the gets as well as the puts above.
    EXPECT_TRUE(m_model.calls.isEmpty());
    EXPECT_EQ(m_model.defaults[2].facetLength, 1.5f);
}

TEST_F(TerrainTest, ADefaultTerrainFollowsItsType)
{
    Ref<CTerrain> terrain(new CTerrain);
    terrain->BindDefault(1);
    EXPECT_EQ(Call(terrain, dispid::ITerrain::Type, DISPATCH_PROPERTYGET).AsI4(), 1);
    // On a default, putting the type switches to another type's surface, so the following height
    // goes to type 2 and not to type 1.
    Call(terrain, dispid::ITerrain::Type, DISPATCH_PROPERTYPUT, {Variant(2)});
    m_model.calls.clear();
    Call(terrain, dispid::ITerrain::height, DISPATCH_PROPERTYPUT, {Variant(0.4f)});
    // The surface is read first, so that the write changes the height and keeps the other fields.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("289 2"), QStringLiteral("290 2")}));
    EXPECT_EQ(m_model.defaults[2].height, 0.4f);
    // No name, remark or figures of its own.
    Call(terrain, dispid::ITerrain::Name, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("x"))});
    // The name put above was dropped, not stored for later.
    EXPECT_TRUE(Call(terrain, dispid::ITerrain::Name, DISPATCH_PROPERTYGET).AsString().isEmpty());
    EXPECT_EQ(Call(terrain, dispid::ITerrain::Area, DISPATCH_PROPERTYGET).AsR4(), 0.0f);
}

TEST_F(TerrainTest, TheOwnerOfASubTerrainIsTheSameWrapperAsTheParentsTerrain)
{
    const Ref<DispatchObject> terrains = Call(m_estate, dispid::ITerrain::Terrains, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(terrains);
    EXPECT_EQ(Call(terrains, dispid::ITerrainCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 1);
    // The collection counts from 1, so item 1 is the host's index 0.
    const Ref<DispatchObject> region = Call(terrains, DISPID_VALUE, DISPATCH_METHOD, {Variant(1)}).AsObject();
    ASSERT_TRUE(region);
    EXPECT_EQ(Call(region, dispid::ITerrain::Type, DISPATCH_PROPERTYGET).AsI4(), 2);
    // The owner handle 600 from the measures must lead to the wrapper already in use, not to a new
    // one.
    EXPECT_EQ(Call(region, dispid::ITerrain::Owner, DISPATCH_PROPERTYGET).AsObject().Get(), m_estate.Get());
    // Owner handle 0 becomes a null object.
    EXPECT_FALSE(Call(m_estate, dispid::ITerrain::Owner, DISPATCH_PROPERTYGET).AsObject());
}

TEST_F(TerrainTest, AHedgeIsOneObjectShowingTheTypesDefault)
{
    const Ref<DispatchObject> hedge = Call(m_estate, dispid::ITerrain::Hedge, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(hedge);
    EXPECT_EQ(Call(m_estate, dispid::ITerrain::Hedge, DISPATCH_PROPERTYGET).AsObject().Get(), hedge.Get());
    // Two gets led to one question to the host, for the estate's type 1. The filter matches
    // substrings, which works because no other entry here contains 291.
    EXPECT_EQ(m_model.calls.filter(QStringLiteral("291")), QStringList({QStringLiteral("291 1")}));
    EXPECT_EQ(Call(hedge, dispid::IHedge::FileName, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Thuja.obj"));
    EXPECT_EQ(Call(hedge, dispid::IHedge::distance, DISPATCH_PROPERTYGET).AsR4(), 0.75f);
    EXPECT_NE(Call(hedge, dispid::IHedge::Continuous, DISPATCH_PROPERTYGET).AsBool(), VARIANT_FALSE);
}

// The hedge of a terrain in the host has nowhere to go: every put is
// refused and changes nothing.
struct HedgePutCase {
    const char* name;
    DISPID member;
    // For Continuous, Distance and FileName the value differs from what DefaultHedge gives, so a
    // put that went through would change the next read.
    Variant value;
};

const HedgePutCase kHedgePutCases[] = {
    {"Continuous", dispid::IHedge::Continuous, Variant(false)},
    {"Distance", dispid::IHedge::distance, Variant(2.0f)},
    {"FileName", dispid::IHedge::FileName, Variant(QStringLiteral("Buxus.obj"))},
    {"ScaleToFit", dispid::IHedge::ScaleToFit, Variant(true)},
};

class HedgePutTest : public TerrainTest, public ::testing::WithParamInterface<HedgePutCase> {};

TEST_P(HedgePutTest, APlacedTerrainsHedgeRefusesAndANewTerrainsTakes)
{
    const HedgePutCase& c = GetParam();
    const Ref<DispatchObject> placed = Call(m_estate, dispid::ITerrain::Hedge, DISPATCH_PROPERTYGET).AsObject();
    // Read beforehand, because a refusal has to show in the value as well as in the code.
    const Variant before = Call(placed, c.member, DISPATCH_PROPERTYGET);
    HRESULT code = S_OK;
    Call(placed, c.member, DISPATCH_PROPERTYPUT, {c.value}, &code);
    EXPECT_EQ(code, DISP_E_BADCALLEE);
    EXPECT_EQ(Call(placed, c.member, DISPATCH_PROPERTYGET), before);

    // The reference returned by NewTerrain ends with this statement, so the hedge has to accept
    // the put although the caller no longer holds its terrain.
    const Ref<DispatchObject> fresh =
        Call(NewTerrain(1), dispid::ITerrain::Hedge, DISPATCH_PROPERTYGET).AsObject();
    Call(fresh, c.member, DISPATCH_PROPERTYPUT, {c.value}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(Call(fresh, c.member, DISPATCH_PROPERTYGET), c.value);
}

INSTANTIATE_TEST_SUITE_P(Terrains, HedgePutTest, ::testing::ValuesIn(kHedgePutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A change through the texture goes back into the record the terrain reads:
// its own while new, the type's default, the host's record.
struct TextureCase {
    const char* name;
    int state;  // 0 new, 1 default of type 1, 2 the estate
    QStringList calls;  // of the write-back
};

// A new terrain needs no host call. The other two read before they write, and the estate's entry
// ends in a blank because it was not given a name.
const TextureCase kTextureCases[] = {
    {"New", 0, {}},
    {"Default", 1, {QStringLiteral("289 1"), QStringLiteral("290 1")}},
    {"Placed", 2, {QStringLiteral("296"), QStringLiteral("297 type 1 name ")}},
};

class TerrainTextureTest : public TerrainTest, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(TerrainTextureTest, AChangeGoesBackIntoTheRecord)
{
    const TextureCase& c = GetParam();
    Ref<CTerrain> terrain = c.state == 0 ? NewTerrain(1) : Ref<CTerrain>(new CTerrain);
    if (c.state == 1)
        terrain->BindDefault(1);
    // The rest of the test works on this one reference, whichever state was chosen.
    const Ref<DispatchObject> object = c.state == 2 ? m_estate : Ref<DispatchObject>(terrain);
    const Ref<DispatchObject> texture = Call(object, dispid::ITerrain::Texture, DISPATCH_PROPERTYGET).AsObject();
    auto* bytes = dynamic_cast<CTexture*>(texture.Get());
    ASSERT_TRUE(bytes);
    // The getter must return the same texture object again, so that two clients do not change
    // separate copies.
    EXPECT_EQ(Call(object, dispid::ITerrain::Texture, DISPATCH_PROPERTYGET).AsObject().Get(), texture.Get());
    m_model.calls.clear();
    // The callback edits the record, and both bytes are expected to travel in a single write-back.
    bytes->ChangeRecord([](CTexture::Record& record) {
        record[0] = 0x11;
        record[46] = 0x22;
    });
    EXPECT_EQ(m_model.calls, c.calls);
    uint8_t written[CTexture::kRecordSize] = {};
    // The result lies in a different place for each state: in the terrain itself, in the default
    // of type 1 or in the estate's record. The cast is valid because state 0 uses the CTerrain
    // made above.
    if (c.state == 0)
        std::memcpy(written, static_cast<CTerrain&>(*object).ReadData().texture, sizeof written);
    else
        std::memcpy(written, (c.state == 1 ? m_model.defaults.value(1) : m_model.records.value(kEstate).data).texture,
                    sizeof written);
    EXPECT_EQ(written[0], 0x11);
    EXPECT_EQ(written[46], 0x22);
    // An unchanged record is not written.
    m_model.calls.clear();
    bytes->ChangeRecord([](CTexture::Record&) {});
    EXPECT_TRUE(m_model.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Terrains, TerrainTextureTest, ::testing::ValuesIn(kTextureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerrainTest, TheTextureFollowsTheHostsDataAndOutlivesItsTerrainUnbound)
{
    Ref<DispatchObject> texture = Call(m_estate, dispid::ITerrain::Texture, DISPATCH_PROPERTYGET).AsObject();
    // The model is changed directly, without the wrapper, so the notification is what announces
    // the new byte to the texture.
    m_model.records[kEstate].data.texture[5] = 0x55;
    NotifyHandleChanged(kEstate, IDomalObject::kNotifyDataChanged);
    uint8_t bytes[CTexture::kRecordSize] = {};
    static_cast<CTexture&>(*texture).GetRecord(bytes);
    EXPECT_EQ(bytes[5], 0x55);
    // Once the host deleted the estate (and its wrapper's registration), a
    // change reaches no record.
    m_estate.Reset();
    // The deletion is announced while the handle is still registered, and the entry is removed
    // afterwards. The test's own reference keeps the texture alive beyond both.
    NotifyHandleChanged(kEstate, IDomalObject::kNotifyDeleted);
    m_host.wrappers.remove(kEstate);
    m_model.calls.clear();
    // The call itself must still work on the unbound texture; it just has no record to write.
    static_cast<CTexture&>(*texture).ChangeRecord([](CTexture::Record& record) { record[5] = 0x66; });
    EXPECT_TRUE(m_model.calls.isEmpty());
}

TEST_F(TerrainTest, TheBorderPolygonIsACopyOfTheHostsAndIsWrittenWithItsPen)
{
    const Ref<DispatchObject> polygon = Call(m_estate, dispid::ITerrain::GetPolygon, DISPATCH_METHOD).AsObject();
    const auto* points = dynamic_cast<const CPoint2DCollection*>(polygon.Get());
    ASSERT_TRUE(points);
    // The points come as a flat list of x and y, in the host's order.
    EXPECT_EQ(points->GetPoints(), std::vector<float>(std::begin(kBorderPoints), std::end(kBorderPoints)));

    Ref<CPoint2DCollection> square(new CPoint2DCollection);
    // Four corners, so the new border differs from the old one in its point count as well.
    const float corners[] = {0, 0, 10, 0, 10, 10, 0, 10};
    square->SetPoints(4, corners);
    EXPECT_NE(Call(m_estate, dispid::ITerrain::SetPolygon, DISPATCH_METHOD, {Variant(Ref<DispatchObject>(square))})
                  .AsBool(),
              VARIANT_FALSE);
    // The pen style 2 is taken over from the estate's present border, while the 4 and the
    // coordinates come from the new polygon.
    EXPECT_EQ(m_model.calls.filter(QStringLiteral("299")),
              QStringList({QStringLiteral("299 600 2 4 [0 0 10 0 10 10 0 10]")}));
}

TEST_F(TerrainTest, ABorderIsNotChangedWithoutPointsOfTheLibraryOrABorderOfTheHost)
{
    // Null is answered with false, but an object that is no point collection, as in the next call,
    // with an error code.
    EXPECT_EQ(Call(m_estate, dispid::ITerrain::SetPolygon, DISPATCH_METHOD, {Variant(Ref<DispatchObject>())}).AsBool(),
              VARIANT_FALSE);
    HRESULT code = S_OK;
    Call(m_estate, dispid::ITerrain::SetPolygon, DISPATCH_METHOD, {Variant(m_estate)}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    const Ref<DispatchObject> region = FindOrCreateWrapper(kRegion, kTerrainKind);
    EXPECT_FALSE(Call(region, dispid::ITerrain::GetPolygon, DISPATCH_METHOD).AsObject());
    Ref<CPoint2DCollection> points(new CPoint2DCollection);
    // The argument is valid this time, so the refusal comes from the region having no border.
    points->AddPoint(1, 2);
    EXPECT_EQ(Call(region, dispid::ITerrain::SetPolygon, DISPATCH_METHOD, {Variant(Ref<DispatchObject>(points))})
                  .AsBool(),
              VARIANT_FALSE);
    // None of the three attempts reached the host's border slot.
    EXPECT_TRUE(m_model.calls.filter(QStringLiteral("299")).isEmpty());
}

} // namespace
} // namespace dmconn
