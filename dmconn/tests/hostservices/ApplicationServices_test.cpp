// The application's members over the host's service slots: catalogue
// databases, materials, textures, dialogs, previews, exports, settings,
// light and compass.
#include "CDmoWriteParams.h"
#include "CDomal.h"
#include "FakeHost.h"
#include "ServiceSlots.h"

#include "CDomalObjectBase.h"
#include "DomalDispids.h"
#include "ErrorInfo.h"
#include "SafeArray.h"
#include "HostText.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;
using testing::FakeHost;
using testing::ServiceAnswers;
using testing::ServiceSlots;

namespace IDomal = dispid::IDomal;

// Runs a client's application object against a fake host whose service slots are scripted. A test
// sets m_slots->answers, calls a member through Invoke and compares m_slots->calls with the lines
// it expects, each naming the slot table, the slot's index and the arguments. SetUp must register
// the host before the client starts.
class ApplicationServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.Register();
        ASSERT_NE(testing::StartClient(*m_domal), -1);
        // The slots are created after the client has started, so their list of calls holds nothing
        // from the start itself.
        m_slots = std::make_unique<ServiceSlots>(m_host);
    }

    // The in-arguments, then by-reference arguments of the types of
    // outTypes, whose values come back in *outs.
    HRESULT Call(DISPID dispid, uint16_t flags, std::vector<Variant> arguments, const std::vector<Variant>& outTypes,
                 std::vector<Variant>* outs, Variant* result, ErrorInfo* error = nullptr)
    {
        *outs = outTypes;
        // Each reference points at an element of *outs, so that vector must not grow or be
        // assigned again until Invoke has returned. The arguments were taken by value, which keeps
        // these references out of the caller's own vector.
        for (Variant& out : *outs)
            arguments.push_back(Variant::ByRef(&out));
        return m_domal->Invoke(dispid, flags, arguments, result, error);
    }

    // Members are destroyed in reverse order: the slots first, then the application object and the
    // host last, so the host outlives both that work with it.
    FakeHost m_host;
    Ref<CDomal> m_domal{new CDomal};
    std::unique_ptr<ServiceSlots> m_slots;
};

Variant Text(const char* text) { return Variant(QString::fromUtf8(text)); }
// A variant of object type that holds no object, for object arguments that a caller leaves out.
// The export slots record it as null, or as 0 in the place of an object to export.
Variant Nothing() { return Variant(Ref<DispatchObject>()); }

ServiceAnswers Answer(int32_t result, int32_t number = 0, const char* text = nullptr, float value = 0)
{
    // A missing text and an empty one are kept apart by textIsNull, because QByteArray() alone
    // would look the same for both. The text is stored in the host's encoding, so a member has to
    // decode it before it can match an expected QString.
    ServiceAnswers answers;
    answers.result = result;
    answers.number = number;
    answers.value = value;
    answers.textIsNull = text == nullptr;
    answers.text = text ? ToHostText(QString::fromUtf8(text)) : QByteArray();
    return answers;
}

// One member call with its whole expected effect. outs does double duty: it gives the values
// expected afterwards, and its size and types decide which by-reference arguments the test
// appends. With a failing hr the outs are not compared.
struct BridgeCase {
    const char* name;
    DISPID dispid;
    uint16_t flags;
    std::vector<Variant> arguments;
    ServiceAnswers answers;
    QStringList slotCalls;  // as the host saw them
    HRESULT hr;
    Variant result;
    std::vector<Variant> outs;
};

// One character longer than the 259 that the dialog case expects to survive.
const QString kLongName(260, u'x');
constexpr uint16_t M = DISPATCH_METHOD;

