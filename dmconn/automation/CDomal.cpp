/*
 * Serves one client of the host as a dispatch object whose shared static table leads each member
 * name to a handler. Invoke and ArgumentLimitFor stand before the handlers and turn away a client
 * without a connection, save for a few members. StartMe and StartMe2 get a connection number
 * through Start, and EndMe and the destructor give it back through End. Handlers pass that number
 * to the connection table or call the host through numbered callback slots, and leave their answer
 * in call.result. The plain C++ calls at the end do not pass through Invoke, so those that need a
 * started client test for it themselves.
 */
#include "CDomal.h"

#include "AutomationServer.h"
#include "CModelCollection.h"
#include "ClientConnectionTable.h"
#include "LibraryEnvironment.h"
#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "HostCallbackTables.h"
#include "HostModuleBinding.h"
#include "HostText.h"
#include "HtmlViewFunctions.h"
#include "ModelKinds.h"
#include "ObjectFactories.h"
#include "TypeCatalogues.h"
#include "StairComponent.h"
#include "ConnectionViewSinks.h"
#include "CViewObject.h"
#include "PublishedInterfaces.h"
#include "StatusLineEvents.h"

#include "DomalErrors.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <utility>

namespace dmconn {

using namespace platform;

namespace {

// Raised in the constructor and lowered in the destructor, nowhere else. It is a plain int, so
// objects have to be made and destroyed on one thread.
int g_liveCount = 0;

// Positions in the host's callback tables. They have to agree with the order in which the host
// lays out its functions, since a call names its target by this number alone.
constexpr int kEndHostSlot = 2;  // HostModelCallbacks
constexpr int kGetModeSlot = 3;
constexpr int kPutModeSlot = 4;
constexpr int kGetStateSlot = 5;
constexpr int kPutStateSlot = 6;
constexpr int kTextureNameSlot = 106;
constexpr int kSceneRectSlot = 0;  // HostSceneCallbacks
constexpr int kSceneValueSlot = 1;
// An unstarted client may call its start with a help file name, no more.
constexpr std::size_t kUnstartedArgumentBytes = 64 * 1024;
// Program property: every client starts in internal mode.
constexpr int32_t kPropertyInternalMode = 0x10;

// The members a client may call before it starts.
bool IsUnguarded(DISPID dispid)
{
    // Invoke and ArgumentLimitFor both ask here, so the two cannot disagree about a member. A
    // handler added to this list has to cope with m_connection being -1.
    return dispid == dispid::IDomal::StartMe || dispid == dispid::IDomal::StartMe2 ||
           dispid == dispid::IDomal::GetPath || dispid == dispid::IDomal::RunInProcMacro;
}

// A text of the host's environment record, null when there is none.
Variant EnvironmentText(const char* HostEnvironment::*field)
{
    const HostEnvironment* environment = LibraryEnvironment::Environment();
    return Variant(environment ? FromHostText(environment->*field) : QString());
}

// Without an environment record the answer is 0, which a client cannot tell from a field that
// really holds 0.
Variant EnvironmentNumber(int32_t HostEnvironment::*field)
{
    const HostEnvironment* environment = LibraryEnvironment::Environment();
    return Variant(environment ? environment->*field : 0);
}

// Getters of the host's environment record, for the member table.
DispatchHandler EnvironmentTextGetter(const char* HostEnvironment::*field)
{
    // Only the pointer to the field is captured. The record is looked up again at each call, so
    // the table, though built once, gives the value of the moment. The object is not used: every
    // client gets the same answer.
    return [field](DispatchObject&, DispatchCall& call) {
        call.result = EnvironmentText(field);
        return S_OK;
    };
}

DispatchHandler EnvironmentNumberGetter(int32_t HostEnvironment::*field)
{
    return [field](DispatchObject&, DispatchCall& call) {
        call.result = EnvironmentNumber(field);
        return S_OK;
    };
}

} // namespace

// All objects share the one static member table, so the pointer given to the base class stays good
// for as long as any object lives. The type library has to hold an interface named _DomalEvents,
// whose id becomes the id of the event connection point.
CDomal::CDomal()
    : DispatchObject(&Members()),
      m_events(QUuid::fromString(QLatin1String(typelib::FindInterface("_DomalEvents")->iid)))
{
    // The count and the lock are paired with the destructor. With the server running the lock
    // count is 1, and two client objects make it 3. Only when both objects and the server have let
    // go does it reach 0, and ReleaseServerLock then revokes the class objects.
    ++g_liveCount;
    LockServer();
    EnsureHatchModule();
}

// The order matters: the sink and the connection go first, then the host is told to end if
// EndDomal asked for it, and the server lock is given up last, as that may revoke the class
// objects.
CDomal::~CDomal()
{
    m_directEvents.Reset();
    // Does nothing when EndMe or ResetConnection has already cleared the number.
    End();
    // Carries out what EndDomal only noted. It waits until here so that the client's connection is
    // over before the host is called, and it is skipped when the host has given no model
    // callbacks.
    if (m_endHost && CurrentHostTables().tables[HostModelCallbacks])
        CallHostSlot<void>(HostModelCallbacks, kEndHostSlot);
    --g_liveCount;
    ReleaseServerLock();
}

int CDomal::LiveCount() { return g_liveCount; }

// Refuses an unstarted client only for a member that exists with these flags. An unknown member
// goes on to the base class, so it is not reported as a matter of access.
HRESULT CDomal::Invoke(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments, Variant* result,
                       ErrorInfo* error)
{
    if (m_connection < 0 && !IsUnguarded(dispid) && Members().Find(dispid, flags))
        return E_ACCESSDENIED;
    return DispatchObject::Invoke(dispid, flags, arguments, result, error);
}

// Gives the number of argument bytes to accept and the error for more. Before the start StartMe
// gets 65536 and E_INVALIDARG, a guarded member such as EndMe gets 0 and E_ACCESSDENIED, and an
// unknown one gets 0 and DISP_E_MEMBERNOTFOUND. The tests have to stay in step with those in
// Invoke.
ArgumentLimit CDomal::ArgumentLimitFor(DISPID dispid, uint16_t flags) const
{
    if (m_connection >= 0)
        return DispatchObject::ArgumentLimitFor(dispid, flags);
    // A guarded or unknown member refuses anyway: nothing of its arguments is decoded.
    if (!Members().Find(dispid, flags))
        return {0, DISP_E_MEMBERNOTFOUND};
    // Too long arguments of a member it may call are an argument error the
    // caller can act on; any other member is refused before its arguments.
    if (IsUnguarded(dispid))
        return {kUnstartedArgumentBytes, E_INVALIDARG};
    return {0, E_ACCESSDENIED};
}

// The object offers a single event interface. The pointer leads into the object itself, so it must
// not be used after the object's release; any other id gives null.
ConnectionPoint* CDomal::FindConnectionPoint(const QUuid& eventInterface)
{
    return eventInterface == m_events.EventInterface() ? &m_events : nullptr;
}

void CDomal::ResetConnection()
{
    // Only forgets the number and, unlike End, does not call EndConnection, so the record in the
    // table is the caller's concern. From here on the guard in Invoke applies again, and the
    // client may start anew.
    m_connection = -1;
    m_internalMode = 0;
    // The host keeps no functions for a client that has gone.
    if (m_statusLineEvents != 0 || m_progressEvents != 0)
        SetStatusEvents(0, 0);
}

void CDomal::FireProgramExit() { m_events.Fire(dispid::DomalEvents::ProgramExit, {}); }

void CDomal::FireEvent(DISPID dispid, const std::vector<Variant>& arguments) { m_events.Fire(dispid, arguments); }

// Gives this object its own hold on a module somebody else has loaded. The dynamic linker tells
// the file name behind the handle, and opening that file again raises the module's reference
// count, so it stays loaded when the first owner closes it. The first module bound wins; later
// calls change nothing until TakeMacroModule.
void CDomal::BindMacroModule(void* module)
{
    link_map* map = nullptr;
    if (!module || m_macroModule || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return;
    // A failed dlopen leaves null here, so a later call can try again.
    m_macroModule = dlopen(map->l_name, RTLD_NOW | RTLD_LOCAL);
}

// Hands the reference over together with the duty to close it. The member is null afterwards, so a
// second call gives null and a new module can be bound.
void* CDomal::TakeMacroModule() { return std::exchange(m_macroModule, nullptr); }

const DispatchInterface& CDomal::Members()
{
    using K = DispatchKind;
    // Built on the first call and then shared; C++ guarantees that this happens once even with
    // several threads. A property that can be read and written needs two entries, one for each
    // kind, and Invoke looks them up separately by its flags.
    static const DispatchInterface table = [] {
        std::vector<typelib::MemberHandler> handlers{
            {"GetPath", K::Method, Handler(&CDomal::GetPath)},
            {"StartMe", K::Method, Handler(&CDomal::StartMe)},
            {"StartMe2", K::Method, Handler(&CDomal::StartMe2)},
            {"EndMe", K::Method, Handler(&CDomal::EndMe)},
            {"EndDomal", K::Method, Handler(&CDomal::EndDomal)},
            {"Running", K::Method, Handler(&CDomal::Running)},
            {"StartupMenuID", K::Method, Handler(&CDomal::StartupMenuID)},
            {"AutoLoaded", K::Method, Handler(&CDomal::AutoLoaded)},
            {"MultiUserMode", K::PropertyPut, Handler(&CDomal::PutMultiUserMode)},
            {"MultiUserMode", K::PropertyGet, Handler(&CDomal::GetMultiUserMode)},
            {"Enable2DUndo", K::Method, Handler(&CDomal::Enable2DUndo)},
            {"Enable2DUndoEx", K::Method, Handler(&CDomal::Enable2DUndoEx)},
            {"state", K::PropertyPut, Handler(&CDomal::PutState)},
            {"state", K::PropertyGet, Handler(&CDomal::GetState)},
            {"Mode", K::PropertyPut, Handler(&CDomal::PutMode)},
            {"Mode", K::PropertyGet, Handler(&CDomal::GetMode)},
            {"InternalMode", K::PropertyGet, Handler(&CDomal::GetInternalMode)},
            // The installation folder is the host's own pointer, kept as it gave it.
            {"DomalDirectory", K::PropertyGet, EnvironmentTextGetter(&HostEnvironment::installFolder)},
            {"DomalWindowHandle", K::PropertyGet, Handler(&CDomal::DomalWindowHandle)},
            {"ProgramName", K::PropertyGet, EnvironmentTextGetter(&HostEnvironment::programName)},
            {"ProgramVersion", K::PropertyGet, EnvironmentNumberGetter(&HostEnvironment::programVersion)},
            {"ProgramTypeID", K::PropertyGet, EnvironmentNumberGetter(&HostEnvironment::programTypeId)},
            {"ProgramProperties", K::PropertyGet, EnvironmentNumberGetter(&HostEnvironment::programProperties)},
            {"GetProgramString", K::Method, Handler(&CDomal::GetProgramString)},
            {"PublishMacroInterface", K::Method, Handler(&CDomal::PublishMacroInterface)},
            {"GetForeignInterface", K::Method, Handler(&CDomal::GetForeignInterface)},
            {"CreateMenuItem", K::Method, Handler(&CDomal::CreateMenuItem)},
            {"CreateMenuSeparator", K::Method, Handler(&CDomal::CreateMenuSeparator)},
            {"EnableMenuItem", K::Method, Handler(&CDomal::EnableMenuItem)},
            {"RemoveMenuItem", K::Method, Handler(&CDomal::RemoveMenuItem)},
            {"RemoveAnyMenuItem", K::Method, Handler(&CDomal::RemoveAnyMenuItem)},
            {"ShowMenu", K::Method, Handler(&CDomal::ShowMenu)},
            {"DefButton", K::Method, Handler(&CDomal::DefButton)},
            {"DefButtonRes", K::Method, Handler(&CDomal::DefButtonRes)},
            {"DefMultiButton", K::Method, Handler(&CDomal::DefMultiButton)},
            {"DefMultiButtonVariant", K::Method, Handler(&CDomal::DefMultiButtonVariant)},
            {"DefMultiButtonVariantRes", K::Method, Handler(&CDomal::DefMultiButtonVariantRes)},
            {"DefHowButton", K::Method, Handler(&CDomal::DefHowButton)},
            {"DefHowButtonRes", K::Method, Handler(&CDomal::DefHowButtonRes)},
            {"SetButtonState", K::Method, Handler(&CDomal::SetButtonState)},
            {"GetButtonState", K::Method, Handler(&CDomal::GetButtonState)},
            {"DeleteButton", K::Method, Handler(&CDomal::DeleteButton)},
            {"SetButtonPosition", K::Method, Handler(&CDomal::SetButtonPosition)},
            {"SetButtonVisibilityModes", K::Method, Handler(&CDomal::SetButtonVisibilityModes)},
            {"GetOneClick", K::Method, Handler(&CDomal::GetOneClick)},
            {"CreateUserPanel", K::Method, Handler(&CDomal::CreateUserPanel)},
            {"DestroyUserPanel", K::Method, Handler(&CDomal::DestroyUserPanel)},
            {"SetUserPanelState", K::Method, Handler(&CDomal::SetUserPanelState)},
            {"ShowPanel", K::Method, Handler(&CDomal::ShowPanel)},
            {"ShowAllButtonsInPanel", K::Method, Handler(&CDomal::ShowAllButtonsInPanel)},
            {"EnableAllButtonsInPanel", K::Method, Handler(&CDomal::EnableAllButtonsInPanel)},
            {"ShowButtonByID", K::Method, Handler(&CDomal::ShowButtonByID)},
            {"EnableButtonByID", K::Method, Handler(&CDomal::EnableButtonByID)},
            {"AttachDialog", K::Method, Handler(&CDomal::AttachDialog)},
            {"GetDialogData", K::Method, Handler(&CDomal::GetDialogData)},
            {"SetDialogData", K::Method, Handler(&CDomal::SetDialogData)},
            {"CloseDialog", K::Method, Handler(&CDomal::CloseDialog)},
            {"EnableDialogUpdate", K::Method, Handler(&CDomal::EnableDialogUpdate)},
            {"StartModalDialog", K::Method, Handler(&CDomal::StartModalDialog)},
            {"EndModalDialog", K::Method, Handler(&CDomal::EndModalDialog)},
            {"RunInProcMacro", K::Method, Handler(&CDomal::RunInProcMacro)},
            {"WriteChunk", K::Method, Handler(&CDomal::WriteChunk)},
            {"ReadChunk", K::Method, Handler(&CDomal::ReadChunk)},
            {"GetFileNameOfLoadingProject", K::Method, Handler(&CDomal::GetFileNameOfLoadingProject)},
            {"GetOnlySomeBuildingsLoading", K::Method, Handler(&CDomal::GetOnlySomeBuildingsLoading)},
            {"NotifyOnChange", K::Method, Handler(&CDomal::NotifyOnChange)},
            {"ChangeTypeNotifyMask", K::Method, Handler(&CDomal::ChangeTypeNotifyMask)},
            {"EnableStatusLineEvents", K::Method, Handler(&CDomal::EnableStatusLineEvents)},
            {"FindObject", K::Method, Handler(&CDomal::FindObject)},
            {"GetTypeOfObject", K::Method, Handler(&CDomal::GetTypeOfObject)},
            {"CurrentBuilding", K::PropertyPut, Handler(&CDomal::PutCurrentBuilding)},
            {"CurrentBuilding", K::PropertyGet, Handler(&CDomal::GetCurrentBuilding)},
            {"CurrentStory", K::PropertyPut, Handler(&CDomal::PutCurrentStory)},
            {"CurrentStory", K::PropertyGet, Handler(&CDomal::GetCurrentStory)},
            {"GlobalTerrain", K::PropertyGet, Handler(&CDomal::GlobalTerrain)},
            {"Buildings", K::PropertyGet, Handler(&CDomal::Buildings)},
            {"Terrains", K::PropertyGet, Handler(&CDomal::Terrains)},
            {"Dwellings", K::Method,
             CollectionGetter("IDwellingCollection", kDwellingKind, &CDomal::GetDwellingCount, &CDomal::GetDwellingHandle)},
            {"Graphics2D", K::PropertyGet, Handler(&CDomal::Graphics2D)},
            {"CloseProject", K::Method, Handler(&CDomal::CloseProject)},
            {"CreateBuilding", K::Method, Handler(&CDomal::CreateBuilding)},
            {"CreateProject", K::Method, Handler(&CDomal::CreateProject)},
            {"LoadProject", K::Method, Handler(&CDomal::LoadProject)},
            {"SaveProject", K::Method, Handler(&CDomal::SaveProject)},
            {"SaveProjectAs", K::Method, Handler(&CDomal::SaveProjectAs)},
            {"ShowAll", K::Method, Handler(&CDomal::ShowAll)},
            {"CutWalls", K::Method, Handler(&CDomal::CutWalls)},
            {"SetStatusText", K::Method, Handler(&CDomal::SetStatusText)},
            {"StartProgressbar", K::Method, Handler(&CDomal::StartProgressbar)},
            {"StopProgressbar", K::Method, Handler(&CDomal::StopProgressbar)},
            {"SetProgressbarSubTitle", K::Method, Handler(&CDomal::SetProgressbarSubTitle)},
            {"SetProgressbarValue", K::Method, Handler(&CDomal::SetProgressbarValue)},
            {"ShowWaitCursor", K::Method, Handler(&CDomal::ShowWaitCursor)},
            {"UserAbort", K::Method, Handler(&CDomal::UserAbort)},
        };
        // Each of these calls adds the members of one group to the same list. They have to come
        // before the table is built from it, or their members would have no handler there.
        AddObject3DMembers(handlers);
        AddInputMembers(handlers);
        AddDisplayMembers(handlers);
        AddSnapMembers(handlers);
        AddUndoMembers(handlers);
        AddSelectionMembers(handlers);
        AddViewMembers(handlers);
        AddObjectFactoryMembers(handlers);
        AddDefaultObjectMembers(handlers);
        AddTypeCatalogueMembers(handlers);
        AddNewelPostMembers(handlers);
        AddFoilMembers(handlers);
        AddCatalogueMembers(handlers);
        AddNumberMembers(handlers);
        AddExportMembers(handlers);
        AddSettingsMembers(handlers);
        // Joins the handlers to the description of IDomal in the type library, so a name in the
        // list has to be spelled as it is there.
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IDomal"), handlers);
    }();
    return table;
}

// No connection guard: a client may ask for the paths before it starts.
HRESULT CDomal::GetPath(DispatchCall& call)
{
    // The index counts from 1: 1 reads paths[0] and kHostPathCount reads the last entry. Zero, a
    // negative or a larger index gives an empty text and still S_OK.
    const int32_t index = call.arguments[0].AsI4();
    const HostEnvironment* environment = LibraryEnvironment::Environment();
    if (environment && index >= 1 && index <= kHostPathCount)
        call.result = Variant(FromHostText(environment->paths[index - 1]));
    else
        call.result = Variant(QString());
    return S_OK;
}

// The short form of StartMe2: not hidden and with 0 as parent window. A start that fails is no
// error to the caller, who gets S_OK and has to look at the boolean result.
HRESULT CDomal::StartMe(DispatchCall& call)
{
    Start(call.arguments[0].AsI4(), call.arguments[1].AsString(), false, 0);
    call.result = Variant(m_connection != -1);
    return S_OK;
}

HRESULT CDomal::StartMe2(DispatchCall& call)
{
    // Any boolean other than VARIANT_FALSE counts as hidden, not just VARIANT_TRUE.
    Start(call.arguments[0].AsI4(), call.arguments[1].AsString(), call.arguments[2].AsBool() != VARIANT_FALSE,
          call.arguments[3].AsI4());
    call.result = Variant(m_connection != -1);
    return S_OK;
}

// A second start ends the first connection: a record left live would keep
// the object twice in the table and outlive the object's release.
void CDomal::Start(int32_t clientWindow, const QString& helpFile, bool hidden, int32_t parentWindow)
{
    End();
    // Kept in a local variable because the pointer passed on the next line leads into its bytes,
    // which have to last until StartConnection returns.
    const QByteArray ansiHelpFile = ToHostText(helpFile);
    // The flag goes over inverted: StartMe passes hidden as false, so the table receives true.
    m_connection = StartConnection(this, ansiHelpFile.constData(), clientWindow, !hidden, parentWindow);
    // One bit of the program properties decides the mode: 0x30 & 0x10 is 0x10 and sets it to 1,
    // while 0x20 & 0x10 is 0 and leaves the mode as it was. Nothing here sets it back to 0.
    const HostEnvironment* environment = LibraryEnvironment::Environment();
    if (environment && (environment->programProperties & kPropertyInternalMode) != 0)
        m_internalMode = 1;
}

// May be called any number of times, as -1 marks that there is nothing to end. Start, EndMe and
// the destructor rely on that.
void CDomal::End()
{
    if (m_connection != -1)
        EndConnection(m_connection);
    m_connection = -1;
}

// Ends the connection but not the object: the client still holds it and may call StartMe again,
// while guarded members answer E_ACCESSDENIED until then. The direct sink is dropped first, as in
// the destructor.
HRESULT CDomal::EndMe(DispatchCall&)
{
    m_directEvents.Reset();
    End();
    return S_OK;
}

// Does not end the host itself. It fires the exit event and sets a flag, and the destructor calls
// the host once the last reference is gone, so the host goes on running while any client still
// holds this object.
HRESULT CDomal::EndDomal(DispatchCall& call)
{
    // The client may let go of this object while it hears of the exit.
    const Ref<CDomal> hold(this);
    // Handlers of this event may release the object; the reference held above keeps the members
    // used below valid until the return.
    FireProgramExit();
    m_endHost = true;
    call.result = Variant(true);
    return S_OK;
}

// The guard answers before this could be false.
HRESULT CDomal::Running(DispatchCall& call)
{
    call.result = Variant(true);
    return S_OK;
}

HRESULT CDomal::StartupMenuID(DispatchCall& call)
{
    call.result = Variant(GetConnectionStartupMenuID(m_connection));
    return S_OK;
}

// The table answers with a number, and any value other than 0 becomes true.
HRESULT CDomal::AutoLoaded(DispatchCall& call)
{
    call.result = Variant(GetConnectionAutoLoaded(m_connection) != 0);
    return S_OK;
}

HRESULT CDomal::PutMultiUserMode(DispatchCall& call)
{
    SetConnectionMultiUserMode(m_connection, call.arguments[0].AsI4(), false);
    return S_OK;
}

HRESULT CDomal::GetMultiUserMode(DispatchCall& call)
{
    call.result = Variant(GetConnectionMultiUserMode(m_connection));
    return S_OK;
}

// The boolean form of Enable2DUndoEx: true is stored as -1 and false as 0. Both write the same
// setting of the connection, so the later call wins.
HRESULT CDomal::Enable2DUndo(DispatchCall& call)
{
    SetConnection2DUndoMode(m_connection, call.arguments[0].AsBool() != VARIANT_FALSE ? -1 : 0);
    return S_OK;
}

HRESULT CDomal::Enable2DUndoEx(DispatchCall& call)
{
    SetConnection2DUndoMode(m_connection, call.arguments[0].AsI4());
    return S_OK;
}


// State and mode are kept by the host. The calls do not carry the connection number, so the host
// is not told which client reads or sets them.
HRESULT CDomal::PutState(DispatchCall& call)
{
    CallHostSlot<void>(HostModelCallbacks, kPutStateSlot, call.arguments[0].AsI4());
    return S_OK;
}

HRESULT CDomal::GetState(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kGetStateSlot));
    return S_OK;
}

