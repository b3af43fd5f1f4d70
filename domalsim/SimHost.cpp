/*
 * Builds the callback tables and the environment records that the host hands to the library, and
 * keeps the state the callbacks work on. The constructor publishes the host through a file-wide
 * pointer, fills each table with placeholder entries and then overwrites those that have a real
 * answer. A call from the library enters through a plain function, which finds the host with
 * Current(), reads or changes the model or the wrapper table and writes a journal entry. Texts
 * given out go through Keep, so their pointers stay valid while the host exists.
 */
#include "SimHost.h"
#include "HostTextCodec.h"

#include "World3D.h"

#include "ElementActions.h"
#include "SimHostSlots.h"
#include "SlotJournal.h"

#include <QCoreApplication>

#include <utility>

namespace domalsim {

namespace {

// The slot functions carry no context argument, so this pointer is their only way to the host. The
// constructor sets it and the destructor clears it.
SimHost* g_host = nullptr;

// Slots per table; the model table is the long one.
constexpr int kModelSlots = 400;
// Length of every table except table 0. The tables are indexed without a bounds check, so
// installing at slot 64 or above in one of them needs a larger value here.
constexpr int kOtherSlots = 64;

// Indexed by table number, so the order must follow the table constants in dmconn. A name in the
// wrong place would journal calls under another table.
const char* const kTableNames[dmconn::kHostTableCount] = {
    "HostModelCallbacks", "HostButtonCallbacks", "HostButtonBarCallbacks", "HostStatusCallbacks",
    "HostInputCallbacks", "HostPrimitiveCallbacks", "HostUtilityCallbacks", "HostIdentityCallbacks",
    "HostTextureCallbacks", "HostConstructorCallbacks", "HostObject3DCallbacks", "HostWorldCallbacks",
    "HostUndoCallbacks", "HostWindowCallbacks", "HostPanelCallbacks", "HostViewCallbacks",
    "HostSettingsCallbacks", "HostViewingCallbacks", "HostSceneCallbacks", "HostDatabaseCallbacks",
    "HostExportCallbacks", "HostSelectionCallbacks"};

// A slot call does not say which slot it came through. Each table and slot pair therefore gets its
// own instantiation, with both numbers fixed at compile time; Unanswered<1, 7> journals slot 7 of
// the second table.
template<int Table, int Slot>
long Unanswered()
{
    SimHost::Current().Journal().Slot(kTableNames[Table], Slot, {}, 0, false);
    return 0;
}

// Expands the sequence 0, 1, 2 and so on into one function address per slot, so that entry n holds
// the instantiation that reports n.
template<int Table, int... Slots>
std::vector<dmconn::HostFunction> UnansweredTable(std::integer_sequence<int, Slots...>)
{
    return {reinterpret_cast<dmconn::HostFunction>(&Unanswered<Table, Slots>)...};
}

// The fold assigns a whole new vector to each table: 400 entries for table 0, 64 for the others.
// Anything installed earlier would be lost, so this has to run before the real answers go in.
template<int... Tables>
void FillUnanswered(std::array<std::vector<dmconn::HostFunction>, dmconn::kHostTableCount>& tables,
                    std::integer_sequence<int, Tables...>)
{
    ((tables[Tables] = UnansweredTable<Tables>(std::make_integer_sequence<int, Tables == 0 ? kModelSlots : kOtherSlots>())),
     ...);
}

// HostModelCallbacks: the first client, the host's end, its editing mode and its aids.
void FirstClientConnected() { SimHost::Current().Journal().Slot(kTableNames[0], 0, {}, 0); }

// Journals before asking for the end. quit only tells the event loop to leave, so control still
// returns to the library.
void EndHost()
{
    SimHost::Current().Journal().Slot(kTableNames[0], 2, {}, 0);
    QCoreApplication::quit();
}

int32_t GetMode()
{
    const int32_t mode = SimHost::Current().Model().mode;
    SimHost::Current().Journal().Slot(kTableNames[0], 3, {}, mode);
    return mode;
}

void SetMode(int32_t mode)
{
    SimHost::Current().Model().mode = mode;
    SimHost::Current().Journal().Slot(kTableNames[0], 4, {mode}, 0);
}

int32_t GetState()
{
    const int32_t state = SimHost::Current().Model().state;
    SimHost::Current().Journal().Slot(kTableNames[0], 5, {}, state);
    return state;
}

void SetState(int32_t state)
{
    SimHost::Current().Model().state = state;
    SimHost::Current().Journal().Slot(kTableNames[0], 6, {state}, 0);
}

// HostIdentityCallbacks: one wrapper per handle, as the library registered it.
void RegisterWrapper(int32_t handle, void* wrapper)
{
    // A second registration for the same handle replaces the first pointer. The host stores the
    // pointer but does not own it.
    SimHost::Current().Wrappers()[handle] = wrapper;
    SimHost::Current().Journal().Slot(kTableNames[dmconn::HostIdentityCallbacks], 4, {handle}, 0);
}

void* FindWrapper(int32_t handle)
{
    // value() gives null for an unknown handle and adds no entry, which operator[] would do. The
    // journal gets 1 or 0 instead of the address.
    void* wrapper = SimHost::Current().Wrappers().value(handle);
    SimHost::Current().Journal().Slot(kTableNames[dmconn::HostIdentityCallbacks], 5, {handle}, wrapper ? 1 : 0);
    return wrapper;
}

// HostWindowCallbacks: the stand-in has no window to show or to parent;
// the requests are only journaled.
void ShowHostWindow() { SimHost::Current().Journal().Slot(kTableNames[dmconn::HostWindowCallbacks], 0, {}, 0); }

void SetParentWindow(int32_t window)
{
    SimHost::Current().Journal().Slot(kTableNames[dmconn::HostWindowCallbacks], 7, {window}, 0);
}

// HostUtilityCallbacks: a client's multi-user mode (the first value and cut
// walls); the stand-in takes it and answers 1.
int32_t SetMultiUserMode(int32_t first, int32_t cutWalls)
{
    SimHost::Current().Journal().Slot(kTableNames[dmconn::HostUtilityCallbacks], 1, {first, cutWalls}, 1);
    return 1;
}

// The cast drops the signature, so the compiler cannot notice a function put at the wrong index.
// The slot number and the parameter list must both match what the library calls there.
template<class Function>
dmconn::HostFunction Slot(Function function)
{
    return reinterpret_cast<dmconn::HostFunction>(function);
}

} // namespace

// Takes over the model but only refers to the journal, which must outlive the host. The
// environment is built from m_model, so the settings must be complete before the model is passed
// in.
SimHost::SimHost(BuildingModel model, SlotJournal& journal, const QString& programFolder)
    : m_model(std::move(model)), m_journal(journal)
{
    g_host = this;
    BuildTables();
    BuildEnvironment(programFolder);
}

SimHost::~SimHost() { g_host = nullptr; }

// Dereferences the pointer unchecked, so it may be called only while a host exists.
SimHost& SimHost::Current() { return *g_host; }

const char* SimHost::TableName(int table) { return kTableNames[table]; }

// Placeholders come first and real answers after them. Where two installers write the same slot,
// the later one wins.
void SimHost::BuildTables()
{
    FillUnanswered(m_tables, std::make_integer_sequence<int, dmconn::kHostTableCount>());
    std::vector<HostFunction>& model = m_tables[dmconn::HostModelCallbacks];
    model[0] = Slot(&FirstClientConnected);
    model[2] = Slot(&EndHost);
    model[3] = Slot(&GetMode);
    model[4] = Slot(&SetMode);
    model[5] = Slot(&GetState);
    model[6] = Slot(&SetState);
    std::vector<HostFunction>& identity = m_tables[dmconn::HostIdentityCallbacks];
    identity[4] = Slot(&RegisterWrapper);
    identity[5] = Slot(&FindWrapper);
    std::vector<HostFunction>& window = m_tables[dmconn::HostWindowCallbacks];
    window[0] = Slot(&ShowHostWindow);
    window[7] = Slot(&SetParentWindow);
    m_tables[dmconn::HostUtilityCallbacks][1] = Slot(&SetMultiUserMode);
    InstallProjectSlots(m_tables);
    InstallIdentitySlots(m_tables);
    InstallStatusSlots(m_tables);
    InstallStructureSlots(m_tables);
    InstallTerrainSlots(m_tables);
    InstallWallSlots(m_tables);
    InstallElementSlots(m_tables);
    InstallOpeningSlots(m_tables);
    InstallSolidSlots(m_tables);
    InstallBalconySlots(m_tables);
    InstallRoofSlots(m_tables);
    InstallStairSlots(m_tables);
    InstallCatalogueSlots(m_tables);
    InstallQuerySlots(m_tables);
    InstallMacroButtonSlots(m_tables);
    InstallObject3DSlots(m_tables);
    InstallPrimitiveSlots(m_tables);
    InstallElementViewSlots(m_tables);
    InstallPaintSlots(m_tables);
    InstallViewSlots(m_tables);
    InstallAnnotationSlots(m_tables);
    InstallInteractionSlots(m_tables);
    InstallServiceSlots(m_tables);
}

// Returns the kept copy, so the pointer does not depend on how long the world keeps its texture
// record.
const char* SimHost::TextureName(int32_t id)
{
    const WorldTexture* texture = CurrentWorld().FindTexture(id);
    return texture ? Keep(texture->name) : nullptr;
}

// Without a registered export nothing happens, and the wrapper entry stays too. The entry is
// removed only after the library has been told, so during the notification FindWrapper can still
// answer for that handle. Flags are tested bitwise: 0x5 contains 0x4 and removes the entry, 0x1
// does not.
void SimHost::NotifyHandleChanged(int32_t handle, uint32_t flags)
{
    if (!m_handleChanged)
        return;
    m_handleChanged(handle, flags);
    m_journal.Export(QStringLiteral("dqLinkNotifyHandleChanged"));
    // A deleted object's handle leaves the identity table with it.
    if ((flags & kHandleDeleted) != 0)
        m_wrappers.remove(handle);
}

void SimHost::DeleteWrappedObjects()
{
    // The handles are copied first because NotifyHandleChanged removes entries from m_wrappers,
    // which would invalidate an iterator still walking it. Entries with a null wrapper are
    // skipped.
    QList<int32_t> handles;
    for (auto wrapper = m_wrappers.cbegin(); wrapper != m_wrappers.cend(); ++wrapper) {
        if (wrapper.value())
            handles.append(wrapper.key());
    }
    for (int32_t handle : handles)
        NotifyHandleChanged(handle, kHandleDeleted);
}

// Encodes a text once and returns the same pointer for each later request. The bytes sit in the
// QByteArray's own buffer, so growth of the hash does not move them. The host owns them; a caller
// must not free them.
const char* SimHost::Keep(const QString& text)
{
    if (text.isNull())
        return nullptr;
    auto kept = m_texts.constFind(text);
    if (kept == m_texts.constEnd())
        kept = m_texts.insert(text, EncodeHostText(text));
    return kept->constData();
}

void SimHost::BuildEnvironment(const QString& programFolder)
{
    const HostSettings& settings = m_model.environment;
    m_environment.programFolder = Keep(programFolder);
    m_environment.macroRegistryFile = Keep(QStringLiteral("Makros.INI"));
    m_environment.installFolder = Keep(programFolder);
    for (int i = 0; i < dmconn::kHostPathCount; ++i)
        m_environment.paths[i] = Keep(settings.paths[i]);
    m_environment.programTypeId = settings.programTypeId;
    m_environment.programVersion = settings.programVersion;
    m_environment.programProperties = settings.programProperties;
    m_environment.programName = Keep(settings.programName);
    m_environment.furtherText = Keep(QString());
    for (int i = 0; i < dmconn::kHostNameCount; ++i)
        m_environment.names[i] = Keep(settings.names[i]);
    m_windowEnvironment.mainWindow = 1;  // the stand-in has no window; an opaque id
    // The three menu bars (kept by the library's own menu tree) and the
    // command ids of macro entries.
    m_windowEnvironment.menus[0] = 1001;
    m_windowEnvironment.menus[1] = 1002;
    m_windowEnvironment.menus[2] = 1003;
    // Gives 33000 here and 33100 in the next entry, so the two ids lie 100 apart.
    m_windowEnvironment.menus[3] = kMacroMenuIdStart;
    m_windowEnvironment.menus[4] = kMacroMenuIdStart + 100;
    // The panel windows macro buttons go into: upper, design left, view,
    // construction left, how and status panel.
    for (int panel = 0; panel < 6; ++panel)
        m_windowEnvironment.buttonResources[panel] = 2001 + panel;
}

} // namespace domalsim