// In a recorded call ptr is a non-null pointer whose content is not shown. When the host refuses
// by answering 0, the material members give a fixed result, -1 for an id or count and nothing for
// a name, whatever answers holds. GetDBInfoByID and ParseDBIDString instead pass on what the host
// wrote even then. An empty list of calls beside E_INVALIDARG means that the argument is turned
// down before the host is asked. The database name of 260 bytes comes back as 259, since the
// buffer also needs its terminating zero.
const BridgeCase kBridgeCases[] = {
    {"MaterialCategoryCount", IDomal::GetMaterialCategoryCount, M, {}, Answer(9),
     {"HostSelectionCallbacks 5 []"}, S_OK, Variant(9), {}},
    {"MaterialCategoryName", IDomal::GetMaterialCategoryName, M, {Variant(2)}, Answer(1, 0, "Zdivo"),
     {"HostSelectionCallbacks 6 [2,ptr]"}, S_OK, Text("Zdivo"), {}},
    {"MaterialCategoryNameRefusedIsNothing", IDomal::GetMaterialCategoryName, M, {Variant(2)},
     Answer(0, 0, "Zdivo"), {"HostSelectionCallbacks 6 [2,ptr]"}, S_OK, Variant(QString()), {}},
    {"MaterialIdCount", IDomal::GetMaterialIDCountOfCategory, M, {Variant(3)}, Answer(1, 4),
     {"HostSelectionCallbacks 7 [3,ptr]"}, S_OK, Variant(4), {}},
    {"MaterialIdCountRefusedIsMinusOne", IDomal::GetMaterialIDCountOfCategory, M, {Variant(3)}, Answer(0, 4),
     {"HostSelectionCallbacks 7 [3,ptr]"}, S_OK, Variant(-1), {}},
    {"MaterialIdOfCategory", IDomal::GetMaterialIDOfCategory, M, {Variant(3), Variant(1)}, Answer(1, 17),
     {"HostSelectionCallbacks 8 [3,1,ptr]"}, S_OK, Variant(17), {}},
    {"MaterialName", IDomal::GetMaterialName, M, {Variant(3), Variant(17)}, Answer(1, 0, "Cihla"),
     {"HostSelectionCallbacks 9 [3,17,ptr]"}, S_OK, Text("Cihla"), {}},
    {"IsValidMaterialAnyTrueIsOne", IDomal::IsValidMaterialID, M, {Variant(3), Variant(17), Variant::Bool(5)},
     Answer(1), {"HostSelectionCallbacks 10 [3,17,1]"}, S_OK, Variant(true), {}},
    {"StandardMaterialRefusedIsMinusOne", IDomal::GetStdMaterialID, M, {Variant(3)}, Answer(0, 5),
     {"HostSelectionCallbacks 11 [3,ptr]"}, S_OK, Variant(-1), {}},
    {"SetStandardMaterial", IDomal::SetStdMaterialID, M, {Variant(3), Variant(5), Variant(false)}, Answer(0),
     {"HostSelectionCallbacks 12 [3,5,0]"}, S_OK, Variant(false), {}},
    {"TextureName", IDomal::GetTextureName, M, {Variant(7)}, Answer(1), {"HostModelCallbacks 106 [7]"}, S_OK,
     Text("tex7"), {}},
    {"TextureNameNoneIsNothing", IDomal::GetTextureName, M, {Variant(0)}, Answer(1),
     {"HostModelCallbacks 106 [0]"}, S_OK, Variant(QString()), {}},
    {"TextureId", IDomal::GetTextureID, M, {Text("cihla12")}, Answer(1), {"HostModelCallbacks 105 [cihla12]"},
     S_OK, Variant(), {Variant(12)}},
    {"TextureIdOfNothingAsksForEmpty", IDomal::GetTextureID, M, {Variant(QString())}, Answer(1),
     {"HostModelCallbacks 105 []"}, S_OK, Variant(), {Variant(0)}},
    {"LogicalTextureName", IDomal::GetLogicalTextureName, M, {Variant(3)}, Answer(1, 0, "Dlažba"),
     {"HostModelCallbacks 107 [3]"}, S_OK, Text("Dlažba"), {}},
    {"DatabaseConfiguration", IDomal::GetDatabaseConfiguration, M, {}, Answer(1, 0, "Software\\Db"),
     {"HostDatabaseCallbacks 0 [ptr]"}, S_OK, Variant(true), {Text("Software\\Db"), Text("dbdll")}},
    {"NoDatabaseEdition", IDomal::GetDatabaseConfiguration, M, {}, Answer(0), {"HostDatabaseCallbacks 0 [ptr]"},
     S_OK, Variant(false), {Variant(QString()), Text("dbdll")}},
    {"DatabaseInfo", IDomal::GetDBInfo, M, {Variant(2)}, Answer(1, 6, "db/a.mdb"),
     {"HostDatabaseCallbacks 1 [2,ptr,ptr,,]"}, S_OK, Variant(true),
     {Variant(true), Variant(6), Text("db/a.mdb"), Text("logický")}},
    {"DatabaseNameCutAtItsBuffersEnd", IDomal::GetDBInfo, M, {Variant(2)},
     Answer(1, 0, QByteArray(260, 'x').constData()), {"HostDatabaseCallbacks 1 [2,ptr,ptr,,]"}, S_OK, Variant(true),
     {Variant(false), Variant(0), Variant(QString(259, u'x')), Text("logický")}},
    {"DatabaseInfoById", IDomal::GetDBInfoByID, M, {Variant(4)}, Answer(0, 1, "db/b.mdb"),
     {"HostDatabaseCallbacks 2 [4,ptr,ptr,,]"}, S_OK, Variant(false),
     {Variant(true), Text("db/b.mdb"), Text("logický")}},
    {"ParseKey", IDomal::ParseDBIDString, M, {Text("db:5/6")}, Answer(1, 5), {"HostDatabaseCallbacks 4 [db:5/6]"},
     S_OK, Variant(true),
     {Variant(5), Variant(6), Variant(2), Text("{A3A2A1A0-A5A4-A7A6-A8A9-AAABACADAEAF}")}},
    {"ParseNothingPassesNull", IDomal::ParseDBIDString, M, {Variant(QString())}, Answer(0, 5),
     {"HostDatabaseCallbacks 4 [null]"}, S_OK, Variant(false),
     {Variant(5), Variant(6), Variant(2), Text("{A3A2A1A0-A5A4-A7A6-A8A9-AAABACADAEAF}")}},
    {"KeyOfParts", IDomal::DBIDToString, M,
     {Variant(1), Variant(2), Text("{a3a2a1a0-a5a4-a7a6-a8a9-aaabacadaeaf}"), Variant(3)},
     Answer(1, 0, "db:1/2"), {"HostDatabaseCallbacks 3 [1,2,3,ptr]"}, S_OK, Text("db:1/2"), {}},
    {"KeyOfNoGuidIsRefused", IDomal::DBIDToString, M, {Variant(1), Variant(2), Text("keine"), Variant(3)},
     Answer(1, 0, "db:1/2"), {}, E_INVALIDARG, Variant(), {}},
    {"LightIntensityPut", IDomal::GlobalLightIntensity, DISPATCH_PROPERTYPUT, {Variant(0.5f)}, Answer(1),
     {"HostSettingsCallbacks 13 [0.5]"}, S_OK, Variant(), {}},
    {"LightIntensityGet", IDomal::GlobalLightIntensity, DISPATCH_PROPERTYGET, {}, Answer(1, 0, nullptr, 0.75f),
     {"HostSettingsCallbacks 12 [ptr]"}, S_OK, Variant(0.75f), {}},
    {"InvalidateLight", IDomal::InvalidateLightSettings, M, {}, Answer(1), {"HostInputCallbacks 9 []"}, S_OK,
     Variant(), {}},
    {"SetCompass", IDomal::SetCompas, M, {Variant(false), Variant(90.0f), Variant(1.5f), Variant(2.5f), Variant(3.0f)},
     Answer(1), {"HostModelCallbacks 28 [0,90,1.5,2.5,3]"}, S_OK, Variant(true), {}},
    {"GetCompass", IDomal::GetCompas, M, {Variant(true)}, Answer(1, 0, nullptr, 10.0f),
     {"HostModelCallbacks 27 [1,ptr,ptr,ptr]"}, S_OK, Variant(true),
     {Variant(10.0f), Variant(11.0f), Variant(12.0f), Variant(13.0f)}},
    {"ExportAsMba", IDomal::ExportProjectAsMBA, M, {Text("dům.mba")}, Answer(1), {"HostModelCallbacks 342 [dům.mba]"},
     S_OK, Variant(), {}},
    {"ExportAsMbaWithoutNameIsRefused", IDomal::ExportProjectAsMBA, M, {Text("")}, Answer(1), {}, E_INVALIDARG,
     Variant(), {}},
    {"ExportProjectDmoEmptyNameIsNull", IDomal::ExportProjectAsDMO, M,
     {Text(""), Variant(true), Variant(false), Variant(false), Nothing()}, Answer(1),
     {"HostExportCallbacks 2 [null,1,0,0,null]"}, S_OK, Variant(true), {}},
    {"ExportProjectO2c", IDomal::ExportProjectAsO2C, M,
     {Text("a.o2c"), Variant(false), Variant::Bool(7), Variant(true), Nothing(), Nothing()}, Answer(0),
     {"HostExportCallbacks 3 [a.o2c,0,1,1,null,null]"}, S_OK, Variant(false), {}},
    {"ExportSelectedObjectsAsDmo", IDomal::ExportObjectAsDMO, M,
     {Nothing(), Text("b.dmo"), Variant(false), Variant(false), Variant(true), Nothing()}, Answer(1),
     {"HostExportCallbacks 4 [0,b.dmo,0,0,1,null]"}, S_OK, Variant(true), {}},
    {"ExportSelectedObjectsAsO2c", IDomal::ExportObjectAsO2C, M,
     {Nothing(), Text("c.o2c"), Variant(true), Variant(false), Variant(false), Nothing(), Nothing()}, Answer(1),
     {"HostExportCallbacks 5 [0,c.o2c,1,0,0,null,null]"}, S_OK, Variant(true), {}},
};

