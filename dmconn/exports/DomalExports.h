/*
 * Declares the library's whole C interface, which the host and installation tools reach by
 * function name. C linkage keeps the names unmangled, and the visibility attribute keeps them
 * exported even when the library is built with hidden symbols. Names, parameter order and integer
 * widths are therefore a binary contract: a change here breaks a host that was built against the
 * old form, without an error from the compiler. Registration comes first, then the environment
 * call, then the notifications and messages, and dqLinkFinish last.
 */
#pragma once
// The functions the host and installation tools call by name.
#include "Blob2DRecords.h"
#include "DialogPages.h"
#include "HostCallbackTables.h"
#include "HostEnvironment.h"
#include "InProcMacros.h"
#include "InteractionRecords.h"
#include "MacroChunks.h"

#include <cstdint>

extern "C" {

// The environment record, then the 22 tables in the order of HostTable.
__attribute__((visibility("default"))) int32_t dqLinkRegisterCallbacks(
    const dmconn::HostEnvironment* environment, const dmconn::HostFunction* t0, const dmconn::HostFunction* t1,
    const dmconn::HostFunction* t2, const dmconn::HostFunction* t3, const dmconn::HostFunction* t4,
    const dmconn::HostFunction* t5, const dmconn::HostFunction* t6, const dmconn::HostFunction* t7,
    const dmconn::HostFunction* t8, const dmconn::HostFunction* t9, const dmconn::HostFunction* t10,
    const dmconn::HostFunction* t11, const dmconn::HostFunction* t12, const dmconn::HostFunction* t13,
    const dmconn::HostFunction* t14, const dmconn::HostFunction* t15, const dmconn::HostFunction* t16,
    const dmconn::HostFunction* t17, const dmconn::HostFunction* t18, const dmconn::HostFunction* t19,
    const dmconn::HostFunction* t20, const dmconn::HostFunction* t21);
// Starts the automation server, loads the 2D proxy and a host module and reads the macro registry.
// Call it after dqLinkRegisterCallbacks, whose environment record supplies the program folder.
__attribute__((visibility("default"))) void dqLinkSetDomalEnvironment(const dmconn::HostWindowEnvironment* environment);
// The host's window functions (DesktopCallbacks.h); without them the
// library sees no windows of the host.
__attribute__((visibility("default"))) void dqLinkRegisterDesktopCallbacks(const dmconn::HostFunction* table);
// Ends the client connections while the server still runs, frees what the library holds and drops
// the host's tables. Because the tables are gone, dqLinkRegisterCallbacks accepts a new
// registration afterwards.
__attribute__((visibility("default"))) void dqLinkFinish();
// The window is not used: help has no owner window.
__attribute__((visibility("default"))) void _coWinHelp(int32_t window, const char* helpFile, uint32_t command,
                                                       uintptr_t data);
// The host main window got WM_ACTIVATE.
__attribute__((visibility("default"))) void dqLinkDomalWmActivate(int32_t state, int32_t minimized);
// HTML views of a host module (0 while none registered its functions).
__attribute__((visibility("default"))) int32_t dqLinkCreateHtmlView(int32_t a, int32_t b, int32_t c, int32_t d);
__attribute__((visibility("default"))) void dqLinkHtmlNavigateTo(int32_t a, int32_t b);
// Takes a single number, which is passed on unchanged like the arguments of the other two view
// functions.
__attribute__((visibility("default"))) void dqLinkHtmlDestroy(int32_t a);
// The host's notifications; project settings records carry the plan scale.
__attribute__((visibility("default"))) void dqLinkNotifyNewProject(const void* projectSettings);
// The plan scale is taken from the record before the clients hear of the change. A null record
// counts as scale 0.
__attribute__((visibility("default"))) void dqLinkNotifyProjectSettingsChanged(const void* projectSettings);
// Each live client gets the closing event first and then loses its project objects; the library's
// 2D elements go last.
__attribute__((visibility("default"))) void dqLinkNotifyCloseProject();
// Accepted without effect.
__attribute__((visibility("default"))) void dqLinkNotifyWallClippingsChange();
// The mode reaches the clients as the host's own number, without translation.
__attribute__((visibility("default"))) void dqLinkNotifyInputModeChanged(int32_t mode);
// Both modes travel in one event, the main mode first.
__attribute__((visibility("default"))) void dqLinkNotifyModeChanged(int32_t mainMode, int32_t subMode);
// Any value but 0 means an undo, and 0 a redo; the clients get it as a Boolean.
__attribute__((visibility("default"))) void dqLinkNotifyUndoRedoDone(int32_t wasUndo);
// point is (x, y).
__attribute__((visibility("default"))) void dqLinkGotOneClick(const float* point, int32_t valid);
// The clients get the number as it is, not reduced to a Boolean.
__attribute__((visibility("default"))) void dqLinkExtViewsVisibilityChanged(int32_t visibility);
// position is a 4 x 4 float matrix; 1 when a client changed it.
__attribute__((visibility("default"))) int32_t dqLinkDesignObjNotificationInserted(int32_t object, int32_t wallSegment,
                                                                                  int32_t snapObject, float* position);
// The result combines the answers of the clients' idle functions bit by bit: answers of 1, 0 and 4
// give 5. The call is also where macro libraries due for unloading are let go while the host runs.
__attribute__((visibility("default"))) int32_t dqLinkOnIdle(int32_t value);
// Clients are asked in connection order. The first one whose function answers other than 0 makes
// the result 1, and the clients after it do not see the message.
__attribute__((visibility("default"))) int32_t dqLinkPreTranslateMessage(void* message);
// One call can carry two kinds of change. Flags of 0x00010002 report the type change 0x00010000 to
// the clients watching types and the object change 0x0002 to those subscribed to the handle. With
// handle 0 the object part is dropped.
__attribute__((visibility("default"))) void dqLinkNotifyHandleChanged(int32_t handle, uint32_t flags);
// The spelling is part of the contract, since the host looks the function up by this name. The
// handles 0 and -1 are ignored.
__attribute__((visibility("default"))) void dqLinkBMHandleWillBeDestoyed(int32_t handle, int32_t value);
// A door, window or other element moving inside a wall; record may be null.
__attribute__((visibility("default"))) void dqLinkFTWLMoved(int32_t element, int32_t typeCode,
                                                          const dmconn::MovingElementRecord* record);
// The host's menu messages for the macro menu entries.
__attribute__((visibility("default"))) void dqLinkWMCommand(int32_t code, int32_t id);
// The result comes from the macro menus, as it does for dqLinkWMHelp; dqLinkWMCommand reports
// nothing back.
__attribute__((visibility("default"))) int32_t dqLinkWMMenuSelect(int32_t id, int32_t flags, int32_t menu);
__attribute__((visibility("default"))) int32_t dqLinkWMHelp(int32_t id);
// Has no effect, like its counterpart for the end of the loop.
__attribute__((visibility("default"))) void dqLinkWMEnterMenuLoop();
__attribute__((visibility("default"))) void dqLinkWMExitMenuLoop();
// The host's project saves and loads with the macros' chunks.
__attribute__((visibility("default"))) int32_t dqLinkSaveStart(const char* fileName, int32_t autoSave,
                                                              int32_t buildings, int32_t reserved,
                                                              int32_t* chunkCount);
// Belongs between dqLinkSaveStart and dqLinkSaveStop. The write function is given with each
// building, so it need not be the same one throughout.
__attribute__((visibility("default"))) int32_t dqLinkSaveBuilding(int32_t building, int32_t number,
                                                                 dmconn::HostWriteChunk writeChunk);
__attribute__((visibility("default"))) void dqLinkSaveStop();
// Opens a load; the building calls and dqLinkLoadStop follow. The result is 1 in every case.
__attribute__((visibility("default"))) int32_t dqLinkLoadStart(const char* fileName, int32_t onlySomeBuildings,
                                                              int32_t buildings, int32_t reserved,
                                                              int32_t chunkCount, const uint32_t* chunkIds);
// Takes two host functions, one for a chunk's length and one for its data, where the save needs a
// single one.
__attribute__((visibility("default"))) int32_t dqLinkLoadBuilding(int32_t building, int32_t number,
                                                                 dmconn::HostReadChunkLength readLength,
                                                                 dmconn::HostReadChunkData readData);
// Ends the load and passes on whether the host considers it a success, which dqLinkSaveStop has no
// argument for.
__attribute__((visibility("default"))) void dqLinkLoadStop(int32_t success);
// The size goes along with the buffer to the copying function. The result is 1 whatever was
// copied.
__attribute__((visibility("default"))) int32_t dqLinkGetProgID(char* buffer, int32_t size);
// Called by in-process macro libraries while they are loaded.
__attribute__((visibility("default"))) int32_t RegisterInProcMacro(dmconn::InProcMacroStart start);
// Differs from RegisterInProcMacro in the type of its start function and in the module and value
// that go with it.
__attribute__((visibility("default"))) int32_t RegisterInProcMacro2(void* module, dmconn::InProcMacroStart2 start,
                                                                    int32_t value);
__attribute__((visibility("default"))) int32_t DllRegisterServer();
__attribute__((visibility("default"))) int32_t DllUnregisterServer();
// Pages of the host's dialogs.
__attribute__((visibility("default"))) int32_t dqLinkAddDialogCallbacks(int32_t firstDialogId, int32_t lastDialogId,
                                                                        dmconn::DialogCallbackSet set);
// Identifies the registration by the callback set alone; the dialog id range is not asked for.
__attribute__((visibility("default"))) int32_t dqLinkRemoveDialogCallbacks(dmconn::DialogCallbackSet set);
// Introduces the token that the dialog functions below use to say which dialog they mean.
__attribute__((visibility("default"))) int32_t dqLinkLoadDialog(int32_t dialogId, int32_t token, int32_t objectHandle);
__attribute__((visibility("default"))) int32_t dqLinkDlgActivateWnd(int32_t token, int32_t window,
                                                                    int32_t subObjectCount, int32_t activated);
__attribute__((visibility("default"))) void dqLinkDlgAsStandard(int32_t token);
// Carries how the dialog ended, whereas dqLinkDlgAsStandard carries the token alone.
__attribute__((visibility("default"))) void dqLinkDlgEnd(int32_t token, int32_t ok);
__attribute__((visibility("default"))) int32_t dqLinkDlgChangedSubObject(int32_t token, int32_t subObject);
__attribute__((visibility("default"))) int32_t dqLinkDlgHelp(int32_t token, int32_t window);
__attribute__((visibility("default"))) int32_t dqLinkGetDlgHelpID(int32_t token, int32_t window, int32_t* helpId);


// The host's 2D replacement blobs (Blob2DExports.cpp).
__attribute__((visibility("default"))) int32_t dqLinkConvert2DBlobToPols(const void* blob, const void* blobInfo,
                                                                         int32_t* totalPoints, int32_t* polygonCount,
                                                                         dmconn::BlobPoint** points, uint16_t** counts);
// Takes the addresses of the same two array pointers that dqLinkConvert2DBlobToPols takes, not the
// arrays themselves.
__attribute__((visibility("default"))) int32_t dqLinkFree2DPols(dmconn::BlobPoint** points, uint16_t** counts);
__attribute__((visibility("default"))) int32_t dqLinkGet2DBlobVersion(void* a, void* b);
// The extended functions take untyped pointers, so the compiler cannot notice arguments in the
// wrong order.
__attribute__((visibility("default"))) int32_t dqLinkConvert2DBlobToPolsEx(void* a, void* b, void* c, void* d);
__attribute__((visibility("default"))) int32_t dqLinkConvert2DBlobToPolsEx2(void* a, void* b, void* c, void* d);
__attribute__((visibility("default"))) int32_t dqLinkFree2DPolsEx(void* a, void** b);
__attribute__((visibility("default"))) int32_t dqLinkFree2DPolsEx2(void* a, void** b);
}
