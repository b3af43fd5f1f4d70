/*
 * Drives 3D objects, materials, textures, snap points, transformers and the polygon constructor
 * against a fake host whose callback slots hold recording functions. A test invokes a wrapper by
 * dispatch id, the wrapper calls a slot, and the slot notes its arguments in the fixture's
 * WorldHost, which the test then compares. The slot functions are plain functions without a
 * context argument, so they reach that WorldHost through g_world, which SetUp must set before a
 * callback arrives. Polygons take another way: they come in through the exported DomalSimVisu
 * functions and end in the same WorldHost.
 */
#include "FakeHost.h"
#include "ModelHostTest.h"

#include "AreaObjectBuilder.h"
#include "CMaterial.h"
#include "CObject3D.h"
#include "CObjectConstructor.h"
#include "CO2cWriteParams.h"
#include "CObjectTransformer.h"
#include "CTexture.h"
#include "CToolData.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "Object3DRecords.h"
#include "TexturePicture.h"

#include "DomalDispids.h"
#include "DomalErrors.h"
#include "ErrorInfo.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <cstring>
#include <vector>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;
namespace D = dispid;

// What the host and the area-object module heard.
struct WorldHost {
    QStringList calls;  // "table slot args"
    QList<QList<int32_t>> polygonCounts;  // the contour counts of each polygon add
    Object3DRecord record{};  // of every 3D object
    MaterialRecord written{};
    int materialWrites = 0;
    QByteArray texturePicture;  // the bitmap block slot 6 lends
    TextureData textureData{};
    float textureMetres[2] = {0, 0};
};
// Points at the running fixture's m_world and is null outside a test. Most slot functions
// dereference it unchecked, so nothing may call them before SetUp or after TearDown.
WorldHost* g_world = nullptr;

// The expected call strings spell this handle out as 6000, so a new value here means changing them
// too.
constexpr int32_t kObject = 6000;

} // namespace
} // namespace dmconn

// The area-object module beside the tests forwards to these.
extern "C" {
// C linkage and default visibility keep the plain name exported, so a separately loaded module can
// resolve it at run time. The functions stand outside the unnamed namespace because that would
// give them internal linkage and hide them again.
__attribute__((visibility("default"))) int32_t DomalSimVisuBegin(float, float, int32_t* area)
{
    *area = 1;
    return 1;
}
__attribute__((visibility("default"))) int32_t DomalSimVisuAddPolygon(int32_t, int32_t,
                                                                   const dmconn::AreaPolygonDescriptor* polygon,
                                                                   int32_t, int32_t, const dmconn::MaterialRecord*,
                                                                   const char*)
{
    // The counts are copied during the call, so the test can compare them later without the
    // descriptor having to outlive it. Each add becomes one inner list, for example {0, 0, 2} for
    // three contours of which the first two are empty.
    QList<int32_t> counts;
    for (int32_t c = 0; c < polygon->contourCount; ++c)
        counts.append(polygon->pointCounts[c]);
    dmconn::g_world->polygonCounts.append(counts);
    return 1;
}
}

