/*
 * Plays the drawing host in tests of the library: small functions and recording templates fill the
 * callback tables, and what they see lands in the FakeHost that g_host points to. The constructor
 * fills the slots, lists the tables, and puts a scripted UI, a recording desktop and a trace
 * handler in place. Register then hands the tables and afterwards the window record to the
 * library; the destructor cleans the library up before it takes the rest away. The helpers at the
 * end start a client through Invoke, check members that make one host call, and attach a sink that
 * records events.
 */
#include "FakeHost.h"

#include "CDomal.h"
#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "DomalLibrary.h"
#include "LibraryMessages.h"
#include "ProjectRecords.h"
#include "HostSlot.h"
#include "HostText.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace dmconn::testing {

namespace {

// Slots are bare function pointers without a context argument, so they find their host here. They
// read it without a null check: it is set first in the constructor and cleared last in the
// destructor, and two hosts must not live at once, as the later one would receive the calls of
// both.
FakeHost* g_host = nullptr;

void FirstClient() { ++g_host->calls.firstClient; }
void EndHost() { ++g_host->calls.endHost; }
void ShowHost() { ++g_host->calls.showHost; }
void ParentWindow(int32_t window) { g_host->calls.parents.append(window); }
// Answers multiUserResult, not the shared answer, and its calls go to calls.multiUser instead of
// slotCalls.
int32_t MultiUser(int32_t first, int32_t cutWalls)
{
    g_host->calls.multiUser.append({first, cutWalls});
    return g_host->multiUserResult;
}

// Drops the message type and passes nothing on to the earlier handler, so debug texts and warnings
// share one list in the order they arrive.
void CollectTrace(QtMsgType, const QMessageLogContext&, const QString& text) { g_host->traces.append(text); }

// For slots that need more than the shared answer. It journals in the same form as Recorded, so
// tests compare both alike: table HostIdentityCallbacks, slot 3, arguments 5 and 1 give
// "HostIdentityCallbacks 3 [5,1]".
template<class... Args>
void Record(const char* table, int slot, Args... args)
{
    RecordSlotCall(table, slot, {SlotText(args)...});
}

void WriteInt(void* record, size_t offset, int32_t value) { std::memcpy(static_cast<char*>(record) + offset, &value, 4); }

int32_t GetMode()
{
    Record("HostModelCallbacks", 3);
    return g_host->mode;
}

// The counts from the global terrain on (index 2 of the host's list).
void ReadProjectAndInfo(void* project, ProjectInfo* info)
{
    Record("HostModelCallbacks", 12, project, info);
    // Relies on the eight counts lying back to back in ProjectInfo: counts[2] goes to
    // globalTerrain and counts[9] to the seventh field after it. counts[0] and counts[1] are not
    // handed over here.
    int32_t* fields = &info->globalTerrain;
    for (size_t i = 2; i < g_host->counts.size(); ++i)
        fields[i - 2] = g_host->counts[i];
}

int32_t CreateBuilding(const void* request, const void* story)
{
    // The first four bytes of the story record are journalled as a number in place of a pointer,
    // so a test can see which type was asked for.
    int32_t type = -1;
    std::memcpy(&type, story, 4);
    Record("HostModelCallbacks", 31, request, type);
    return g_host->answer;
}

void DefaultStory(int32_t type, void* record)
{
    Record("HostModelCallbacks", 46, type, record);
    // Every int32_t in the 44 bytes then reads 0x7f7f7f7f, which a test can tell from zeroed
    // memory. The caller's record must be at least that long.
    std::memset(record, 0x7f, 44);
}

int32_t CurrentStory()
{
    Record("HostModelCallbacks", 50);
    return g_host->currentStory;
}

void StoryRecord(int32_t story, void* data, void* measures)
{
    Record("HostModelCallbacks", 55, story, data, measures);
    // A caller may pass null for the measures; the call is then just journalled. Otherwise the
    // building goes into the first four bytes, 0 for a story the test has not set, and data stays
    // untouched.
    if (measures)
        WriteInt(measures, 0, g_host->buildingOfStory.value(story));
}

// Lookups of kinds, wrappers and ids stay out of slotCalls, so they don't disturb tests that
// compare the whole journal. A handle or id the test has not set gives 0 or null.
int32_t KindOf(int32_t handle) { return g_host->kinds.value(handle); }
void Watch(int32_t handle, int32_t watched) { Record("HostIdentityCallbacks", 3, handle, watched); }
void RegisterWrapper(int32_t handle, void* wrapper) { g_host->wrappers[handle] = wrapper; }
void* FindWrapper(int32_t handle) { return g_host->wrappers.value(handle); }
void TypeMask(int32_t type, int32_t mask)
{
    Record("HostIdentityCallbacks", 6, type, mask);
    g_host->typeMasks[type] = mask;
}
int32_t HandleOfId(int32_t id) { return g_host->handlesOfIds.value(id); }

void ProgressFunctions(int32_t (*start)(const char*, int32_t), void (*stop)(), int32_t (*subTitle)(const char*),
                       int32_t (*percent)(int32_t))
{
    ++g_host->statusFunctionCalls;
    g_host->status.progressStart = start;
    g_host->status.progressStop = stop;
    g_host->status.progressSubTitle = subTitle;
    g_host->status.progressPercent = percent;
}

void StatusLineFunction(int32_t (*statusLine)(const char*)) { g_host->status.statusLine = statusLine; }

} // namespace