HRESULT CDomal::PutMode(DispatchCall& call)
{
    CallHostSlot<void>(HostModelCallbacks, kPutModeSlot, call.arguments[0].AsI4());
    return S_OK;
}

HRESULT CDomal::GetMode(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kGetModeSlot));
    return S_OK;
}

// Answers from the object's own field, which Start, SetInternalMode and ResetConnection write; the
// host is not asked.
HRESULT CDomal::GetInternalMode(DispatchCall& call)
{
    call.result = Variant(m_internalMode);
    return S_OK;
}

HRESULT CDomal::DomalWindowHandle(DispatchCall& call)
{
    call.result = Variant(LibraryEnvironment::WindowEnvironment().mainWindow);
    return S_OK;
}

// Any other index (taken as unsigned) writes nothing: the result stays empty.
HRESULT CDomal::GetProgramString(DispatchCall& call)
{
    // The cast lets one comparison cover both ends: -1 becomes 4294967295 and fails the test
    // against the count. Unlike in GetPath the index counts from 0.
    const uint32_t which = uint32_t(call.arguments[0].AsI4());
    const HostEnvironment* environment = LibraryEnvironment::Environment();
    if (environment && which < uint32_t(kHostNameCount))
        call.result = Variant(FromHostText(environment->names[which]));
    return S_OK;
}