namespace dmconn {
namespace {

int32_t ObjectRecord(int32_t, InstanceInfo*, Object3DRecord* record)
{
    // The handle is ignored, so whatever object is asked about has the one record the test
    // prepared. A null record is accepted and still answered with 1.
    if (record)
        *record = g_world->record;
    return 1;
}

int32_t SetFlags(int32_t handle, int32_t flags)
{
    // The flags are logged but not stored in the record, so a later read still gives the test's
    // original flags.
    g_world->calls.append(QStringLiteral("object 9 %1 0x%2").arg(handle).arg(flags, 0, 16));
    return 1;
}

int32_t SetMatrix(int32_t handle, const float* matrix)
{
    // Logs the first and the last of the sixteen elements, enough to show that a whole matrix was
    // passed.
    g_world->calls.append(QStringLiteral("object 8 %1 %2 %3").arg(handle).arg(matrix[0]).arg(matrix[15]));
    return 1;
}

// A plain function cannot tell which slot it was called through, so each event bit gets its own
// instance, and bit n logs as slot 16 + n. The last figure is 1 when a function is registered and
// 0 when a null one withdraws it.
template<int Bit>
void RegisterEvent(int32_t connection, int32_t handle, HostFunction function)
{
    g_world->calls.append(QStringLiteral("object %1 %2 %3 %4").arg(16 + Bit).arg(connection).arg(handle).arg(function ? 1 : 0));
}

int32_t WriteMaterial(int32_t, int32_t, const MaterialRecord* record, int32_t)
{
    // Keeps the last record written, and ReadMaterial hands the same one back, so changes made by
    // successive puts add up as they would in a real host. Handle and index are ignored: all
    // materials share this record.
    g_world->written = *record;
    ++g_world->materialWrites;
    return 1;
}

int32_t ReadMaterial(int32_t, int32_t, MaterialRecord* record)
{
    *record = g_world->written;
    return 1;
}

int32_t MoveObjects(int32_t count, const int32_t* handles, const float*, int32_t drop)
{
    // The matrices are left out of the log; a test sees the number of objects, their handles in
    // order and the drop flag.
    QStringList moved;
    for (int32_t i = 0; i < count; ++i)
        moved.append(QString::number(handles[i]));
    g_world->calls.append(QStringLiteral("world 5 %1 [%2] %3").arg(count).arg(moved.join(u',')).arg(drop));
    return 1;
}

void SnapPoint(const float* point, const float* direction, float, int32_t)
{
    g_world->calls.append(QStringLiteral("primitive 5 %1 %2 %3 %4").arg(point[0]).arg(point[1]).arg(direction[0]).arg(direction[1]));
}

// Knows a single texture, with id 3; every other name gives 0.
int32_t TextureId(const char* name) { return QByteArray(name) == "Dlazba.jpg" ? 3 : 0; }

int32_t TexturePictureOf(int32_t id, TexturePictureData* data)
{
    if (id != 3)
        return 0;
    // Lends the test's own buffer, and null when it is empty, which is how a texture of plain
    // colour is presented. The pointer is taken afresh at each call because tests replace the
    // buffer between rows.
    g_world->textureData.bitmap =
        g_world->texturePicture.isEmpty() ? nullptr : reinterpret_cast<const uint8_t*>(g_world->texturePicture.constData());
    *data = {&g_world->textureData, g_world->textureMetres[0], g_world->textureMetres[1], 0};
    return 1;
}

class Objects3DTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        g_world = &m_world;
        // Errors name their help page.
        SetTypeLibraryHelpFileReader([] { return std::optional<QString>(QStringLiteral("DmMakro.chm")); });
        m_host.SetSlot(HostObject3DCallbacks, 3, Slot(&ObjectRecord));
        m_host.SetSlot(HostObject3DCallbacks, 6, Slot(&ReadMaterial));
        m_host.SetSlot(HostObject3DCallbacks, 7, Slot(&WriteMaterial));
        m_host.SetSlot(HostObject3DCallbacks, 8, Slot(&SetMatrix));
        m_host.SetSlot(HostObject3DCallbacks, 9, Slot(&SetFlags));
        m_host.SetSlot(HostObject3DCallbacks, 16, Slot(&RegisterEvent<0>));
        m_host.SetSlot(HostObject3DCallbacks, 17, Slot(&RegisterEvent<1>));
        m_host.SetSlot(HostObject3DCallbacks, 18, Slot(&RegisterEvent<2>));
        m_host.SetSlot(HostObject3DCallbacks, 19, Slot(&RegisterEvent<3>));
        m_host.SetSlot(HostWorldCallbacks, 5, Slot(&MoveObjects));
        m_host.SetSlot(HostPrimitiveCallbacks, 5, Slot(&SnapPoint));
        m_host.SetSlot(HostModelCallbacks, 105, Slot(&TextureId));
        m_host.SetSlot(HostTextureCallbacks, 6, Slot(&TexturePictureOf));
    }
    void TearDown() override
    {
        // The base class is torn down while g_world is still set, so a callback made during that
        // step still finds its WorldHost.
        ModelHostTest::TearDown();
        SetTypeLibraryHelpFileReader({});
        ForgetTypeLibHelpFile();
        g_world = nullptr;
    }