void RecordSlotCall(const char* table, int slot, const QStringList& arguments)
{
    // The arguments are filled in last, so a recorded text that itself holds something like %1 is
    // not taken for a place marker. A call without arguments ends in [].
    g_host->slotCalls.append(QStringLiteral("%1 %2 [%3]").arg(QLatin1String(table)).arg(slot).arg(arguments.join(u',')));
}

int32_t SlotAnswer() { return g_host->answer; }

FakeHost::FakeHost()
{
    g_host = this;
    m_model[0] = Slot(&FirstClient);
    m_model[2] = Slot(&EndHost);
    m_window[0] = Slot(&ShowHost);
    // The argument types spelled out here must match the signature the library casts the slot back
    // to, since the cast itself checks nothing. They also choose the journal text: const char*
    // shows the text, const void* just ptr or null.
    m_window[1] = RecordedSlot<HostWindowCallbacks, 1, int32_t, int32_t>();
    m_window[7] = Slot(&ParentWindow);
    m_utility[1] = Slot(&MultiUser);
    m_model[3] = Slot(&GetMode);
    m_model[4] = RecordedSlot<HostModelCallbacks, 4, int32_t>();
    m_model[5] = RecordedSlot<HostModelCallbacks, 5>();
    m_model[6] = RecordedSlot<HostModelCallbacks, 6, int32_t>();
    m_model[12] = Slot(&ReadProjectAndInfo);
    m_model[13] = RecordedSlot<HostModelCallbacks, 13, const void*>();
    m_model[14] = RecordedSlot<HostModelCallbacks, 14, const char*>();
    m_model[15] = RecordedSlot<HostModelCallbacks, 15, int32_t>();
    m_model[16] = RecordedSlot<HostModelCallbacks, 16, const char*>();
    m_model[17] = RecordedSlot<HostModelCallbacks, 17>();
    m_model[18] = RecordedSlot<HostModelCallbacks, 18, int32_t>();
    m_model[21] = RecordedSlot<HostModelCallbacks, 21, int32_t>();
    m_model[24] = RecordedSlot<HostModelCallbacks, 24, int32_t>();
    m_model[31] = Slot(&CreateBuilding);
    m_model[42] = RecordedSlot<HostModelCallbacks, 42, int32_t>();
    m_model[46] = Slot(&DefaultStory);
    m_model[50] = Slot(&CurrentStory);
    m_model[51] = RecordedSlot<HostModelCallbacks, 51, int32_t>();
    m_model[55] = Slot(&StoryRecord);
    m_model[78] = RecordedSlot<HostModelCallbacks, 78>();
    m_identity[2] = Slot(&KindOf);
    m_identity[3] = Slot(&Watch);
    m_identity[4] = Slot(&RegisterWrapper);
    m_identity[5] = Slot(&FindWrapper);
    m_identity[6] = Slot(&TypeMask);
    m_identity[8] = Slot(&HandleOfId);
    m_status[0] = RecordedSlot<HostStatusCallbacks, 0, const char*>();
    m_status[1] = RecordedSlot<HostStatusCallbacks, 1, const char*, int32_t>();
    m_status[2] = RecordedSlot<HostStatusCallbacks, 2>();
    m_status[3] = RecordedSlot<HostStatusCallbacks, 3, const char*>();
    m_status[4] = RecordedSlot<HostStatusCallbacks, 4, int32_t>();
    m_status[5] = Slot(&ProgressFunctions);
    m_status[6] = Slot(&StatusLineFunction);
    m_utility[2] = RecordedSlot<HostUtilityCallbacks, 2, int32_t>();
    m_utility[12] = RecordedSlot<HostUtilityCallbacks, 12>();
    m_input[0] = RecordedSlot<HostInputCallbacks, 0, const void*, const char*>();
    m_world[1] = RecordedSlot<HostWorldCallbacks, 1, int32_t>();
    m_view[33] = RecordedSlot<HostViewCallbacks, 33, int32_t, int32_t, int32_t, const void*>();
    // Each entry first gets the table of null slots, so a table this host doesn't provide still
    // has an address. This must come before the assignments below, which replace the entries that
    // have a table of their own.
    for (auto& table : m_tables.tables)
        table = m_empty.data();
    m_tables.tables[HostModelCallbacks] = m_model.data();
    m_tables.tables[HostWindowCallbacks] = m_window.data();
    m_tables.tables[HostUtilityCallbacks] = m_utility.data();
    m_tables.tables[HostSelectionCallbacks] = m_selection.data();
    m_tables.tables[HostSceneCallbacks] = m_scene.data();
    m_tables.tables[HostIdentityCallbacks] = m_identity.data();
    m_tables.tables[HostStatusCallbacks] = m_status.data();
    m_tables.tables[HostInputCallbacks] = m_input.data();
    m_tables.tables[HostWorldCallbacks] = m_world.data();
    m_tables.tables[HostViewCallbacks] = m_view.data();
    m_tables.tables[HostSettingsCallbacks] = m_settings.data();
    m_tables.tables[HostPrimitiveCallbacks] = m_primitive.data();
    m_tables.tables[HostTextureCallbacks] = m_texture.data();
    m_tables.tables[HostConstructorCallbacks] = m_constructor.data();
    m_tables.tables[HostObject3DCallbacks] = m_object3D.data();
    m_tables.tables[HostUndoCallbacks] = m_undo.data();
    m_tables.tables[HostViewingCallbacks] = m_viewing.data();
    m_environment.macroRegistryFile = "Makros.INI";
    m_environment.installFolder = "/opt/domal/bin";
    m_environment.programName = "Domal 9";
    m_environment.programTypeId = 3;
    m_environment.programVersion = 0x90001;
    m_environment.names[0] = "Domal";
    m_environment.names[4] = "Domalem";
    // The library gets addresses of members of this object, so the destructor has to withdraw them
    // before the members go.
    SetLibraryUi(&ui);
    SetHostDesktop(&desktop);
    m_previousHandler = qInstallMessageHandler(&CollectTrace);
}

