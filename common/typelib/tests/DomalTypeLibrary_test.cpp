/*
 * Pins the generated type-library tables to the values clients depend on, and checks rules that
 * hold across whole interfaces and enumerations. Sample members and enumeration values are
 * compared with literal tables through parameterized tests, while the sweeps walk Library() and
 * catch slips the samples miss. The generated DISPID constants are compared with the same data.
 * The last test builds a dispatch table from IDomal and invokes it through a small object, which
 * joins the metadata to the automation runtime.
 */
#include "DomalTypeLibrary.h"
#include "DomalDispids.h"

#include "DispatchObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace dmconn::typelib {
namespace {

using namespace platform;

// Finds a member by interface, exact name and kind. The kind is needed because the put and get of
// a property are separate entries under one name. Gives null both for an unknown interface and for
// an unknown member.
const MemberInfo* FindMember(const char* iface, const char* name, DispatchKind kind)
{
    const InterfaceInfo* info = FindInterface(iface);
    if (!info)
        return nullptr;
    for (const MemberInfo& m : info->members)
        if (m.kind == kind && std::strcmp(m.name, name) == 0)
            return &m;
    return nullptr;
}

TEST(DomalTypeLibrary, IdentityAndContents)
{
    const LibraryInfo& lib = Library();
    EXPECT_STREQ(lib.name, "Domal");
    EXPECT_STREQ(lib.libid, "{F83C64A0-49A1-48F2-AFBE-75265951F693}");
    EXPECT_STREQ(lib.version, "1.0");
    EXPECT_EQ(lib.locale, 0x409u);
    EXPECT_STREQ(lib.helpFile, "DmMakro.chm");
    // The exact counts make an entry dropped from or added to the description show up here; a
    // deliberate change to the library has to update them.
    EXPECT_EQ(lib.enums.size(), 94u);
    EXPECT_EQ(lib.interfaces.size(), 114u);
    EXPECT_EQ(lib.coclasses.size(), 112u);
}

TEST(DomalTypeLibrary, ApplicationInterfaceHasItsMembers)
{
    const InterfaceInfo* domal = FindInterface("IDomal");
    ASSERT_NE(domal, nullptr);
    EXPECT_EQ(domal->declared, 302);
    EXPECT_EQ(domal->members.size(), 302u);
    // Holds the slots met so far; insert reports false in second when a slot is already present,
    // which is how a clash is found.
    std::set<int> taken;
    for (const MemberInfo& m : domal->members) {
        // Members without a fixed slot all carry -1, so they would clash with each other if they
        // were not skipped.
        if (m.slot >= 0) {
            EXPECT_TRUE(taken.insert(m.slot).second) << m.name << " shares slot " << m.slot;
        }
    }
    // The first seven vtable entries, 0 to 6, belong to IUnknown (three) and IDispatch (four).
    // With 302 members of its own, the interface can use slots 7 to 308.
    for (int slot : taken) {
        EXPECT_GE(slot, 7);
        EXPECT_LT(slot, 7 + 302);
    }
}

// Only the members that end a client's session are marked so; a caller that
// walks every member keeps them for last.
TEST(DomalTypeLibrary, TheMembersThatEndASessionAreMarked)
{
    std::set<std::string> marked;
    for (const InterfaceInfo& info : Library().interfaces) {
        for (const MemberInfo& m : info.members) {
            if (m.endsSession)
                marked.insert(std::string(info.name) + "." + m.name);
        }
    }
    // Comparing the whole set catches a missing mark as well as an extra one, on whichever
    // interface it appears.
    EXPECT_EQ(marked, (std::set<std::string>{"IDomal.EndDomal", "IDomal.EndMe"}));
    const MemberInfo* endDomal = FindMember("IDomal", "EndDomal", DispatchKind::Method);
    ASSERT_NE(endDomal, nullptr);
    // The declared type name is kept beside the VARTYPE, so it reads VARIANT_BOOL here and not
    // VT_BOOL.
    EXPECT_STREQ(endDomal->resultType, "VARIANT_BOOL");
}

// What an ended client is refused: every put changes the host, no get does,
// and a method only when the description does not mark it as one that reads.
TEST(DomalTypeLibrary, PutsChangeTheHostGetsDoNotAndMethodsAsMarked)
{
    for (const InterfaceInfo& info : Library().interfaces) {
        for (const MemberInfo& m : info.members) {
            // Events are methods by kind, yet they must not be marked as changing the host, so the
            // event interface is tested before the kind.
            if (info.dispatchOnly || m.kind == DispatchKind::PropertyGet) {
                EXPECT_FALSE(m.changes) << info.name << "." << m.name;
            } else if (m.kind != DispatchKind::Method) {
                // Reached by both put and putref. Methods are left out of this sweep because their
                // mark depends on the description; the samples after the loop cover both outcomes.
                EXPECT_TRUE(m.changes) << info.name << "." << m.name;
            }
        }
    }
    EXPECT_FALSE(FindMember("IWall", "GetPos", DispatchKind::Method)->changes);
    EXPECT_TRUE(FindMember("IWall", "SetPos", DispatchKind::Method)->changes);
    EXPECT_TRUE(FindMember("IWall", "Delete", DispatchKind::Method)->changes);
    EXPECT_FALSE(FindMember("IStory", "FindWall", DispatchKind::Method)->changes);
}

// A caller that walks every member keeps the ones that delete for last: a
// member named Delete deletes its own object, and nothing that reads deletes.
TEST(DomalTypeLibrary, EveryDeleteIsMarkedAsDeletingItsOwnObject)
{
    int deletes = 0;
    for (const InterfaceInfo& info : Library().interfaces) {
        for (const MemberInfo& m : info.members) {
            if (std::strcmp(m.name, "Delete") == 0) {
                EXPECT_EQ(m.deletes, DeletesItself) << info.name;
                ++deletes;
            }
            // Deleting is a change, so a member with either deletion mark must also be refused to
            // a client whose session has ended.
            if (m.deletes != DeletesNothing) {
                EXPECT_TRUE(m.changes) << info.name << "." << m.name;
            }
        }
    }
    // Without a count the checks in the loop would also pass if no member were named Delete. An
    // interface that gains or loses one has to change this number.
    EXPECT_EQ(deletes, 23);
    // The other deletion mark: this call may delete objects, but not the one it is called on.
    EXPECT_EQ(FindMember("IObject3D", "GroupRemoveObject", DispatchKind::Method)->deletes, DeletesOthers);
}

TEST(DomalTypeLibrary, EventInterfaceHas52EventsNumberedFromOne)
{
    const InterfaceInfo* events = FindInterface("_DomalEvents");
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->dispatchOnly);
    EXPECT_STREQ(events->iid, "{62E72980-CD37-11D1-9D47-00A0C9251384}");
    // Asserted, not just expected, because the code below indexes up to element 51.
    ASSERT_EQ(events->members.size(), 52u);
    for (size_t i = 0; i < events->members.size(); ++i) {
        // DISPIDs run without gaps in table order: element 0 has DISPID 1 and element 51 has
        // DISPID 52. Inserting an event in the middle would renumber those after it.
        EXPECT_EQ(events->members[i].dispid, DISPID(i + 1)) << events->members[i].name;
        EXPECT_EQ(events->members[i].kind, DispatchKind::Method);
    }
    EXPECT_STREQ(events->members[0].name, "ProgramExit");
    EXPECT_STREQ(events->members[51].name, "UndoRedoDon");
}