    Ref<DispatchObject> Object() { return FindOrCreateWrapper(kObject, kObject3DKind); }

    WorldHost m_world;
};

// A two-dimensional float array (first dimension fastest) of the extents,
// lower bounds as given.
Variant FloatArray(uint32_t first, uint32_t second, int32_t lowerBound = 0, VARTYPE type = VT_R4)
{
    // A second extent of 0 gives a one-dimensional array. FloatArray(20, 0) thus has as many
    // elements as FloatArray(5, 4) but the wrong shape, which the refusal tests rely on.
    std::vector<SafeArrayBound> bounds{{first, lowerBound}};
    if (second != 0)
        bounds.push_back({second, lowerBound});
    return Variant(*SafeArray::Create(type, bounds));
}

TEST_F(Objects3DTest, ANewOutlineSetsTheCountAndHolesAreKeptAsEmptyContours)
{
    const Ref<CObjectConstructor> constructor(new CObjectConstructor);
    constructor->InitNew(0.001f, 30.0f);
    const Ref<CMaterial> material(new CMaterial);
    const auto add = [&] {
        Call(constructor, D::IObjectConstructor::AddPolygonWithHoles, DISPATCH_METHOD,
             {Variant(true), Variant(Ref<DispatchObject>(material)), Variant(QString())});
    };
    // Hole 2, point 1 counts from zero, so the third contour gets two points while contours 0 and
    // 1 come into being empty: the first add reports {0, 0, 2}.
    Call(constructor, D::IObjectConstructor::SetHolePoint, DISPATCH_METHOD,
         {Variant(2), Variant(1), Variant(1.0f), Variant(2.0f), Variant(0.0f), Variant(0.0f), Variant(0.0f)});
    add();
    // The outline is contour 0. Setting it to five points and then to three must leave three,
    // neither eight nor five. Hole 2 has lost its points since the first add, yet the three
    // contours remain, hence {3, 0, 0}.
    Call(constructor, D::IObjectConstructor::SetContur, DISPATCH_METHOD, {Variant(5), FloatArray(5, 5)});
    Call(constructor, D::IObjectConstructor::SetContur, DISPATCH_METHOD, {Variant(3), FloatArray(5, 3)});
    add();
    EXPECT_EQ(m_world.polygonCounts, QList<QList<int32_t>>({{0, 0, 2}, {3, 0, 0}}));
}

TEST_F(Objects3DTest, PointArraysThatAreNoPolygonAreRefusedAndNothingGrows)
{
    struct Case {
        const char* name;
        int32_t hole;
        int32_t points;
        Variant array;
        HRESULT expected;
    };
    // An acceptable array has five floats per point and at least as many points as asked for; the
    // first row wants three points from an array of two. Rows with a bad shape, type or sign fail
    // with the polygon error, those beyond the numeric limits with E_INVALIDARG. The last row's
    // array is also too small for its count, so its code shows that the limit is checked before
    // the array.
    const Case cases[] = {
        {"five points of two", 0, 3, FloatArray(5, 2), DISP_E_EXCEPTION},
        {"no point", 0, 0, FloatArray(5, 4), DISP_E_EXCEPTION},
        {"negative hole", -1, 3, FloatArray(5, 4), DISP_E_EXCEPTION},
        {"rows of three", 0, 3, FloatArray(3, 4), DISP_E_EXCEPTION},
        {"doubles", 0, 3, FloatArray(5, 4, 0, VT_R8), DISP_E_EXCEPTION},
        {"one dimension", 0, 3, FloatArray(20, 0), DISP_E_EXCEPTION},
        {"not an array", 0, 3, Variant(1.0f), DISP_E_EXCEPTION},
        {"hole above 65535", 65536, 1, FloatArray(5, 4), E_INVALIDARG},
        {"points from 2^20", 0, (1 << 20) + 1, FloatArray(5, 4), E_INVALIDARG},
    };
    for (const Case& row : cases) {
        const Ref<CObjectConstructor> constructor(new CObjectConstructor);
        constructor->InitNew(0.001f, 30.0f);
        ErrorInfo error;
        Variant result;
        std::vector<Variant> arguments{Variant(row.hole), Variant(row.points), row.array};
        EXPECT_EQ(constructor->Invoke(D::IObjectConstructor::SetHoleContur, DISPATCH_METHOD, arguments, &result,
                                      &error),
                  row.expected)
            << row.name;
        if (row.expected == DISP_E_EXCEPTION) {
            EXPECT_EQ(error.description, QStringLiteral("Parametr není polygonální otvor!")) << row.name;
            EXPECT_EQ(error.helpContext, 5006u) << row.name;
        }
        const Ref<CMaterial> material(new CMaterial);
        m_world.polygonCounts.clear();
        // Adding a polygon is the way to look inside the constructor, as its contours show in the
        // counts passed on. At most one contour may appear: had the refused hole 65536 been made
        // first, there would be 65537.
        Call(constructor, D::IObjectConstructor::AddPolygonWithHoles, DISPATCH_METHOD,
             {Variant(true), Variant(Ref<DispatchObject>(material)), Variant(QString())});
        // An assertion that ends the test, because the next line indexes the first entry.
        ASSERT_EQ(m_world.polygonCounts.size(), 1) << row.name;
        EXPECT_LE(m_world.polygonCounts[0].size(), 1) << row.name;
    }
}