// Slots of the status table can't be replaced: that table falls to the default case and fails the
// test. A slot outside the table's array throws from at(), for instance slot 8 of the scene table,
// which has slots 0 to 7.
void FakeHost::SetSlot(HostTable table, int slot, HostFunction function)
{
    switch (table) {
    case HostModelCallbacks:
        m_model.at(slot) = function;
        break;
    case HostIdentityCallbacks:
        m_identity.at(slot) = function;
        break;
    case HostUtilityCallbacks:
        m_utility.at(slot) = function;
        break;
    case HostSelectionCallbacks:
        m_selection.at(slot) = function;
        break;
    case HostSceneCallbacks:
        m_scene.at(slot) = function;
        break;
    case HostWorldCallbacks:
        m_world.at(slot) = function;
        break;
    case HostPrimitiveCallbacks:
        m_primitive.at(slot) = function;
        break;
    case HostTextureCallbacks:
        m_texture.at(slot) = function;
        break;
    case HostConstructorCallbacks:
        m_constructor.at(slot) = function;
        break;
    case HostObject3DCallbacks:
        m_object3D.at(slot) = function;
        break;
    case HostUndoCallbacks:
        m_undo.at(slot) = function;
        break;
    case HostViewCallbacks:
        m_view.at(slot) = function;
        break;
    case HostSettingsCallbacks:
        m_settings.at(slot) = function;
        break;
    case HostInputCallbacks:
        m_input.at(slot) = function;
        break;
    case HostWindowCallbacks:
        m_window.at(slot) = function;
        break;
    case HostViewingCallbacks:
        m_viewing.at(slot) = function;
        break;
    default:
        FAIL() << "no slots of table " << table;
    }
}