// The interface is filed under the connection of the client that publishes it, and the client gets
// the result code of PublishInterface unchanged.
HRESULT CDomal::PublishMacroInterface(DispatchCall& call)
{
    return PublishInterface(m_connection, call.arguments[0].AsString(), call.arguments[1].AsObject());
}

HRESULT CDomal::GetForeignInterface(DispatchCall& call)
{
    Ref<DispatchObject> found;
    const HRESULT result = FindPublishedInterface(m_connection, call.arguments[0].AsString(), &found);
    // Set whatever the search returned, so after a failure the client has the error code and
    // whatever was left in found, which starts out null.
    call.result = Variant::Unknown(found);
    return result;
}

// Takes any number without a check, and replaces the mode that Start took from the program
// properties.
HRESULT CDomal::SetInternalMode(int32_t mode)
{
    if (!Started())
        return E_ACCESSDENIED;
    m_internalMode = mode;
    return S_OK;
}

HRESULT CDomal::RegisterHtmlViewCallbacks(HtmlViewCreate create, HtmlViewNavigate navigate, HtmlViewDestroy destroy)
{
    if (!Started())
        return E_ACCESSDENIED;
    // The connection number is not passed on, so the three functions are not tied to this client,
    // unlike the loop callbacks set below.
    RegisterHtmlViewFunctions(create, navigate, destroy);
    return S_OK;
}