TEST_F(Objects3DTest, AGeometryFlagChangesOnlyItsBit)
{
    // Each put starts from the host's record, which the fake leaves at 0x10000. Setting
    // KeineSchatten adds 0x200000 and gives 0x210000. Clearing LampenBeiNachtAn then removes
    // 0x10000 from the unchanged record and gives 0x0; a wrapper that remembered its own first
    // write would give 0x200000.
    m_world.record.flags = 0x10000;
    Call(Object(), D::IObject3D::KeineSchatten, DISPATCH_PROPERTYPUT, {Variant(true)});
    Call(Object(), D::IObject3D::LampenBeiNachtAn, DISPATCH_PROPERTYPUT, {Variant(false)});
    EXPECT_EQ(m_world.calls, QStringList({QStringLiteral("object 9 6000 0x210000"), QStringLiteral("object 9 6000 0x0")}));
}

TEST_F(Objects3DTest, EventMasksRegisterAndWithdrawOnlyTheBitsThatChange)
{
    const Ref<CObject3D> object(dynamic_cast<CObject3D*>(Object().Get()));
    // Each call returns the previous mask of that connection. Mask 2 is bit 1, so slot 17
    // registers; 10 is bits 1 and 3, so just slot 19 is added; 0 withdraws both, the lower bit
    // first.
    EXPECT_EQ(object->SetEventMask(4, 2), 0u);
    EXPECT_EQ(object->SetEventMask(4, 10), 2u);
    EXPECT_EQ(object->SetEventMask(4, 0), 10u);
    EXPECT_EQ(m_world.calls, QStringList({QStringLiteral("object 17 4 6000 1"), QStringLiteral("object 19 4 6000 1"),
                                          QStringLiteral("object 17 4 6000 0"), QStringLiteral("object 19 4 6000 0")}));
    // An ending connection's registrations go.
    m_world.calls.clear();
    object->SetEventMask(5, 1);
    // Called on the class, with the connection alone, so it has to find the objects registered for
    // connection 5 itself. Bit 0 is the one still set there, hence a single withdrawal through
    // slot 16.
    CObject3D::ConnectionEnded(5);
    EXPECT_EQ(m_world.calls, QStringList({QStringLiteral("object 16 5 6000 1"), QStringLiteral("object 16 5 6000 0")}));
}