// An out-argument of the type of an expected value that differs from it, so
// that an out-argument left unwritten shows.
Variant Blank(const Variant& expected)
{
    // The number -777 occurs nowhere among the expected values, and a boolean is turned round
    // because it has no third value. Types without a case of their own get a text, so an expected
    // value of a new type needs a case here, or the member is handed a reference of the wrong
    // type.
    switch (expected.Type()) {
    case VT_I4:
        return Variant(-777);
    case VT_R4:
        return Variant(-777.0f);
    case VT_BOOL:
        return Variant(expected.AsBool() == VARIANT_FALSE);
    default:
        return Variant(QStringLiteral("blank"));
    }
}

class ServiceBridgeTest : public ApplicationServicesTest, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(ServiceBridgeTest, OneMemberIsOneHostCall)
{
    const BridgeCase& c = GetParam();
    // The answers must be in place before the call, since the fake host reads them while the
    // member runs.
    m_slots->answers = c.answers;
    std::vector<Variant> outs;
    Variant result;
    std::vector<Variant> blanks;
    for (const Variant& expected : c.outs)
        blanks.push_back(Blank(expected));
    ASSERT_EQ(Call(c.dispid, c.flags, c.arguments, blanks, &outs, &result), c.hr);
    // The whole list is compared, so a slot called twice, left out or called in another order
    // fails the case just as a wrong argument does.
    EXPECT_EQ(m_slots->calls, c.slotCalls);
    // The type is printed too, because two variants can differ in type alone and their texts would
    // not show it.
    EXPECT_TRUE(result == c.result) << "type " << result.Type() << " " << result.AsString().toStdString();
    if (c.hr != S_OK)
        return;
    ASSERT_EQ(outs.size(), c.outs.size());
    for (std::size_t i = 0; i < outs.size(); ++i)
        EXPECT_TRUE(outs[i] == c.outs[i]) << "out " << i << ": " << outs[i].AsString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Services, ServiceBridgeTest, ::testing::ValuesIn(kBridgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A model object of the library, and an object of a client (no member table).
class TestModelObject final : public DispatchObject, public CDomalObjectBase {
public:
    // The table is passed by address, so it has to outlive the object.
    explicit TestModelObject(const DispatchInterface* members) : DispatchObject(members) {}
};
// At namespace scope the table outlives the test objects that point to it. It has a name but no
// members, as the test calls nothing on the object itself.
const DispatchInterface kObject3DMembers(QUuid(), QStringLiteral("IObject3D"), {});

TEST_F(ApplicationServicesTest, MaterialMembersTakeOnlyTheLibrarysModelObjects)
{
    const Ref<TestModelObject> wall(new TestModelObject(&kObject3DMembers));
    // This handle is what the host must see in place of the object: 301 is the first argument of
    // both recorded calls.
    wall->SetHandle(301);
    std::vector<Variant> outs;
    Variant result;
    m_slots->answers = Answer(1, 4);
    ASSERT_EQ(Call(IDomal::GetMaterialIDOfObject, M, {Variant(Ref<DispatchObject>(wall.Get()))}, {}, &outs, &result), S_OK);
    EXPECT_TRUE(result == Variant(4));
    ASSERT_EQ(Call(IDomal::SetMaterialIDOfObject, M, {Variant(Ref<DispatchObject>(wall.Get())), Variant(8)}, {}, &outs,
                   &result),
              S_OK);
    EXPECT_EQ(m_slots->calls, QStringList({"HostSelectionCallbacks 14 [301,ptr]", "HostSelectionCallbacks 15 [301,8]"}));

    // Cleared so that the final check speaks of the refused calls alone.
    m_slots->calls.clear();
    // A client's own object and a missing one are refused alike: the call ends in
    // DISP_E_EXCEPTION, the reason is in the ErrorInfo, and no slot is called.
    for (const Variant& other : {Variant(Ref<DispatchObject>(new DispatchObject)), Nothing()}) {
        ErrorInfo error;
        EXPECT_EQ(Call(IDomal::GetMaterialCategoryOfObject, M, {other}, {}, &outs, &result, &error),
                  DISP_E_EXCEPTION);
        EXPECT_EQ(error.helpContext, 5011u);
        EXPECT_EQ(error.description, QStringLiteral("Tento objekt nemůže udržovat informaci o materiálů."));
    }
    EXPECT_TRUE(m_slots->calls.isEmpty());
    wall->SetHandle(0);
}

TEST_F(ApplicationServicesTest, ExportsRefuseParametersAndObjectsOfAClient)
{
    // The same foreign object is tried in two places, first as the write parameters and then as
    // the object to export. Both must fail with E_INVALIDARG before the host is asked.
    const Ref<DispatchObject> foreign(new DispatchObject);
    std::vector<Variant> outs;
    Variant result;
    EXPECT_EQ(Call(IDomal::ExportProjectAsDMO, M,
                   {Text("a"), Variant(false), Variant(false), Variant(false), Variant(foreign)}, {}, &outs, &result),
              E_INVALIDARG);
    EXPECT_EQ(Call(IDomal::ExportObjectAsDMO, M,
                   {Variant(foreign), Text("a"), Variant(false), Variant(false), Variant(false), Nothing()}, {}, &outs,
                   &result),
              E_INVALIDARG);
    EXPECT_TRUE(m_slots->calls.isEmpty());
}

TEST_F(ApplicationServicesTest, AnExportLendsTheParametersRecordWithItsName)
{
    Variant params;
    std::vector<Variant> outs;
    // These answers fill the write parameters when they are fetched: the name "Židle" and the
    // number 0.25, both of which are looked for in the exported record below.
    m_slots->answers = Answer(1, 0, "Židle", 0.25f);
    ASSERT_EQ(Call(IDomal::GetProjectDmoWriteParams, M, {}, {}, &outs, &params), S_OK);
    m_slots->answers = Answer(1, 0, "přepsáno");  // the host's own copy changes after the call
    Variant result;
    ASSERT_EQ(Call(IDomal::ExportProjectAsDMO, M, {Text("d.dmo"), Variant(false), Variant(false), Variant(false), params},
                   {}, &outs, &result),
              S_OK);
    // The parameters appear as ptr here, where a call without them shows null.
    EXPECT_EQ(m_slots->calls.last(), QStringLiteral("HostExportCallbacks 2 [d.dmo,0,0,0,ptr]"));
    DmoWriteParamsRecord sent{};
    // The size is checked first and stops the test if it differs, because the memcpy after it
    // would read past the end of a shorter copy.
    ASSERT_EQ(m_slots->lastRecord.size(), qsizetype(sizeof sent));
    std::memcpy(&sent, m_slots->lastRecord.constData(), sizeof sent);
    // The second set of answers carries the number 0, so 0.25 can only come from the moment the
    // parameters were fetched. The same goes for the name, which must not have become "přepsáno".
    EXPECT_EQ(sent.defaultZ, 0.25f);
    EXPECT_EQ(sent.hasGravity, 1);
    EXPECT_EQ(FromHostText(sent.logName), QStringLiteral("Židle"));
}

// fileName and folder are what the caller passes in. Afterwards the name must equal fileNameAfter,
// whether the dialog was confirmed or not, while the folder must come back as it was.
struct DialogCase {
    const char* name;
    DISPID dispid;
    std::vector<Variant> arguments;  // before the file name and folder
    QString fileName;
    QString folder;
    ServiceAnswers answers;
    QStringList slotCalls;
    bool confirmed;
    QString fileNameAfter;
};

// An Answer without a text leaves the host's name buffer as it was filled, so the cancelled
// project keeps "a.dom". The long name also comes back from that buffer and not from the argument,
// which is why it is 259 characters long after a refusal. The object dialog records two lines:
// first its two flags, with Bool(2) as 1, and then the dialog's own arguments.
const DialogCase kDialogCases[] = {
    {"TextureChosen", IDomal::LoadTextureDialog, {Variant(12), Text("Textura")}, "old.bmp", "textury",
     Answer(1, 0, "cihla.bmp"), {"HostUtilityCallbacks 5 [12,Textura,old.bmp,textury]"}, true, "cihla.bmp"},
    {"LongNameIsCutTo259Bytes", IDomal::LoadTextureDialog, {Variant(0), Variant(QString())}, kLongName, QString(),
     Answer(0), {QStringLiteral("HostUtilityCallbacks 5 [0,,%1,]").arg(QString(259, u'x'))}, false,
     QString(259, u'x')},
    {"ObjectsAndGroups", IDomal::LoadObjectDialog, {Variant(3), Text("Objekt"), Variant::Bool(2), Variant(false)},
     QString(), "objekty", Answer(1, 0, "židle.dmo"),
     {"HostUtilityCallbacks 6 [1,0]", "HostUtilityCallbacks 6 [3,Objekt,,objekty]"}, true, "židle.dmo"},
    {"ProjectCancelledKeepsWhatTheHostLeft", IDomal::LoadProjectDialog, {Variant(0), Text("Projekt")}, "a.dom", "p",
     Answer(0), {"HostUtilityCallbacks 7 [0,Projekt,a.dom,p]"}, false, "a.dom"},
};

class FileDialogTest : public ApplicationServicesTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(FileDialogTest, NamesGoThroughTheHostsBuffers)
{
    const DialogCase& c = GetParam();
    m_slots->answers = c.answers;
    // Both variants serve as input and output: their text goes to the host, and the call writes
    // the outcome back into them.
    Variant fileName(c.fileName);
    Variant folder(c.folder);
    // The case is const and shared, so the two references are appended to a copy of its arguments.
    std::vector<Variant> arguments = c.arguments;
    arguments.push_back(Variant::ByRef(&fileName));
    arguments.push_back(Variant::ByRef(&folder));
    Variant result;
    ASSERT_EQ(m_domal->Invoke(c.dispid, M, arguments, &result, nullptr), S_OK);
    EXPECT_EQ(m_slots->calls, c.slotCalls);
    EXPECT_TRUE(result == Variant(c.confirmed));
    EXPECT_EQ(fileName.AsString(), c.fileNameAfter);
    EXPECT_EQ(folder.AsString(), c.folder);
}

INSTANTIATE_TEST_SUITE_P(Services, FileDialogTest, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a one-dimensional string array whose lower bound is 1. Put counts positions from 0 all
// the same, so the first name goes to position 0.
Variant NameArray(const QStringList& names)
{
    SafeArray array = *SafeArray::Create(VT_BSTR, {{uint32_t(names.size()), 1}});
    for (int i = 0; i < names.size(); ++i)
        array.Put(std::size_t(i), Variant(names[i]));
    return Variant(std::move(array));
}

// count is what the caller claims and need not match the length of names. The expected values
// after the call apply to refused calls too, which must leave everything as it was.
struct TextureMenuCase {
    const char* name;
    int32_t count;
    Variant names;
    int32_t userChoice;  // 1: texture 9 for the second entry; 2: also texture 8 as the current one
    HRESULT hr;
    QStringList slotCalls;
    QStringList namesAfter;
    QString currentAfter;
    bool changed;
};

// The fake host takes a texture's id from the digits in its name: "a1" is 1 and "cur5" is 5, and
// id 9 is named "tex9". In the menu call the last two numbers are the current texture's id and the
// count. With count 3 of five names, ids 1 2 3 are offered and a4 and a5 stay untouched. Only an
// id that the user changed is turned back into a name. A new current texture alone leaves changed
// false, so that flag speaks of the list.
const TextureMenuCase kTextureMenuCases[] = {
    {"FewerNamesThanTheCount", 3, NameArray({"a1", "a2"}), 0, E_FAIL, {}, {"a1", "a2"}, "cur5", false},
    {"ANegativeCount", -1, NameArray({"a1"}), 0, E_INVALIDARG, {}, {"a1"}, "cur5", false},
    {"AnArrayOfVariants", 1, Variant(*SafeArray::Create(VT_VARIANT, {{1, 0}})), 0, E_FAIL, {}, {}, "cur5", false},
    {"OnlyTheCountIsOffered", 3, NameArray({"a1", "a2", "a3", "a4", "a5"}), 1, S_OK,
     {"HostModelCallbacks 105 [a1]", "HostModelCallbacks 105 [a2]", "HostModelCallbacks 105 [a3]",
      "HostModelCallbacks 105 [cur5]",
      "HostUtilityCallbacks 11 [16,100,200,7,20,1,2,3,4,6,5,3] ids 1 2 3", "HostModelCallbacks 106 [9]"},
     {"a1", "tex9", "a3", "a4", "a5"}, "cur5", true},
    {"ANewCurrentTextureWithoutChanges", 1, NameArray({"a1"}), 2, S_OK,
     {"HostModelCallbacks 105 [a1]", "HostModelCallbacks 105 [cur5]",
      "HostUtilityCallbacks 11 [16,100,200,7,20,1,2,3,4,6,5,1] ids 1", "HostModelCallbacks 106 [8]"},
     {"a1"}, "tex8", false},
};

class TextureMenuTest : public ApplicationServicesTest, public ::testing::WithParamInterface<TextureMenuCase> {};

TEST_P(TextureMenuTest, ListsTheFirstNamesAndTakesBackWhatTheUserChanged)
{
    const TextureMenuCase& c = GetParam();
    // The number in the answers carries the user's choice to the fake menu.
    m_slots->answers = Answer(1, c.userChoice);
    Variant current(QStringLiteral("cur5"));
    Variant count(c.count);
    // The member writes changed names back through a reference, so it works on a copy and the case
    // table stays as it is.
    Variant names = c.names;
    Variant changed(false);
    Variant result;
    // The first nine arguments are plain numbers that reappear in the recorded menu call. The
    // array goes as a reference to a whole variant, while the other three are references to single
    // values.
    const std::vector<Variant> arguments{Variant(16), Variant(100), Variant(200), Variant(7),
                                         Variant(1), Variant(2), Variant(3), Variant(4), Variant(6),
                                         Variant::ByRef(&current), Variant::ByRef(&count),
                                         Variant::ByRefVariant(&names), Variant::ByRef(&changed)};
    ASSERT_EQ(m_domal->Invoke(IDomal::TrackTextureMenu, M, arguments, &result, nullptr), c.hr);
    EXPECT_EQ(m_slots->calls, c.slotCalls);
    // The case with an array of variants is passed over here because its elements are not strings;
    // it is still checked by its HRESULT, the calls and the values below.
    if (names.Type() == (VT_ARRAY | VT_BSTR)) {
        QStringList after;
        for (std::size_t i = 0; i < names.AsArray()->ElementCount(); ++i)
            after.append(names.AsArray()->At(i).AsString());
        EXPECT_EQ(after, c.namesAfter);
    }
    EXPECT_EQ(current.AsString(), c.currentAfter);
    EXPECT_EQ(changed.AsBool() != VARIANT_FALSE, c.changed);
    // The count travels by reference as well, but must come back unchanged, even when it was
    // refused.
    EXPECT_EQ(count.AsI4(), c.count);
}

INSTANTIATE_TEST_SUITE_P(Services, TextureMenuTest, ::testing::ValuesIn(kTextureMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationServicesTest, APreviewIsMadeOnlyWhenTheHostReadsTheFile)
{
    std::vector<Variant> outs;
    Variant preview;
    m_slots->answers = Answer(0);
    // A file that the host does not read is no error for the caller: the call gives S_OK and a
    // variant without an object, so the object itself has to be tested.
    ASSERT_EQ(Call(IDomal::NewProjectPreview, M, {Text("dům.dom")}, {}, &outs, &preview), S_OK);
    EXPECT_FALSE(preview.AsObject());
    m_slots->answers = Answer(1);
    // A null name reaches the host as an empty text here, as the second recorded call shows,
    // unlike ParseDBIDString, which passes null. The preview is made all the same, because the
    // host's answer alone decides.
    ASSERT_EQ(Call(IDomal::NewProjectPreview, M, {Variant(QString())}, {}, &outs, &preview), S_OK);
    ASSERT_TRUE(preview.AsObject());
    EXPECT_EQ(m_slots->calls, QStringList({"HostUtilityCallbacks 3 [dům.dom,ptr]", "HostUtilityCallbacks 3 [,ptr]"}));
    EXPECT_EQ(preview.AsObject()->MemberTable()->Name(), QStringLiteral("IProjectPreview"));
}

TEST_F(ApplicationServicesTest, AnEmptyTextureNameFindsNoPictureAndClearsIt)
{
    // The by-reference arguments start with values of their own, so that a picture left over from
    // before would be noticed.
    Variant isBitmap(true);
    Variant colour(5);
    Variant picture(7);
    Variant width(1.0f);
    Variant height(1.0f);
    Variant result;
    ASSERT_EQ(m_domal->Invoke(IDomal::TextureToPicture, M,
                              {Text(""), Variant::ByRef(&isBitmap), Variant::ByRef(&colour),
                               Variant::ByRefVariant(&picture), Variant::ByRef(&width), Variant::ByRef(&height)},
                              &result, nullptr),
              S_OK);
    EXPECT_TRUE(result == Variant(false));
    // The picture is passed as a reference to a variant, so its type can change: the 7 must become
    // VT_EMPTY and not a number 0.
    EXPECT_EQ(picture.Type(), VT_EMPTY);
    // An empty name is settled without asking the host at all.
    EXPECT_TRUE(m_slots->calls.isEmpty());
}

TEST_F(ApplicationServicesTest, HatchIndexesCountFromOne)
{
    std::vector<Variant> outs;
    Variant result;
    // Index 0 is refused with E_INVALIDARG although the three out-arguments have the text type,
    // since the first hatch has index 1.
    EXPECT_EQ(Call(IDomal::GetHatchInfos, M, {Variant(0)}, {Variant(QString()), Variant(QString()), Variant(QString())},
                   &outs, &result), E_INVALIDARG);
}

TEST_F(ApplicationServicesTest, LiveSettingsAreOneObjectAndSnapshotsNewOnes)
{
    // Each use of the lambda is a new call of the member, so comparing two of its results tells
    // whether the member hands out one shared object or makes another.
    const auto object = [this](DISPID dispid) {
        std::vector<Variant> outs;
        Variant result;
        EXPECT_EQ(Call(dispid, M, {}, {}, &outs, &result), S_OK);
        return result.AsObject();
    };
    EXPECT_EQ(object(IDomal::ThePrintSettings).Get(), object(IDomal::ThePrintSettings).Get());
    EXPECT_EQ(object(IDomal::TheSavePictureSettings).Get(), object(IDomal::TheSavePictureSettings).Get());
    EXPECT_NE(object(IDomal::ThePrintSettings).Get(), object(IDomal::TheSavePictureSettings).Get());
    // The zoom, walk and daylight members belong with the New ones despite their names: each call
    // gives another object, so a change made to one does not show in the next.
    for (DISPID fresh : {IDomal::NewPrintSettings, IDomal::NewSavePictureSettings, IDomal::TheZoomSettings,
                         IDomal::TheWalkSettings, IDomal::TheDayLightSettings}) {
        // The first object is held while the second is made. If it were released before, the
        // second could be created at the same address and the two would look like one.
        const Ref<DispatchObject> first = object(fresh);
        ASSERT_TRUE(first);
        EXPECT_NE(first.Get(), object(fresh).Get()) << fresh;
    }
}

int32_t BackgroundRead(void*, int32_t day, int32_t notCurrent)
{
    // A slot is a plain function pointer and cannot carry the fixture, so the call is written to
    // the current slots' list, the same one the test compares. Nothing is written through the
    // first pointer.
    testing::CurrentServiceSlots().calls.append(QStringLiteral("background %1 %2").arg(day).arg(notCurrent));
    return 1;
}

TEST_F(ApplicationServicesTest, BackgroundSettingsTakeTheDayFirst)
{
    // Set after the fixture has installed its own slots, so this function is the one that answers.
    m_host.SetSlot(HostModelCallbacks, 25, reinterpret_cast<HostFunction>(&BackgroundRead));
    std::vector<Variant> outs;
    Variant settings;
    ASSERT_EQ(Call(IDomal::GetBackgroundSettings, M, {Variant(true), Variant(false)}, {}, &outs, &settings), S_OK);
    DISPID color = 0;
    // The id is asked of the settings object by name, which also checks that the object knows a
    // member "Color".
    ASSERT_EQ(settings.AsObject()->GetIDsOfNames(QStringLiteral("Color"), &color), S_OK);
    Variant value;
    // Reading a property makes sure that the settings are really fetched from the host. The one
    // recorded line covers both making the object and this read, and the member's second argument,
    // false, arrives turned round as notCurrent 1.
    ASSERT_EQ(settings.AsObject()->Invoke(color, DISPATCH_PROPERTYGET, {}, &value, nullptr), S_OK);
    // day 1, and not the current settings
    EXPECT_EQ(m_slots->calls, QStringList({"background 1 1"}));
}

} // namespace
} // namespace dmconn