// Needs no start. It gives the id of the process this code runs in, the host's, and not the
// client's id that the class factory stores with SetClientProcessId.
HRESULT CDomal::GetProcessId(uint32_t* processId)
{
    if (!processId)
        return E_POINTER;
    *processId = uint32_t(getpid());
    return S_OK;
}

HRESULT CDomal::SetHostLoopCallbacks(ClientIdleFunction idle, ClientPreTranslateFunction preTranslate)
{
    if (!Started())
        return E_ACCESSDENIED;
    // Filed under this connection's number, so each client can have its own pair.
    SetConnectionLoopCallbacks(m_connection, idle, preTranslate);
    return S_OK;
}

// The start is tested before the pointer, so an unstarted caller gets E_ACCESSDENIED even with a
// null name. The text is the host's own, passed on without a copy, and lasts only as long as the
// host keeps it.
HRESULT CDomal::GetTextureNameById(int32_t textureId, const char** name)
{
    if (!Started())
        return E_ACCESSDENIED;
    if (!name)
        return E_POINTER;
    *name = CallHostSlot<const char*>(HostModelCallbacks, kTextureNameSlot, textureId);
    return S_OK;
}

HRESULT CDomal::SetDirectEventSink(IDirectEventSink* sink)
{
    if (!Started())
        return E_ACCESSDENIED;
    // Replaces the sink set before, so there is one at a time. EndMe and the destructor drop it.
    m_directEvents = Ref<IDirectEventSink>(sink);
    return S_OK;
}