TEST_F(Objects3DTest, OnlyFourByFourFloatMatricesReachTheHost)
{
    struct Case {
        const char* name;
        Variant matrix;
        bool reaches;
    };
    // Shape and element type decide, not the lower bound: a 4 by 4 array counted from 1 passes,
    // while sixteen floats in one dimension do not, although the amount of data is the same.
    const Case cases[] = {
        {"lower bounds 1", FloatArray(4, 4, 1), true},
        {"doubles", FloatArray(4, 4, 0, VT_R8), false},
        {"one dimension", FloatArray(16, 0), false},
        {"three by four", FloatArray(3, 4), false},
    };
    for (const Case& row : cases) {
        m_world.calls.clear();
        ErrorInfo error;
        Variant result;
        const HRESULT code = Object()->Invoke(D::IObject3D::SetModelToWorldTransformation, DISPATCH_METHOD,
                                              {row.matrix}, &result, &error);
        EXPECT_EQ(code, row.reaches ? S_OK : DISP_E_EXCEPTION) << row.name;
        // A refused matrix must leave no call at all, so the check comes before the host is asked
        // to move anything.
        EXPECT_EQ(m_world.calls.size(), row.reaches ? 1 : 0) << row.name;
        if (!row.reaches) {
            EXPECT_EQ(error.helpContext, 5003u) << row.name;
        }
    }
}

TEST_F(Objects3DTest, ALinkedMaterialWritesItsColourAsSharesOf255)
{
    // One material makes index 1 the sole valid index, and 2 the first one refused below.
    m_world.record.materialCount = 1;
    const Variant materials = Call(Object(), D::IObject3D::Materials, DISPATCH_METHOD);
    const Ref<DispatchObject> material =
        Call(materials.AsObject(), DISPID_VALUE, DISPATCH_METHOD, {Variant(1)}).AsObject();
    ASSERT_TRUE(material);
    // Red sits in the low byte: 0x40 is 64 and goes to diffuse[0], 0x20 is 32 and goes to
    // diffuse[1], and 0xFF is 255 and becomes 1.0 in diffuse[2].
    Call(material, D::IMaterial::DiffuseColor, DISPATCH_PROPERTYPUT, {Variant(0xFF2040)});
    const MaterialRecord written = m_world.written;
    EXPECT_EQ(written.diffuse[0], 64.0f / 255.0f);
    EXPECT_EQ(written.diffuse[1], 32.0f / 255.0f);
    EXPECT_EQ(written.diffuse[2], 1.0f);
    Call(material, D::IMaterial::Transparency, DISPATCH_PROPERTYPUT, {Variant(0.25f)});
    // The record holds the complement of the property: 1 - 0.25 = 0.75. Adding 0.0f hands the
    // macro a temporary value instead of a reference to the record's field.
    EXPECT_EQ(m_world.written.transparency + 0.0f, 0.75f);
    EXPECT_EQ(Call(material, D::IMaterial::Transparent, DISPATCH_PROPERTYGET).AsBool(), VARIANT_TRUE);
    // The same index gives the same object; indexes outside 1 to Count none.
    EXPECT_EQ(Call(materials.AsObject(), DISPID_VALUE, DISPATCH_METHOD, {Variant(1)}).AsObject(), material);
    HRESULT code = S_OK;
    Call(materials.AsObject(), DISPID_VALUE, DISPATCH_METHOD, {Variant(2)}, &code);
    EXPECT_EQ(code, DISP_E_BADINDEX);
}

// A deleted object's materials and their collection, taken before the
// deletion, answer as the object does; none reaches the host, whose handle
// of the object is gone.
struct DeadPartCase {
    // Also serves as the suffix of the generated test name, so it has to be unique and made of
    // letters and digits.
    const char* name;
    bool onCollection;  // else on its first material
    bool collectionReleased;  // the client let go of the collection before the deletion
    DISPID dispid;
    uint16_t flags;
    std::vector<Variant> arguments;
};

class DeletedObjectPartsTest : public Objects3DTest, public ::testing::WithParamInterface<DeadPartCase> {};

