#pragma once
// The host's application object, one per client. Its member table comes from
// the type library. Until a client has started, the guarded members answer
// E_ACCESSDENIED. Callers inside the host
// process also reach it through the interfaces of DomalInProcInterfaces.h,
// the library's rooms below the server through IClientApplication.
#include "CToolData.h"
#include "DefaultObjects.h"
#include "DomalInProcInterfaces.h"
#include "IClientApplication.h"

#include "ConnectionPoint.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "DomalTypeLibrary.h"

#include <QString>

#include <array>

namespace dmconn {

class IDomalObject;

class CDomal final : public platform::DispatchObject,
                     public IDomalHostSetup,
                     public IDomalServerProcess,
                     public IDomalInProc,
                     public IClientApplication {
public:
    // Object types 0 to 55 have a notify mask each.
    static constexpr int32_t kObjectTypeCount = 56;

    CDomal();
    // The final release: the connection ends, and after EndDomal the host ends.
    ~CDomal() override;

    // Guarded members answer E_ACCESSDENIED while the client has not started,
    // before any argument is looked at.
    platform::HRESULT Invoke(platform::DISPID dispid, uint16_t flags, const std::vector<platform::Variant>& arguments,
                             platform::Variant* result, platform::ErrorInfo* error) override;
    // A client that has not started gets no large argument decoded.
    platform::ArgumentLimit ArgumentLimitFor(platform::DISPID dispid, uint16_t flags) const override;
    platform::ConnectionPoint* FindConnectionPoint(const QUuid& eventInterface) override;

    platform::DispatchObject* AsDispatchObject() override { return this; }

    // The client's connection index; -1 while it has not started.
    int32_t ConnectionIndex() const { return m_connection; }
    bool Started() const { return m_connection != -1; }
    int32_t InternalMode() const { return m_internalMode; }
    // The process of the client that created the object over the bus; 0 for
    // one inside the host process.
    uint32_t ClientProcessId() const { return m_clientProcessId; }
    void SetClientProcessId(uint32_t processId) { m_clientProcessId = processId; }
    // The unique bus name of that client; empty for one inside the host process.
    const QString& ClientPeer() const { return m_clientPeer; }
    void SetClientPeer(const QString& peer) { m_clientPeer = peer; }
    // The connection has ended (called by the connection table only): the
    // object forgets it, and its status and progress events are withdrawn.
    void ResetConnection();
    // Tells the client's sinks that the program exits.
    void FireProgramExit();
    // Calls the event on the client's sinks; by-reference arguments come back
    // as the sinks left them.
    void FireEvent(platform::DISPID dispid, const std::vector<platform::Variant>& arguments) override;

    // The in-process macro library that owns this object: loaded once more
    // by its file name, so that it stays while the object's client runs.
    void BindMacroModule(void* module) override;
    // Hands the library's load over to the ending connection, which unloads
    // it once; null when the object has none.
    void* TakeMacroModule();

    // Change notifications by object type (high word of the flags).
    uint32_t NotifyMask(int32_t type) const;
    void DispatchTypeChange(uint32_t flags, int32_t handle);
    // Subscribes the client to an object of a type it watches, before the
    // object's changes are delivered.
    void AutoRegisterByType(IDomalObject& object, int32_t type, uint32_t changes);

    bool WantsStatusLineEvents() const { return m_statusLineEvents != 0; }
    bool WantsProgressEvents() const { return m_progressEvents != 0; }
    // The context of the event fired next, for the client's PickContext.
    void SetEventContext(int32_t active, int32_t value1, int32_t value2) override;
    struct EventContext {
        int32_t value1 = 0, value2 = 0, active = 0;
    };
    const EventContext& CurrentEventContext() const { return m_eventContext; }
    // The project has closed: the running tool's data and the project's 2D
    // collection go with it (a client may still hold them), and the next read
    // makes new ones.
    void ReleaseProjectObjects();

    // The events of 3D objects in the world, fired to this client (directly
    // to an in-process client's event interface when it set one); each
    // answers the event's result to the host.
    int32_t FireWorldObject3DDoubleClicked(platform::DispatchObject* selected, platform::DispatchObject* clicked,
                                           int32_t partId) override;
    void FireWorldObject3DMoved(platform::DispatchObject* object, platform::DispatchObject* wallSegment,
                                platform::DispatchObject* snapObject, float* matrix) override;
    int32_t FireWorldObject3DTextureDropped(platform::DispatchObject* object, int32_t event, const float* hitPoint,
                                            const void* material, int32_t partId, int32_t oldTexture,
                                            int32_t newTexture) override;
    int32_t FireWorldObject3DMaterialDropped(platform::DispatchObject* object, int32_t event, const float* hitPoint,
                                             const void* picked, int32_t partId, const void* oldMaterial,
                                             const void* newMaterial) override;
    // The object-inserted event; 1 when the client changed the position.
    int32_t FireObject3DInserted(platform::DispatchObject* object, platform::DispatchObject* wallSegment,
                                 platform::DispatchObject* snapObject, float* position);

    // The project's counts and handles, for the application's collections.
    int32_t GetBuildingCount() const;
    int32_t GetBuildingHandle(int32_t index) const;
    int32_t GetTerrainCount() const;
    int32_t GetTerrainHandle(int32_t index) const;
    int32_t GetGuideCount() const;
    int32_t GetGuideHandle(int32_t index) const;
    int32_t GetDimensionCount() const;
    int32_t GetDimensionHandle(int32_t index) const;
    int32_t GetLabelingCount() const;
    int32_t GetLabelingHandle(int32_t index) const;
    int32_t GetCutCount() const;
    int32_t GetCutHandle(int32_t index) const;
    int32_t GetDwellingCount() const;
    int32_t GetDwellingHandle(int32_t index) const;
    int32_t GetObjectConstructorHandle(int32_t index) const;
    int32_t GetObjectConstructorCount() const;
    int32_t GetObject3DCount() const;
    int32_t GetObject3DHandle(int32_t index) const;
    // The running tool's answer to the host (0 without tool data).
    int32_t TakeToolAnswer() override;
    // A How tool of the client's buttons became active or inactive: either
    // way the next tool run gets fresh tool data.
    void SetToolRunning(bool running) override;

    // IDomalHostSetup
    HRESULT SetInternalMode(int32_t mode) override;
    HRESULT RegisterHtmlViewCallbacks(HtmlViewCreate create, HtmlViewNavigate navigate,
                                      HtmlViewDestroy destroy) override;
    // IDomalServerProcess
    HRESULT GetProcessId(uint32_t* processId) override;
    // IDomalInProc
    HRESULT SetHostLoopCallbacks(ClientIdleFunction idle, ClientPreTranslateFunction preTranslate) override;
    HRESULT CreateConstructorFromAreaObject(int32_t value, const AreaObjectEndResult* endResult, const char* name,
                                            int32_t storeInProject, int32_t duration,
                                            platform::DispatchObject** constructor) override;
    HRESULT GetTextureNameById(int32_t textureId, const char** name) override;
    HRESULT SetDirectEventSink(IDirectEventSink* sink) override;
    HRESULT SetViewEventSink(platform::DispatchObject* view, int32_t index, IViewEventSink* sink) override;
    HRESULT QuerySceneRect(int32_t a, int32_t b, int32_t* rect, int32_t* out1, int32_t* out2) override;
    HRESULT QuerySceneValue(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t* value) override;
    HRESULT DefButtonBitmap(const HostBitmap* bitmap, int32_t info, const char* text, int32_t helpId,
                            int32_t* buttonId) override;
    HRESULT DefHowButtonBitmap(int32_t variantId, const HostBitmap* bitmap, int32_t info, const char* text,
                               int32_t helpId, int32_t* howToolId) override;
    HRESULT DefMultiButtonVariantBitmap(int32_t buttonId, const HostBitmap* bitmap, const char* text, int32_t helpId,
                                        int32_t* variantId) override;
    HRESULT SetHowToolCursor(intptr_t cursor) override;
    HRESULT CreateConstructorFromAreaObjectEx(int32_t value, const AreaObjectEndResult* endResult,
                                              const char* name, int32_t storeInProject, int32_t duration,
                                              int32_t additionalFlags, platform::DispatchObject** constructor) override;
    HRESULT PreparePlacingRequest(const char* description, int32_t flags, platform::DispatchObject* cursorOutline,
                                  platform::DispatchObject* snapPoints, int32_t penColour, int16_t penStyle,
                                  PlacingRequest* request, platform::VARIANT_BOOL* prepared) override;
    HRESULT ReleasePlacingRequest(PlacingRequest* request) override;

    // The objects this client gets for the host's default records.
    DefaultObjects& Defaults() { return m_defaults; }

    // Number of live application objects (each holds a lock on the server).
    static int LiveCount();

private:
    static const platform::DispatchInterface& Members();

    // Client start and end.
    platform::HRESULT GetPath(platform::DispatchCall& call);
    platform::HRESULT StartMe(platform::DispatchCall& call);
    platform::HRESULT StartMe2(platform::DispatchCall& call);
    platform::HRESULT EndMe(platform::DispatchCall& call);
    platform::HRESULT EndDomal(platform::DispatchCall& call);
    platform::HRESULT Running(platform::DispatchCall& call);
    platform::HRESULT StartupMenuID(platform::DispatchCall& call);
    platform::HRESULT AutoLoaded(platform::DispatchCall& call);
    platform::HRESULT PutMultiUserMode(platform::DispatchCall& call);
    platform::HRESULT GetMultiUserMode(platform::DispatchCall& call);
    platform::HRESULT Enable2DUndo(platform::DispatchCall& call);
    platform::HRESULT Enable2DUndoEx(platform::DispatchCall& call);

    // Program and state (CDomal.cpp).
    platform::HRESULT PutState(platform::DispatchCall& call);
    platform::HRESULT GetState(platform::DispatchCall& call);
    platform::HRESULT PutMode(platform::DispatchCall& call);
    platform::HRESULT GetMode(platform::DispatchCall& call);
    platform::HRESULT GetInternalMode(platform::DispatchCall& call);
    platform::HRESULT DomalWindowHandle(platform::DispatchCall& call);
    platform::HRESULT GetProgramString(platform::DispatchCall& call);
    platform::HRESULT PublishMacroInterface(platform::DispatchCall& call);
    platform::HRESULT GetForeignInterface(platform::DispatchCall& call);

    // Macro menu items (CDomalMenus.cpp).
    platform::HRESULT CreateMenuItem(platform::DispatchCall& call);
    platform::HRESULT CreateMenuSeparator(platform::DispatchCall& call);
    platform::HRESULT EnableMenuItem(platform::DispatchCall& call);
    platform::HRESULT RemoveMenuItem(platform::DispatchCall& call);
    platform::HRESULT RemoveAnyMenuItem(platform::DispatchCall& call);
    platform::HRESULT ShowMenu(platform::DispatchCall& call);

    // Macro buttons and how tools (CDomalButtons.cpp).
    platform::HRESULT DefButton(platform::DispatchCall& call);
    platform::HRESULT DefButtonRes(platform::DispatchCall& call);
    platform::HRESULT DefMultiButton(platform::DispatchCall& call);
    platform::HRESULT DefMultiButtonVariant(platform::DispatchCall& call);
    platform::HRESULT DefMultiButtonVariantRes(platform::DispatchCall& call);
    platform::HRESULT DefHowButton(platform::DispatchCall& call);
    platform::HRESULT DefHowButtonRes(platform::DispatchCall& call);
    platform::HRESULT SetButtonState(platform::DispatchCall& call);
    platform::HRESULT GetButtonState(platform::DispatchCall& call);
    platform::HRESULT DeleteButton(platform::DispatchCall& call);
    platform::HRESULT SetButtonPosition(platform::DispatchCall& call);
    platform::HRESULT SetButtonVisibilityModes(platform::DispatchCall& call);
    platform::HRESULT GetOneClick(platform::DispatchCall& call);

    // User panels and host panels (CDomalPanels.cpp).
    platform::HRESULT CreateUserPanel(platform::DispatchCall& call);
    platform::HRESULT DestroyUserPanel(platform::DispatchCall& call);
    platform::HRESULT SetUserPanelState(platform::DispatchCall& call);
    platform::HRESULT ShowPanel(platform::DispatchCall& call);
    platform::HRESULT ShowAllButtonsInPanel(platform::DispatchCall& call);
    platform::HRESULT EnableAllButtonsInPanel(platform::DispatchCall& call);
    platform::HRESULT ShowButtonByID(platform::DispatchCall& call);
    platform::HRESULT EnableButtonByID(platform::DispatchCall& call);
    // A host panel slot of HostWindowCallbacks, only in internal mode.
    platform::HRESULT CallHostPanelSlot(platform::DispatchCall& call, int slot, bool withButtonId);

    // Dialog pages and modal dialogs (CDomalDialogs.cpp).
    platform::HRESULT AttachDialog(platform::DispatchCall& call);
    platform::HRESULT GetDialogData(platform::DispatchCall& call);
    platform::HRESULT SetDialogData(platform::DispatchCall& call);
    platform::HRESULT CloseDialog(platform::DispatchCall& call);
    platform::HRESULT EnableDialogUpdate(platform::DispatchCall& call);
    platform::HRESULT StartModalDialog(platform::DispatchCall& call);
    platform::HRESULT EndModalDialog(platform::DispatchCall& call);

    // In-process macros and macro data in project files (CDomalChunks.cpp).
    platform::HRESULT RunInProcMacro(platform::DispatchCall& call);
    platform::HRESULT WriteChunk(platform::DispatchCall& call);
    platform::HRESULT ReadChunk(platform::DispatchCall& call);
    platform::HRESULT GetFileNameOfLoadingProject(platform::DispatchCall& call);
    platform::HRESULT GetOnlySomeBuildingsLoading(platform::DispatchCall& call);

    // Events and change notifications (CDomalEvents.cpp).
    platform::HRESULT NotifyOnChange(platform::DispatchCall& call);
    platform::HRESULT ChangeTypeNotifyMask(platform::DispatchCall& call);
    platform::HRESULT EnableStatusLineEvents(platform::DispatchCall& call);

    // Objects by handle and the project (CDomalProject.cpp).
    platform::HRESULT FindObject(platform::DispatchCall& call);
    platform::HRESULT GetTypeOfObject(platform::DispatchCall& call);
    platform::HRESULT PutCurrentBuilding(platform::DispatchCall& call);
    platform::HRESULT GetCurrentBuilding(platform::DispatchCall& call);
    platform::HRESULT PutCurrentStory(platform::DispatchCall& call);
    platform::HRESULT GetCurrentStory(platform::DispatchCall& call);
    platform::HRESULT GlobalTerrain(platform::DispatchCall& call);
    platform::HRESULT Buildings(platform::DispatchCall& call);
    platform::HRESULT Terrains(platform::DispatchCall& call);
    platform::HRESULT Graphics2D(platform::DispatchCall& call);
    platform::HRESULT CloseProject(platform::DispatchCall& call);
    platform::HRESULT CreateBuilding(platform::DispatchCall& call);
    platform::HRESULT CreateProject(platform::DispatchCall& call);
    platform::HRESULT LoadProject(platform::DispatchCall& call);
    platform::HRESULT SaveProject(platform::DispatchCall& call);
    platform::HRESULT SaveProjectAs(platform::DispatchCall& call);
    platform::HRESULT ShowAll(platform::DispatchCall& call);
    platform::HRESULT CutWalls(platform::DispatchCall& call);

    // 3D objects, classes, materials and textures (CDomalObjects3D.cpp).
    static void AddObject3DMembers(std::vector<typelib::MemberHandler>& handlers);
    platform::HRESULT SetObject3DEventMask(platform::DispatchCall& call);
    platform::HRESULT Selected3DObjects(platform::DispatchCall& call);
    platform::HRESULT TextureToPicture(platform::DispatchCall& call);
    platform::HRESULT NewO2CSaveParams(platform::DispatchCall& call);
    platform::HRESULT GetO2CSaveParams(platform::DispatchCall& call);
    platform::HRESULT RunningTool(platform::DispatchCall& call);

    // Views, the current project, annotations and cuts (CDomalViews.cpp).
    static void AddViewMembers(std::vector<typelib::MemberHandler>& handlers);
    platform::HRESULT CurrentProject(platform::DispatchCall& call);
    platform::HRESULT Cuts(platform::DispatchCall& call);
    platform::HRESULT Views(platform::DispatchCall& call);

    // Host services: foil import (CDomalFoil.cpp); catalogue databases,
    // materials, textures, file dialogs, previews and hatches
    // (CDomalCatalogue.cpp); the host's number functions (CDomalNumbers.cpp);
    // exports and their write parameters (CDomalExport.cpp); settings
    // objects, light and compass (CDomalSettings.cpp).
    static void AddFoilMembers(std::vector<typelib::MemberHandler>& handlers);
    static void AddCatalogueMembers(std::vector<typelib::MemberHandler>& handlers);
    static void AddNumberMembers(std::vector<typelib::MemberHandler>& handlers);
    static void AddExportMembers(std::vector<typelib::MemberHandler>& handlers);
    static void AddSettingsMembers(std::vector<typelib::MemberHandler>& handlers);
    platform::HRESULT ImportFolie(platform::DispatchCall& call);
    platform::HRESULT ImportFolieWithoutDialog(platform::DispatchCall& call);
    platform::HRESULT GetDatabaseConfiguration(platform::DispatchCall& call);
    platform::HRESULT GetDBInfo(platform::DispatchCall& call);
    platform::HRESULT GetDBInfoByID(platform::DispatchCall& call);
    platform::HRESULT ParseDBIDString(platform::DispatchCall& call);
    platform::HRESULT DBIDToString(platform::DispatchCall& call);
    platform::HRESULT GetMaterialCategoryCount(platform::DispatchCall& call);
    platform::HRESULT GetMaterialCategoryName(platform::DispatchCall& call);
    platform::HRESULT GetMaterialIDCountOfCategory(platform::DispatchCall& call);
    platform::HRESULT GetMaterialIDOfCategory(platform::DispatchCall& call);
    platform::HRESULT GetMaterialName(platform::DispatchCall& call);
    platform::HRESULT IsValidMaterialID(platform::DispatchCall& call);
    platform::HRESULT GetStdMaterialID(platform::DispatchCall& call);
    platform::HRESULT SetStdMaterialID(platform::DispatchCall& call);
    platform::HRESULT GetMaterialCategoryOfObject(platform::DispatchCall& call);
    platform::HRESULT GetMaterialIDOfObject(platform::DispatchCall& call);
    platform::HRESULT SetMaterialIDOfObject(platform::DispatchCall& call);
    platform::HRESULT GetTextureName(platform::DispatchCall& call);
    platform::HRESULT GetTextureID(platform::DispatchCall& call);
    platform::HRESULT GetLogicalTextureName(platform::DispatchCall& call);
    platform::HRESULT TrackTextureMenu(platform::DispatchCall& call);
    platform::HRESULT LoadTextureDialog(platform::DispatchCall& call);
    platform::HRESULT LoadObjectDialog(platform::DispatchCall& call);
    platform::HRESULT LoadProjectDialog(platform::DispatchCall& call);
    platform::HRESULT NewProjectPreview(platform::DispatchCall& call);
    platform::HRESULT AvailableHatchIDs(platform::DispatchCall& call);
    platform::HRESULT GetHatchInfos(platform::DispatchCall& call);
    platform::HRESULT StringToDouble(platform::DispatchCall& call);
    platform::HRESULT DoubleToString(platform::DispatchCall& call);
    platform::HRESULT GetEditSpinFactor(platform::DispatchCall& call);
    platform::HRESULT GetSpinAutoRepeatFactor(platform::DispatchCall& call);
    platform::HRESULT GetSpinEditChangeValue(platform::DispatchCall& call);
    platform::HRESULT GetProjectDmoWriteParams(platform::DispatchCall& call);
    platform::HRESULT NewDmoWriteParams(platform::DispatchCall& call);
    platform::HRESULT ExportProjectAsDMO(platform::DispatchCall& call);
    platform::HRESULT ExportProjectAsO2C(platform::DispatchCall& call);
    platform::HRESULT ExportObjectAsDMO(platform::DispatchCall& call);
    platform::HRESULT ExportObjectAsO2C(platform::DispatchCall& call);
    platform::HRESULT ExportProjectAsMBA(platform::DispatchCall& call);
    platform::HRESULT PutGlobalLightIntensity(platform::DispatchCall& call);
    platform::HRESULT GetGlobalLightIntensity(platform::DispatchCall& call);
    platform::HRESULT ThePrintSettings(platform::DispatchCall& call);
    platform::HRESULT TheSavePictureSettings(platform::DispatchCall& call);
    platform::HRESULT InvalidateLightSettings(platform::DispatchCall& call);
    platform::HRESULT GetBackgroundSettings(platform::DispatchCall& call);
    platform::HRESULT GetCompas(platform::DispatchCall& call);
    platform::HRESULT SetCompas(platform::DispatchCall& call);
    platform::HRESULT GetPerson(platform::DispatchCall& call);
    platform::HRESULT IIBvSettings(platform::DispatchCall& call);

    // Progress bar, status line and user abort (CDomalProject.cpp).
    platform::HRESULT SetStatusText(platform::DispatchCall& call);
    platform::HRESULT StartProgressbar(platform::DispatchCall& call);
    platform::HRESULT StopProgressbar(platform::DispatchCall& call);
    platform::HRESULT SetProgressbarSubTitle(platform::DispatchCall& call);
    platform::HRESULT SetProgressbarValue(platform::DispatchCall& call);
    platform::HRESULT ShowWaitCursor(platform::DispatchCall& call);
    platform::HRESULT UserAbort(platform::DispatchCall& call);

    // Input modes, drag and drop, placing and 2D element classes (CDomalInput.cpp).
    static void AddInputMembers(std::vector<typelib::MemberHandler>& handlers);
    platform::HRESULT SetInputMode(platform::DispatchCall& call);
    platform::HRESULT DragTextureStart(platform::DispatchCall& call);
    platform::HRESULT DragTextureStart2(platform::DispatchCall& call);
    bool StartTextureDrag(const QString& fileName, int32_t dragFlags, float defaultZ);
    platform::HRESULT DragMove(platform::DispatchCall& call);
    platform::HRESULT DragRButtonPressed(platform::DispatchCall& call);
    platform::HRESULT DragEnd(platform::DispatchCall& call);
    platform::HRESULT StartDragFromDB(platform::DispatchCall& call);
    platform::HRESULT GetTypeIDFromDB(platform::DispatchCall& call);
    platform::HRESULT PlaceWithCursor(platform::DispatchCall& call);
    platform::HRESULT PickContext(platform::DispatchCall& call);
    platform::HRESULT IsAvailableSubMode(platform::DispatchCall& call);
    platform::HRESULT GetSubMode(platform::DispatchCall& call);
    platform::HRESULT SetSubMode(platform::DispatchCall& call);
    platform::HRESULT GetTypeOf2DGraphicElement(platform::DispatchCall& call);
    platform::HRESULT Graphics2DElementIsMine(platform::DispatchCall& call);
    // Story visibility, views, windows and keyboard (CDomalDisplay.cpp).
    static void AddDisplayMembers(std::vector<typelib::MemberHandler>& handlers);
    platform::HRESULT PutAllFloorsVisible(platform::DispatchCall& call);
    platform::HRESULT GetAllFloorsVisible(platform::DispatchCall& call);
    platform::HRESULT Redraw3DViews(platform::DispatchCall& call);
    platform::HRESULT UpdateWindowPos(platform::DispatchCall& call);
    platform::HRESULT SetParentWindow(platform::DispatchCall& call);
    platform::HRESULT ActiveView(platform::DispatchCall& call);
    platform::HRESULT AvailableExternalViews(platform::DispatchCall& call);
    platform::HRESULT ActiveExternalViews(platform::DispatchCall& call);
    platform::HRESULT SetExternalViews(platform::DispatchCall& call);
    platform::HRESULT GetExternalViewDockMode(platform::DispatchCall& call);
    platform::HRESULT SetExternalViewDockMode(platform::DispatchCall& call);
    platform::HRESULT VRDeviceAvailable(platform::DispatchCall& call);
    platform::HRESULT SpaceMouseAvailable(platform::DispatchCall& call);
    platform::HRESULT PredefinedViewing3DCount(platform::DispatchCall& call);
    platform::HRESULT GetPredefinedViewing3D(platform::DispatchCall& call);
    platform::HRESULT AddPredefinedViewing3D(platform::DispatchCall& call);
    platform::HRESULT DeletePredefinedViewing3D(platform::DispatchCall& call);
    platform::HRESULT RenamePredefinedViewing3D(platform::DispatchCall& call);
    platform::HRESULT ChangePredefinedViewing3D(platform::DispatchCall& call);
    platform::HRESULT DisableKeyboardShortcuts(platform::DispatchCall& call);
    platform::HRESULT DisableKeyboard(platform::DispatchCall& call);
    platform::HRESULT DisableKeyboardKeys(platform::DispatchCall& call);
    // Snap settings (CDomalSnap.cpp).
    static void AddSnapMembers(std::vector<typelib::MemberHandler>& handlers);
    platform::HRESULT GetConstructionModeSnapSettings(platform::DispatchCall& call);
    platform::HRESULT SetConstructionModeSnapSettings(platform::DispatchCall& call);
    platform::HRESULT GetDesignModeSnapSettings(platform::DispatchCall& call);
    platform::HRESULT SetDesignModeSnapSettings(platform::DispatchCall& call);
    // Undo steps (CDomalUndo.cpp).
    static void AddUndoMembers(std::vector<typelib::MemberHandler>& handlers);
    platform::HRESULT CreateUndoHandle(platform::DispatchCall& call);
    platform::HRESULT BeginUndoStep(platform::DispatchCall& call);
    platform::HRESULT CloseUndoStepMember(platform::DispatchCall& call);
    platform::HRESULT EnableUndo(platform::DispatchCall& call);
    platform::HRESULT IsUndoEnabled(platform::DispatchCall& call);
    // Selection and grouping (CDomalSelection.cpp).
    static void AddSelectionMembers(std::vector<typelib::MemberHandler>& handlers);
    platform::HRESULT GroupDesignObjects(platform::DispatchCall& call);
    platform::HRESULT SelectAll3DObjects(platform::DispatchCall& call);
    platform::HRESULT Clear3DObjectSelection(platform::DispatchCall& call);
    platform::HRESULT IsSelected(platform::DispatchCall& call);
    platform::HRESULT Select(platform::DispatchCall& call);
    platform::HRESULT Deselect(platform::DispatchCall& call);
    platform::HRESULT SelectedElements(platform::DispatchCall& call);
    platform::HRESULT SelectedElement(platform::DispatchCall& call);
    platform::HRESULT Set3DConstructiveElementTooltip(platform::DispatchCall& call);
    platform::HRESULT Set3DConstructiveElementTypeTooltip(platform::DispatchCall& call);

    void Start(int32_t clientWindow, const QString& helpFile, bool hidden, int32_t parentWindow);
    void End();
    // The status-line and progress flags as the client set them (0 withdraws).
    void SetStatusEvents(int16_t statusLine, int16_t progress);

    int32_t m_connection = -1;  // the client's connection; -1 until it starts
    void* m_macroModule = nullptr;
    platform::Ref<IDirectEventSink> m_directEvents;
    int32_t m_internalMode = 0;
    uint32_t m_clientProcessId = 0;
    QString m_clientPeer;
    std::array<uint32_t, kObjectTypeCount> m_notifyMasks{};
    bool m_endHost = false;  // set by EndDomal: the final release ends the host
    EventContext m_eventContext;
    int16_t m_statusLineEvents = 0;
    int16_t m_progressEvents = 0;
    platform::ConnectionPoint m_events;
    // Both made by the first read, kept until the project closes.
    platform::Ref<platform::DispatchObject> m_graphics2D;
    platform::Ref<CToolData> m_toolData;
    DefaultObjects m_defaults;
    bool m_toolRunning = false;  // a How tool of the client's buttons is active
    bool m_allFloorsVisible = false;  // the value last put; the host cannot be asked
    // The live print and picture-saving settings, made by the first call.
    platform::Ref<platform::DispatchObject> m_printSettings;
    platform::Ref<platform::DispatchObject> m_savePictureSettings;
};

} // namespace dmconn