// A null view sets the client's own sink; a view of the library keeps its
// own, any other object is refused.
HRESULT CDomal::SetViewEventSink(DispatchObject* view, int32_t index, IViewEventSink* sink)
{
    if (!Started())
        return E_ACCESSDENIED;
    if (!view) {
        SetConnectionViewEventSink(m_connection, index, sink);
        return S_OK;
    }
    // The cast tells a view made by this library from any other dispatch object, since only the
    // former has a place to keep sinks.
    auto* own = dynamic_cast<CViewObject*>(view);
    if (!own)
        return E_INVALIDARG;
    own->SetSink(index, sink);
    return S_OK;
}

HRESULT CDomal::QuerySceneRect(int32_t a, int32_t b, int32_t* rect, int32_t* out1, int32_t* out2)
{
    if (!Started())
        return E_ACCESSDENIED;
    if (!rect || !out1 || !out2)
        return E_POINTER;
    // The host expects one block of six numbers: a = 1, b = 2 and a rect of 10, 20, 30, 40 become
    // 1, 2, 10, 20, 30, 40. The caller's rect has to hold four numbers and is only read; the
    // answers come back through out1 and out2.
    int32_t record[6] = {a, b, rect[0], rect[1], rect[2], rect[3]};
    CallHostSlot<void>(HostSceneCallbacks, kSceneRectSlot, record, out1, out2);
    return S_OK;
}

HRESULT CDomal::QuerySceneValue(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t* value)
{
    if (!Started())
        return E_ACCESSDENIED;
    if (!value)
        return E_POINTER;
    *value = 0;
    // Only the middle three numbers travel as a block. For 1, 2, 3, 4, 5 the host gets 1, then the
    // record 2, 3, 4, then 5.
    int32_t record[3] = {b, c, d};
    *value = CallHostSlot<int32_t>(HostSceneCallbacks, kSceneValueSlot, a, record, e);
    return S_OK;
}

} // namespace dmconn