TEST_P(DeletedObjectPartsTest, AnswerAsTheDeletedObjectAndReachNoHost)
{
    const DeadPartCase& row = GetParam();
    // With two materials, index 2 was valid before the deletion but has not been asked for. The
    // collection row that requests it therefore checks that no new material is made for a dead
    // object.
    m_world.record.materialCount = 2;
    Ref<DispatchObject> materials = Call(Object(), D::IObject3D::Materials, DISPATCH_METHOD).AsObject();
    const Ref<DispatchObject> material = Call(materials, DISPID_VALUE, DISPATCH_METHOD, {Variant(1)}).AsObject();
    ASSERT_TRUE(material);
    // With the client's reference to the collection gone, the material must still learn of the
    // deletion, so it cannot depend on the client keeping the collection.
    if (row.collectionReleased)
        materials = {};
    NotifyHandleChanged(kObject, IDomalObject::kNotifyDeleted);
    // Counted after the notification, so the comparison below covers just what the invoke itself
    // causes.
    const int writes = m_world.materialWrites;

    // A row must not set both onCollection and collectionReleased, or the target would be null
    // here.
    const Ref<DispatchObject> target = row.onCollection ? materials : material;
    Variant result;
    EXPECT_EQ(target->Invoke(row.dispid, row.flags, row.arguments, &result, nullptr), RPC_E_DISCONNECTED);
    EXPECT_EQ(m_world.materialWrites, writes);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, DeletedObjectPartsTest,
    ::testing::Values(
        DeadPartCase{"CollectionHandsOutNoMaterial", true, false, DISPID_VALUE, DISPATCH_METHOD, {Variant(2)}},
        DeadPartCase{"CollectionCountsNone", true, false, D::IMaterialCollection::Count, DISPATCH_PROPERTYGET, {}},
        DeadPartCase{"ColourWrite", false, false, D::IMaterial::DiffuseColor, DISPATCH_PROPERTYPUT, {Variant(0xFF2040)}},
        DeadPartCase{"CoefficientWrite", false, false, D::IMaterial::AmbientCoefficient, DISPATCH_PROPERTYPUT,
                     {Variant(0.5f)}},
        DeadPartCase{"TransparencyWrite", false, false, D::IMaterial::Transparency, DISPATCH_PROPERTYPUT, {Variant(0.25f)}},
        DeadPartCase{"FlagsWrite", false, false, D::IMaterial::Flags, DISPATCH_PROPERTYPUT, {Variant(3)}},
        DeadPartCase{"UpdateSwitchedBackOn", false, false, D::IMaterial::EnableUpdate, DISPATCH_METHOD, {Variant(true)}},
        DeadPartCase{"ColourRead", false, false, D::IMaterial::DiffuseColor, DISPATCH_PROPERTYGET, {}},
        DeadPartCase{"WriteAfterTheCollectionWent", false, true, D::IMaterial::DiffuseColor, DISPATCH_PROPERTYPUT,
                     {Variant(0xFF2040)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The owner hears of the name before the put returns.
TEST_F(Objects3DTest, ATexturesNameReachesItsOwnersRecordAsTheHostsId)
{
    // The callback below captures nothing, so it hands its result out through a static variable.
    static int32_t written = 0;
    const Ref<CTexture> texture(new CTexture);
    texture->SetOwner(texture.Get(), [](DispatchObject*, const CTexture& changed, int32_t) {
        CTexture::Record record;
        changed.GetRecord(record.data());
        // The id starts at byte 35 of the packed bytes, an odd offset, so it is copied out and not
        // read through an int pointer. The 3 expected there is TextureId's answer for this name.
        std::memcpy(&written, record.data() + 35, 4);
    }, 0);
    Call(texture, D::ITexture::Name, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Dlazba.jpg"))});
    EXPECT_EQ(written, 3);
    texture->SetOwner(nullptr, nullptr, 0);
}

TEST_F(Objects3DTest, TexturePicturesCarryTheirResolutionAndPalette)
{
    struct Case {
        const char* name;
        int32_t log2Width, log2Height, palette, levels;
        float metres[2];
        bool found;
        int32_t pixelsPerMetre[2];
        std::size_t bytes;
    };
    // Resolution is pixels divided by metres: 128 / 4 = 32 and 64 / 0.5 = 128, and a size of 0
    // gives 0 instead of a division. The size in bytes is 48 plus four per palette colour plus the
    // rows, each padded to a multiple of four: 48 + 64 + 8192 = 8304. In the 2 by 2 case each row
    // of two pixels takes four bytes, so the pixels need 8.
    const Case cases[] = {
        {"128 x 64 at 4 x 0.5 m", 7, 6, 16, 0, {4, 0.5f}, true, {32, 128}, 8304},
        {"64 x 32 at 2 x 1 m", 6, 5, 256, 1, {2, 1}, true, {32, 32}, 64 * 32 + 1024 + 48},
        {"no size, rows padded", 1, 1, 2, 0, {0, 0}, true, {0, 0}, 8 + 8 + 48},
        {"side of 2^16", 16, 1, 2, 0, {1, 1}, false, {0, 0}, 0},
        {"257 colours", 1, 1, 257, 0, {1, 1}, false, {0, 0}, 0},
        {"70000 levels", 1, 1, 2, 70000, {1, 1}, false, {0, 0}, 0},
    };
    for (const Case& row : cases) {
        TextureBitmap header{};
        header.log2Width = row.log2Width;
        header.log2Height = row.log2Height;
        header.paletteCount = row.palette;
        header.levels = row.levels;
        m_world.texturePicture = QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
        // Refused rows consist of the header alone, so the refusal has to come from the header's
        // fields before anything behind them is read. Found rows get the sixteen bytes per level,
        // the palette and unpadded pixels; the levels add nothing to the picture's size.
        if (row.found)
            m_world.texturePicture.append(QByteArray(48 - int(sizeof header) + 16 * row.levels + 4 * row.palette +
                                                         (1 << row.log2Width) * (1 << row.log2Height),
                                                     '\x5'));
        m_world.textureMetres[0] = row.metres[0];
        m_world.textureMetres[1] = row.metres[1];
        TexturePicture picture;
        EXPECT_EQ(TextureToPicture("Dlazba.jpg", &picture), row.found) << row.name;
        if (!row.found)
            continue;
        ASSERT_TRUE(picture.picture.AsArray()) << row.name;
        const std::span<const std::byte> bytes = picture.picture.AsArray()->Bytes();
        ASSERT_EQ(bytes.size(), row.bytes) << row.name;
        int32_t words[11];
        // The first word is the distance from the bitmap header to the pixels: 40 header bytes
        // plus the palette. The header follows it, which puts the two resolution fields at words 7
        // and 8.
        std::memcpy(words, bytes.data(), sizeof words);
        EXPECT_EQ(words[0], 40 + 4 * row.palette) << row.name;
        EXPECT_EQ(words[7], row.pixelsPerMetre[0]) << row.name;
        EXPECT_EQ(words[8], row.pixelsPerMetre[1]) << row.name;
    }
    // A plain colour.
    m_world.texturePicture.clear();
    // With the buffer empty the fake passes a null bitmap, so the answer is built from the colour.
    // Full red becomes 0xff, red being the low byte.
    m_world.textureData.colour[0] = 1.0f;
    TexturePicture colour;
    ASSERT_TRUE(TextureToPicture("Dlazba.jpg", &colour));
    EXPECT_FALSE(colour.isBitmap);
    EXPECT_EQ(colour.colour, 0xff);
}

TEST_F(Objects3DTest, SnapDirectionsReachTheHostAsUnitVectors)
{
    struct Case {
        const char* name;
        float direction[2];
        const char* expected;
    };
    // The direction is divided by its length: 3 and 4 have length 5 and give 0.6 and 0.8. A zero
    // direction has no length to divide by and must arrive as zeros.
    const Case cases[] = {
        {"down", {0, -2}, "primitive 5 1 2 0 -1"},
        {"three four", {3, 4}, "primitive 5 1 2 0.6 0.8"},
        {"unit", {0, 1}, "primitive 5 1 2 0 1"},
        {"none", {0, 0}, "primitive 5 1 2 0 0"},
    };
    const Ref<CToolData> tool(new CToolData);
    for (const Case& row : cases) {
        m_world.calls.clear();
        Call(tool, D::IToolData::AddSnapPoint, DISPATCH_METHOD,
             {Variant(1.0f), Variant(2.0f), Variant(row.direction[0]), Variant(row.direction[1]), Variant(0.5f),
              Variant(false)});
        EXPECT_EQ(m_world.calls, QStringList({QLatin1String(row.expected)})) << row.name;
    }
    // Each answer is delivered once.
    Call(tool, D::IToolData::Continue, DISPATCH_METHOD);
    // Continue leaves the answer 2, and taking it resets the tool to 0, so a second poll finds
    // nothing.
    EXPECT_EQ(tool->TakeAnswer(), 2);
    EXPECT_EQ(tool->TakeAnswer(), 0);
}

TEST_F(Objects3DTest, TransformersMoveTheirObjectsInOneStep)
{
    const Ref<CObjectTransformerCollection> transformers(new CObjectTransformerCollection);
    const Variant object(Object());
    Call(transformers, D::IObjectTransformerCollection::Add, DISPATCH_METHOD, {object, FloatArray(4, 4)});
    // A null object is accepted and later travels as handle 0, so it still counts as an entry. The
    // 3 by 4 matrix after it is refused and must not be added, which keeps the count at 2.
    Call(transformers, D::IObjectTransformerCollection::Add, DISPATCH_METHOD, {Variant(Ref<DispatchObject>()), FloatArray(4, 4)});
    HRESULT code = S_OK;
    Call(transformers, D::IObjectTransformerCollection::Add, DISPATCH_METHOD, {object, FloatArray(3, 4)}, &code);
    EXPECT_EQ(code, DISP_E_EXCEPTION);
    EXPECT_EQ(Call(transformers, D::IObjectTransformerCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 2);
    // Both entries go to the host in one call, with the handles in the order of adding; the True
    // argument arrives as the drop flag 1.
    Call(transformers, D::IObjectTransformerCollection::update, DISPATCH_METHOD, {Variant(true)});
    EXPECT_EQ(m_world.calls, QStringList({QStringLiteral("world 5 2 [6000,0] 1")}));
}

// The parameters keep copies of their texts; an empty text is none.
TEST_F(Objects3DTest, O2cParametersKeepTheirOwnTexts)
{
    const Ref<CO2cWriteParams> params(new CO2cWriteParams);
    EXPECT_EQ(Call(params, D::IO2cWriteParams::TextureQuality, DISPATCH_PROPERTYGET).AsI4(), 0);
    EXPECT_EQ(Call(params, D::IO2cWriteParams::CombineTextures, DISPATCH_PROPERTYGET).AsBool(), VARIANT_FALSE);
    Call(params, D::IO2cWriteParams::AboutUrl, DISPATCH_PROPERTYPUT, {Variant(QString())});
    EXPECT_TRUE(Call(params, D::IO2cWriteParams::AboutUrl, DISPATCH_PROPERTYGET).AsString().isNull());
    // Set here so that SetParams has something to remove: the record below has no preview name,
    // and the property must read null afterwards, which shows that the record replaces all texts
    // and is not merged with them.
    Call(params, D::IO2cWriteParams::PreviewFileName, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("nahled.bmp"))});

    char background[] = "pozadi.jpg";
    O2cWriteParamsRecord record{};
    record.backgroundFileName = background;
    record.previewQuality = 65;
    params->SetParams(record);
    // Changes the caller's buffer after the handover; the object's copy must still begin with a
    // small p.
    background[0] = 'P';
    EXPECT_EQ(Call(params, D::IO2cWriteParams::BackgroundFileName, DISPATCH_PROPERTYGET).AsString(),
              QStringLiteral("pozadi.jpg"));
    EXPECT_TRUE(Call(params, D::IO2cWriteParams::PreviewFileName, DISPATCH_PROPERTYGET).AsString().isNull());
    EXPECT_EQ(Call(params, D::IO2cWriteParams::PreviewQuality, DISPATCH_PROPERTYGET).AsI4(), 65);
}

} // namespace
} // namespace dmconn
