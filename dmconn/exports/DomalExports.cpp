/*
 * Forms the library's C entry points: thin functions that hand the host's arguments to the C++
 * functions behind them, with hardly any logic of their own. The host first registers its
 * environment and tables, then makes the environment call that starts the automation server, and
 * from then on reports events, menu and dialog messages, saves and loads. Saves and loads come as
 * a start, calls per building and a stop. The finishing call undoes the registration, and the
 * clean-up at process detach returns at once if that has happened already.
 */
#include "DomalExports.h"

#include "AutomationServer.h"
#include "ConstructiveElementMoves.h"
#include "DesktopCallbacks.h"
#include "DomalLibrary.h"
#include "HostNotifications.h"
#include "HtmlViewFunctions.h"
#include "OneClickRequest.h"
#include "LibraryHelp.h"
#include "MacroRegistry.h"
#include "ModalDialogs.h"

using namespace dmconn;

extern "C" {

// Gives 0 and registers nothing for a null environment, a reserved word that is not 0, or while an
// earlier registration still holds its model callback table. Otherwise the result is 1.
int32_t dqLinkRegisterCallbacks(const HostEnvironment* environment, const HostFunction* t0, const HostFunction* t1,
                                const HostFunction* t2, const HostFunction* t3, const HostFunction* t4,
                                const HostFunction* t5, const HostFunction* t6, const HostFunction* t7,
                                const HostFunction* t8, const HostFunction* t9, const HostFunction* t10,
                                const HostFunction* t11, const HostFunction* t12, const HostFunction* t13,
                                const HostFunction* t14, const HostFunction* t15, const HostFunction* t16,
                                const HostFunction* t17, const HostFunction* t18, const HostFunction* t19,
                                const HostFunction* t20, const HostFunction* t21)
{
    // The position in this list is what ties a table to its index. The 22 pointers share one type,
    // so two of them swapped would still compile and send calls into the wrong table.
    const HostCallbackTables tables{{t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14, t15, t16, t17,
                                     t18, t19, t20, t21}};
    return DomalLibrary::RegisterCallbacks(environment, tables);
}

// Comes after the registration, because the 2D proxy is loaded from the program folder kept there;
// without a kept folder that step is skipped. A null record here leaves the window environment as
// it was, but the server still starts.
void dqLinkSetDomalEnvironment(const HostWindowEnvironment* environment)
{
    DomalLibrary::SetDomalEnvironment(environment);
}

void dqLinkRegisterDesktopCallbacks(const HostFunction* table) { RegisterDesktopCallbacks(table); }

// Marks the clean-up as done, so a second call, or the one at process detach, changes nothing
// until a new registration clears the mark.
void dqLinkFinish() { DomalLibrary::Cleanup(); }

void _coWinHelp(int32_t, const char* helpFile, uint32_t command, uintptr_t data)
{
    ShowLibraryHelp(helpFile, command, data);
}

void dqLinkDomalWmActivate(int32_t state, int32_t minimized) { DomalWmActivate(state, minimized); }

int32_t dqLinkCreateHtmlView(int32_t a, int32_t b, int32_t c, int32_t d) { return CreateHtmlView(a, b, c, d); }
void dqLinkHtmlNavigateTo(int32_t a, int32_t b) { HtmlNavigateTo(a, b); }
void dqLinkHtmlDestroy(int32_t a) { HtmlDestroy(a); }

void dqLinkWMCommand(int32_t code, int32_t id) { ExecuteMacroMenuCommand(code, id); }
int32_t dqLinkWMMenuSelect(int32_t id, int32_t flags, int32_t menu) { return SelectMacroMenuItem(id, flags, menu); }
int32_t dqLinkWMHelp(int32_t id) { return ShowMacroMenuHelp(id); }
// The menu loop needs no work here; the two functions exist because the host calls them by name.
void dqLinkWMEnterMenuLoop() {}
void dqLinkWMExitMenuLoop() {}

// One callback set serves the whole range of dialog ids. The set is passed by value, and the same
// type is what dqLinkRemoveDialogCallbacks takes to end the registration.
int32_t dqLinkAddDialogCallbacks(int32_t firstDialogId, int32_t lastDialogId, DialogCallbackSet set)
{
    return AddDialogCallbacks(firstDialogId, lastDialogId, set);
}
int32_t dqLinkRemoveDialogCallbacks(DialogCallbackSet set) { return RemoveDialogCallbacks(set); }
// The token given here comes back in the later dialog calls, which carry no dialog id of their
// own.
int32_t dqLinkLoadDialog(int32_t dialogId, int32_t token, int32_t objectHandle)
{
    return LoadDialog(dialogId, token, objectHandle);
}
int32_t dqLinkDlgActivateWnd(int32_t token, int32_t window, int32_t subObjectCount, int32_t activated)
{
    return DialogActivateWindow(token, window, subObjectCount, activated);
}
void dqLinkDlgAsStandard(int32_t token) { DialogAsStandard(token); }
void dqLinkDlgEnd(int32_t token, int32_t ok) { DialogEnd(token, ok); }
int32_t dqLinkDlgChangedSubObject(int32_t token, int32_t subObject) { return DialogChangedSubObject(token, subObject); }
int32_t dqLinkDlgHelp(int32_t token, int32_t window) { return DialogHelp(token, window); }
int32_t dqLinkGetDlgHelpID(int32_t token, int32_t window, int32_t* helpId) { return GetDialogHelpId(token, window, helpId); }

int32_t RegisterInProcMacro(InProcMacroStart start) { return RegisterInProcMacroStart(start); }

// The longer form passes a module and a value along with the start function; the shorter one has
// the start function alone. They take different function types, so they are not interchangeable.
int32_t RegisterInProcMacro2(void* module, InProcMacroStart2 start, int32_t value)
{
    return RegisterInProcMacroStart2(module, start, value);
}

// The 1 is constant and tells the host nothing about what BeginProjectSave did. The save and load
// entry points that return a value all work this way.
int32_t dqLinkSaveStart(const char* fileName, int32_t autoSave, int32_t buildings, int32_t reserved,
                        int32_t* chunkCount)
{
    BeginProjectSave(fileName, autoSave, buildings, reserved, chunkCount);
    return 1;
}

int32_t dqLinkSaveBuilding(int32_t building, int32_t number, HostWriteChunk writeChunk)
{
    SaveProjectBuilding(building, number, writeChunk);
    return 1;
}

void dqLinkSaveStop() { EndProjectSave(); }

// Unlike the save, which is handed a pointer for the chunk count, the load gets the count by value
// together with the chunk ids.
int32_t dqLinkLoadStart(const char* fileName, int32_t onlySomeBuildings, int32_t buildings, int32_t reserved,
                        int32_t chunkCount, const uint32_t* chunkIds)
{
    BeginProjectLoad(fileName, onlySomeBuildings, buildings, reserved, chunkCount, chunkIds);
    return 1;
}

int32_t dqLinkLoadBuilding(int32_t building, int32_t number, HostReadChunkLength readLength,
                           HostReadChunkData readData)
{
    LoadProjectBuilding(building, number, readLength, readData);
    return 1;
}

void dqLinkLoadStop(int32_t success) { EndProjectLoad(success); }

int32_t dqLinkGetProgID(char* buffer, int32_t size)
{
    CopyProgId(buffer, size);
    return 1;
}

void dqLinkNotifyNewProject(const void* projectSettings) { NotifyNewProject(projectSettings); }
void dqLinkNotifyProjectSettingsChanged(const void* projectSettings) { NotifyProjectSettingsChanged(projectSettings); }
void dqLinkNotifyCloseProject() { NotifyCloseProject(); }
// No client event belongs to this notification, so it ends here.
void dqLinkNotifyWallClippingsChange() {}
void dqLinkNotifyInputModeChanged(int32_t mode) { NotifyInputModeChanged(mode); }
void dqLinkNotifyModeChanged(int32_t mainMode, int32_t subMode) { NotifyModeChanged(mainMode, subMode); }
void dqLinkNotifyUndoRedoDone(int32_t wasUndo) { NotifyUndoRedoDone(wasUndo); }
void dqLinkGotOneClick(const float* point, int32_t valid) { GotOneClick(point, valid); }
void dqLinkExtViewsVisibilityChanged(int32_t visibility) { NotifyExternalViewsVisibility(visibility); }
int32_t dqLinkDesignObjNotificationInserted(int32_t object, int32_t wallSegment, int32_t snapObject, float* position)
{
    return NotifyObject3DInserted(object, wallSegment, snapObject, position);
}
int32_t dqLinkOnIdle(int32_t value) { return OnIdle(value); }
int32_t dqLinkPreTranslateMessage(void* message) { return PreTranslateMessage(message); }
void dqLinkNotifyHandleChanged(int32_t handle, uint32_t flags) { NotifyHandleChanged(handle, flags); }
void dqLinkBMHandleWillBeDestoyed(int32_t handle, int32_t value) { HandleWillBeDestroyed(handle, value); }
void dqLinkFTWLMoved(int32_t element, int32_t typeCode, const MovingElementRecord* record)
{
    NotifyConstructiveElementMoves(element, typeCode, record);
}

int32_t DllRegisterServer() { return RegisterServerFiles(); }

int32_t DllUnregisterServer() { return UnregisterServerFiles(); }

// Process detach: the clean-up runs here too unless dqLinkFinish ran it.
__attribute__((destructor)) static void LibraryDetach() { DomalLibrary::Cleanup(); }
}