FakeHost::~FakeHost()
{
    // Has to come first: whatever the cleanup still calls or logs then finds the slots, the
    // desktop, the UI and g_host in place.
    DomalLibrary::Cleanup();
    qInstallMessageHandler(m_previousHandler);
    SetHostDesktop(nullptr);
    SetLibraryUi(nullptr);
    g_host = nullptr;
}

void FakeHost::RegisterTables()
{
    // Keeps a pointer into programFolder, not a copy, so a test sets the folder before registering
    // and leaves it alone afterwards.
    m_environment.programFolder = programFolder.constData();
    DomalLibrary::RegisterCallbacks(&m_environment, m_tables);
}

void FakeHost::Register(int32_t programProperties)
{
    // Must be set before RegisterTables, which passes the environment on.
    m_environment.programProperties = programProperties;
    RegisterTables();
    DomalLibrary::SetDomalEnvironment(&window);
}

int32_t StartClient(CDomal& domal, int32_t window, bool hidden, int32_t parent)
{
    platform::Variant started;
    const platform::HRESULT result =
        domal.Invoke(dispid::IDomal::StartMe2, platform::DISPATCH_METHOD,
                     {platform::Variant(window), platform::Variant(QStringLiteral("makro.hlp")),
                      platform::Variant(hidden), platform::Variant(parent)},
                     &started, nullptr);
    // Gives -1 both when Invoke fails and when the method itself answers false; the answer is read
    // only after a successful call.
    return result == platform::S_OK && started.AsBool() == platform::VARIANT_TRUE ? domal.ConnectionIndex() : -1;
}

void ExpectOneHostCall(FakeHost& host, platform::DispatchObject& object, const BridgeCase& bridge)
{
    host.answer = bridge.hostAnswer;
    platform::Variant result;
    ASSERT_EQ(object.Invoke(bridge.dispid, bridge.flags, bridge.arguments, &result, nullptr), platform::S_OK);
    // Compares the whole journal, so slotCalls must be empty before the call; a test that made
    // recorded calls earlier clears them first.
    EXPECT_EQ(host.slotCalls, QStringList({bridge.slotCall}));
    EXPECT_TRUE(result == bridge.result) << "type " << result.Type();
}

QUuid EventInterface() { return QUuid::fromString(QLatin1String(typelib::FindInterface("_DomalEvents")->iid)); }

TestClient::TestClient(bool start) : domal(new CDomal)
{
    uint32_t cookie = 0;
    // The sink is attached before the start, so events fired during the start are heard too.
    EXPECT_EQ(domal->Advise(EventInterface(), sink, &cookie), platform::S_OK);
    if (start) {
        EXPECT_NE(StartClient(*domal), -1);
    }
}

// Defined here because the header only forward-declares CDomal, while releasing the reference
// needs the full type.
TestClient::~TestClient() = default;

platform::HRESULT TestClient::Call(platform::DISPID dispid, std::vector<platform::Variant> arguments,
                                   platform::Variant* result)
{
    return domal->Invoke(dispid, platform::DISPATCH_METHOD, arguments, result, nullptr);
}

} // namespace dmconn::testing