TEST(DomalTypeLibrary, ApplicationCoclassNamesItsInterfaces)
{
    const CoclassInfo* domal = FindCoclass("Domal");
    ASSERT_NE(domal, nullptr);
    EXPECT_STREQ(domal->clsid, "{63F5A1B0-CD37-11D1-9D47-00A0C9251384}");
    EXPECT_STREQ(domal->defaultInterface, "IDomal");
    EXPECT_STREQ(domal->source, "_DomalEvents");
    // Interfaces are referred to by name only, so a misspelt default interface would otherwise
    // surface only when something looks it up.
    for (const CoclassInfo& c : Library().coclasses)
        EXPECT_NE(FindInterface(c.defaultInterface), nullptr) << c.name;
    // Having an interface does not imply having a coclass: IGraphics2DObject serves as the base of
    // ILine, while no coclass of the matching name exists.
    EXPECT_EQ(FindCoclass("Graphics2DObject"), nullptr);
    EXPECT_STREQ(FindInterface("ILine")->base, "IGraphics2DObject");
}

// One expected member. The first field becomes part of the test's name, so it must be unique in
// the table and hold only characters that GoogleTest accepts there; the next three select the
// member, and the rest are compared with it.
struct MemberCase {
    const char* name;
    const char* iface;
    const char* member;
    DispatchKind kind;
    DISPID dispid;
    int slot;
    std::vector<VARTYPE> params;
    VARTYPE result;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures, instead
// of the raw bytes of the struct.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

// The parameter list gives VARTYPEs in declared order, with VT_BYREF added for out and in/out
// parameters. A parameter of an enumeration type appears as VT_I4, as in SetInputMode, and one of
// an interface type as VT_DISPATCH. Slot -1 means the position is not fixed, and VT_EMPTY that
// there is no result. Mode appears twice with DISPID 0x9: its put takes a VT_I4 and has no result,
// its get takes nothing and returns VT_I4.
const MemberCase kMemberCases[] = {
    {"GetPathTakesAnIndexAndGivesText", "IDomal", "GetPath", DispatchKind::Method, 0xe1, -1, {VT_I4}, VT_BSTR},
    {"StartMe2", "IDomal", "StartMe2", DispatchKind::Method, 0x9e, -1, {VT_I4, VT_BSTR, VT_BOOL, VT_I4}, VT_BOOL},
    {"ModeIsAPropertyPut", "IDomal", "Mode", DispatchKind::PropertyPut, 0x9, -1, {VT_I4}, VT_EMPTY},
    {"ModeIsAPropertyGet", "IDomal", "Mode", DispatchKind::PropertyGet, 0x9, -1, {}, VT_I4},
    {"AllFloorsVisiblePutHoldsSlot7", "IDomal", "AllFloorsVisible", DispatchKind::PropertyPut, 0xa, 7, {VT_BOOL}, VT_EMPTY},
    {"BuildingsGivesACollection", "IDomal", "Buildings", DispatchKind::PropertyGet, 0x15, 20, {}, VT_DISPATCH},
    {"FindObject", "IDomal", "FindObject", DispatchKind::Method, 0x11e, 294, {VT_I4}, VT_DISPATCH},
    {"EnumParameterIsALong", "IDomal", "SetInputMode", DispatchKind::Method, 0x79, 136, {VT_I4}, VT_EMPTY},
    {"InOutTextsAreByReference", "IDomal", "LoadTextureDialog", DispatchKind::Method, 0xa6, 175,
     {VT_I4, VT_BSTR, VT_BSTR | VT_BYREF, VT_BSTR | VT_BYREF}, VT_BOOL},
    {"OutValuesBeforeTheResult", "IDomal", "GetButtonState", DispatchKind::Method, 0x5d, -1,
     {VT_I4, VT_BOOL | VT_BYREF, VT_BOOL | VT_BYREF, VT_BOOL | VT_BYREF}, VT_BOOL},
    {"RunInProcMacro", "IDomal", "RunInProcMacro", DispatchKind::Method, 0xdd, -1, {VT_BSTR}, VT_BOOL},
    {"ExportMbaLastSlot", "IDomal", "ExportProjectAsMBA", DispatchKind::Method, 0x129, 305, {VT_BSTR}, VT_EMPTY},
    {"WriteParamsFloat", "IDmoWriteParams", "DefaultZ", DispatchKind::PropertyGet, 0x1, 8, {}, VT_R4},
    {"WallDoorsCollection", "IWall", "Doors", DispatchKind::PropertyGet, 0x6, 10, {}, VT_DISPATCH},
    {"StoryHitTest", "IStory", "FindRoom", DispatchKind::Method, 0x1e, 52, {VT_R4, VT_R4}, VT_DISPATCH},
    {"TerrainTransformationOut", "ITerrain", "GetTransformation", DispatchKind::Method, 0x1b, 50,
     {VT_R4 | VT_BYREF, VT_R4 | VT_BYREF, VT_R4 | VT_BYREF, VT_R4 | VT_BYREF, VT_R4 | VT_BYREF, VT_R4 | VT_BYREF,
      VT_R4 | VT_BYREF, VT_R4 | VT_BYREF, VT_R4 | VT_BYREF},
     VT_EMPTY},
    {"CollectionItemFromOne", "IWallCollection", "Item", DispatchKind::Method, 0, 9, {VT_I4}, VT_DISPATCH},
    {"CollectionEnumerator", "IWallCollection", "_NewEnum", DispatchKind::PropertyGet, -4, 8, {}, VT_UNKNOWN},
    {"EventWithInOutCount", "_DomalEvents", "SaveStart", DispatchKind::Method, 0xe, -1,
     {VT_BSTR, VT_I4, VT_BOOL, VT_I4 | VT_BYREF}, VT_EMPTY},
    {"DoorOpeningPerWallSide", "IDoor", "GetPolygons", DispatchKind::Method, 25, 42,
     {VT_DISPATCH | VT_BYREF, VT_DISPATCH | VT_BYREF, VT_R4 | VT_BYREF, VT_R4 | VT_BYREF}, VT_BOOL},
    {"RoofWindowHoleByLayer", "IRoofWindow", "GetHole", DispatchKind::Method, 20, 31, {VT_I4}, VT_VARIANT},
    {"RoofWindowAnglesAreDoubles", "IRoofWindow", "GetAngles", DispatchKind::Method, 24, 35,
     {VT_BOOL | VT_BYREF, VT_R8 | VT_BYREF, VT_BOOL | VT_BYREF, VT_R8 | VT_BYREF, VT_R8 | VT_BYREF, VT_R8 | VT_BYREF},
     VT_BOOL},
    {"RoofEdgeEndBeforeItsDispidOrder", "IRoofConstruction", "GetDachkantenPunktEnde", DispatchKind::Method, 0x37, 111,
     {VT_I4, VT_I4, VT_R4 | VT_BYREF, VT_R4 | VT_BYREF, VT_R4 | VT_BYREF}, VT_BOOL},
    {"DormerSetHoldsOrSends", "IGaube", "SetMitTraufunterbrechung", DispatchKind::Method, 0x3c, 65, {VT_BOOL, VT_BOOL},
     VT_EMPTY},
    {"SpiralStairHasNoFixedSlots", "IPolygonWendelConstruction", "CreateStairCase", DispatchKind::Method, 0x28, -1,
     {VT_I4}, VT_DISPATCH},
    {"TextureNamePut", "ITexture", "Name", DispatchKind::PropertyPut, 11, 15, {VT_BSTR}, VT_EMPTY},
    {"ConstructorFinish2", "IObjectConstructor", "Finish2", DispatchKind::Method, 0x22, 40,
     {VT_BSTR, VT_BOOL, VT_I4, VT_I4}, VT_BOOL},
    {"Object3DMatrixAsVariant", "IObject3D", "SetModelToWorldTransformation", DispatchKind::Method, 0x15, 43,
     {VT_VARIANT}, VT_BOOL},
    {"LineSlotsFollowTheBase", "ILine", "x1", DispatchKind::PropertyPut, 0x16, 38, {VT_R4}, VT_EMPTY},
    {"ViewModeOuts", "IView", "GetMode", DispatchKind::Method, 0x21, 44,
     {VT_I4 | VT_BYREF, VT_I4 | VT_BYREF, VT_I4 | VT_BYREF}, VT_EMPTY},
};

class DomalTypeLibraryMember : public testing::TestWithParam<MemberCase> {};

TEST_P(DomalTypeLibraryMember, MatchesTheLibrary)
{
    const MemberCase& c = GetParam();
    const MemberInfo* m = FindMember(c.iface, c.member, c.kind);
    // Stops the case here when the lookup fails, since the checks below dereference the pointer.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->dispid, c.dispid);
    EXPECT_EQ(m->slot, c.slot);
    std::vector<VARTYPE> params;
    for (const ParamInfo& p : Library().ParamsOf(*m))
        params.push_back(p.vt);
    // Comparing whole vectors covers the number and order of the parameters as well as their
    // types.
    EXPECT_EQ(params, c.params);
    EXPECT_EQ(m->result, c.result);
}

// Replaces GoogleTest's numeric suffix with the case name, so a single member can be picked with a
// test filter.
INSTANTIATE_TEST_SUITE_P(Members, DomalTypeLibraryMember, testing::ValuesIn(kMemberCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EnumCase {
    const char* name;
    const char* enumeration;
    const char* value;
    int32_t expected;
};

void PrintTo(const EnumCase& c, std::ostream* os) { *os << c.name; }

// Values are compared as signed 32-bit numbers. A constant with only the top bit set, 0x80000000,
// is therefore expected as -2147483648, and one with all bits set as -1. Different names may share
// a value, so each case looks up a name and never searches by value.
const EnumCase kEnumCases[] = {
    {"StateBitsHighestBit", "DM_State_Bits", "DMST_BRHBeiWandloechern", int32_t(0x80000000u)},
    {"ButtonInfoSecondGroupRestarts", "DM_Button_Info", "DM_HowCustomStatusInfo", 1},
    {"AllModesMask", "DM_Button_Info", "DMBI_AllModes", 0x70000},
    {"SnapClassAllIsEveryBit", "DM_Snap_Classes", "DM_SNAP_CLASS_ALL", -1},
    {"SentinelSharesTheLastValue", "DM_Domal_Objekt_Typen", "DM_OBJTYPE_SENTINEL", 55},
    {"InputModeLastSharesZero", "DM_Input_Modi", "DM_INPUTMODE_LAST", 0},
    {"InputModeMessen", "DM_Input_Modi", "DM_INPUTMODE_Messen", 36},
    {"GetPathTextures", "DM_GETPATH_INDEX", "DM_GETPATH_TEXTURES", 3},
    {"ProgramNameAccusative", "DM_Domal_Names", "DM_NAME_ACCUSATIV", 4},
    {"ChunkIdMax", "DM_Userdefined_ChunkIDs", "DM_CHUNKID_MAX", 536870911},
    {"RoofWindowHoleInsideRepeatsTwo", "DM_Roof_Window_Hole_Type", "DM_RWH_INSIDE", 2},
    {"ViewChangeAroundEye", "DM_ViewChange_Codes", "VCC_ROT_RechtsUmAuge", 36},
    {"DialogControlsShareValues", "DM_Dialog_Contents", "DMDLGCTL_SCHNITT", 1001},
    {"MenuOfNoMode", "DM_MenueIDs", "DM_MenuNoMode_Datei_Neu", 66337},
};

class DomalTypeLibraryEnum : public testing::TestWithParam<EnumCase> {};

TEST_P(DomalTypeLibraryEnum, HoldsTheValue)
{
    const EnumCase& c = GetParam();
    const EnumInfo* e = FindEnum(c.enumeration);
    ASSERT_NE(e, nullptr);
    const EnumValueInfo* found = nullptr;
    for (const EnumValueInfo& v : e->values)
        if (std::strcmp(v.name, c.value) == 0)
            found = &v;
    // A name absent from the enumeration fails here, before its value is read.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, DomalTypeLibraryEnum, testing::ValuesIn(kEnumCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DomalTypeLibrary, EveryInterfaceListsAllItsMembers)
{
    for (const InterfaceInfo& i : Library().interfaces) {
        // The event interface is skipped because it declares 0 members while its table lists 52.
        if (!i.dispatchOnly) {
            EXPECT_EQ(i.members.size(), size_t(i.declared)) << i.name;
        }
    }
}

// The two halves of a property are one DISPID and one value type; a slip in
// either makes a client's put land on another member or convert wrongly.
TEST(DomalTypeLibrary, PropertyPutAndGetAgree)
{
    for (const InterfaceInfo& i : Library().interfaces) {
        for (const MemberInfo& put : i.members) {
            if (put.kind != DispatchKind::PropertyPut)
                continue;
            // Looks for the other half under the same name. A property that can only be written
            // has none and is passed over.
            const MemberInfo* get = FindMember(i.name, put.name, DispatchKind::PropertyGet);
            if (!get)
                continue;
            EXPECT_EQ(put.dispid, get->dispid) << i.name << "." << put.name;
            // Must hold before the next check, which reads the first parameter.
            ASSERT_EQ(put.paramCount, 1u) << i.name << "." << put.name;
            // The put's only parameter must have the type the get returns; for Mode both are
            // VT_I4.
            EXPECT_EQ(Library().ParamsOf(put)[0].vt, get->result) << i.name << "." << put.name;
        }
    }
}

TEST(DomalTypeLibrary, NoTwoMembersShareASlot)
{
    for (const InterfaceInfo& i : Library().interfaces) {
        // Starts empty for each interface, because slot numbers are positions in that interface's
        // own vtable and may repeat between interfaces.
        std::set<int> taken;
        for (const MemberInfo& m : i.members) {
            if (m.slot >= 0) {
                EXPECT_TRUE(taken.insert(m.slot).second) << i.name << "." << m.name << " slot " << m.slot;
            }
        }
    }
}

TEST(DomalTypeLibrary, RenderSceneTakesItsTwentyFiveInputs)
{
    const MemberInfo* render = FindMember("IRoom", "RenderScene", DispatchKind::Method);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->paramCount, 25u);
    EXPECT_EQ(render->result, VT_VARIANT);
}

TEST(DomalTypeLibrary, ClosedEnumerationsHoldEveryDeclaredName)
{
    for (const EnumInfo& e : Library().enums) {
        // An open enumeration lists only its fixed names, so its size may differ from the declared
        // count.
        if (!e.open) {
            EXPECT_EQ(e.values.size(), size_t(e.declared)) << e.name;
        }
    }
}

// The constants in DomalDispids.h and the member tables are separate generated outputs, so this
// ties them together. The namespace for _DomalEvents drops the leading underscore, and the last
// event's 0x34 is 52, the number of events.
TEST(DomalTypeLibrary, ClientConstantsFollowTheLibrary)
{
    EXPECT_EQ(dispid::IDomal::GetPath, FindMember("IDomal", "GetPath", DispatchKind::Method)->dispid);
    EXPECT_EQ(dispid::IDomal::Mode, 0x9);
    EXPECT_EQ(dispid::DomalEvents::ProgramExit, 0x1);
    EXPECT_EQ(dispid::DomalEvents::UndoRedoDon, 0x34);
}

// The least an automation object needs for this test: the inherited constructor, which takes the
// member table, and one handler.
class Bare final : public DispatchObject {
public:
    using DispatchObject::DispatchObject;
    // The handler puts its value in the call; Invoke then hands it to the caller's result, where
    // the test reads 42.
    HRESULT Answer(DispatchCall& call)
    {
        call.result = Variant(int32_t(42));
        return S_OK;
    }
};

TEST(DomalTypeLibrary, MembersWithoutHandlerAnswerNotImplemented)
{
    // The object is given the table's address, so the table is static and outlives it. Only the
    // get of Mode has a handler; every other IDomal member answers E_NOTIMPL.
    static const DispatchInterface table = BuildDispatchInterface(
        *FindInterface("IDomal"), {{"Mode", DispatchKind::PropertyGet, Handler(&Bare::Answer)}});
    Ref<Bare> object(new Bare(&table));
    Variant result;
    EXPECT_EQ(object->Invoke(dispid::IDomal::Mode, DISPATCH_PROPERTYGET, {}, &result, nullptr), S_OK);
    EXPECT_EQ(result.AsI4(), 42);
    // Same DISPID as the call above, but the put is a separate table entry, so the get's handler
    // must not answer it.
    EXPECT_EQ(object->Invoke(dispid::IDomal::Mode, DISPATCH_PROPERTYPUT, {Variant(int32_t(1))}, &result, nullptr),
              E_NOTIMPL);
    EXPECT_EQ(object->Invoke(dispid::IDomal::GetPath, DISPATCH_METHOD, {Variant(int32_t(3))}, &result, nullptr),
              E_NOTIMPL);
    DISPID id = 0;
    // Names resolve without regard to case, and also for a member that has no handler: getpath
    // gives the DISPID of GetPath.
    EXPECT_EQ(object->GetIDsOfNames(QStringLiteral("getpath"), &id), S_OK);
    EXPECT_EQ(id, 0xe1);
}

}  // namespace
}  // namespace dmconn::typelib
