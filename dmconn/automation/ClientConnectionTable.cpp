/*
 * Keeps one record per client connection in a table whose positions are the connection numbers
 * used by the rest of the library. StartConnection takes a free record, fills it and tells the
 * host; EndConnection undoes everything tied to the number and only then frees the record for
 * reuse. TerminateConnection first lets the client hear of the exit. Calls to the host or a client
 * can come back into this code and move the table, so record pointers must be fetched again by
 * index afterwards.
 */
#include "ClientConnectionTable.h"

#include "CObject3D.h"

#include "MacroRegistry.h"

#include "CDomal.h"
#include "ConnectionEndObservers.h"
#include "ConnectionViewSinks.h"
#include "Graphics2DElements.h"
#include "PublishedInterfaces.h"
#include "LibraryEnvironment.h"
#include "HostCallbackTables.h"
#include "HostDesktop.h"
#include "LibraryMessages.h"
#include "MacroLibraryUnloads.h"
#include "MacroStartWait.h"
#include "UndoStepDepth.h"

#include "Ref.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace dmconn {

namespace {

constexpr int32_t kTableGrowth = 10;
constexpr int kFirstClientSlot = 0;  // HostModelCallbacks: the first client has connected
constexpr int kShowHostSlot = 0;  // HostWindowCallbacks
constexpr int kParentWindowSlot = 7;  // HostWindowCallbacks
constexpr int kMultiUserSlot = 1;  // HostUtilityCallbacks

// A record keeps its position until EndAllConnections empties the table, so numbers stay stable
// while pointers into the vector do not.
std::vector<ClientConnection> g_connections;

// The model table stands for all of them: its presence is the condition for calls through the
// window and utility tables too.
bool HostRegistered() { return CurrentHostTables().tables[HostModelCallbacks] != nullptr; }

bool InTable(int32_t index) { return index >= 0 && index < int32_t(g_connections.size()); }

void ShowHostWindow()
{
    if (HostRegistered())
        CallHostSlot<void>(HostWindowCallbacks, kShowHostSlot);
}

} // namespace

// Ended records are answered as well; callers that need a live one must check. The pointer holds
// only until the table grows.
ClientConnection* ConnectionRecord(int32_t index) { return InTable(index) ? &g_connections[size_t(index)] : nullptr; }

int32_t AllocateConnection()
{
    // The lowest ended record is taken first, so with 0 live, 1 ended and 2 live the new
    // connection is number 1.
    auto free = std::find_if(g_connections.begin(), g_connections.end(),
                             [](const ClientConnection& record) { return record.ended != 0; });
    if (free == g_connections.end()) {
        // An empty table makes room for 10 records, and the next growth adds 10 to the capacity
        // reached.
        if (g_connections.size() == g_connections.capacity())
            g_connections.reserve(g_connections.capacity() + kTableGrowth);
        free = g_connections.insert(g_connections.end(), ClientConnection{});
    }
    *free = ClientConnection{};
    // This mode does not start from the cleared record's value, unlike the other fields.
    free->multiUserMode = kMultiUserInitial;
    return int32_t(free - g_connections.begin());
}

int32_t StartConnection(CDomal* application, const char* helpFile, int32_t clientWindow, bool show,
                        int32_t parentWindow)
{
    const int32_t index = AllocateConnection();
    ClientConnection& record = g_connections[size_t(index)];
    // A longer path is cut; the last byte keeps the zero of the fresh record and ends the text.
    std::strncpy(record.helpFile, helpFile ? helpFile : "", kHelpFileSize - 1);
    record.application = application;
    TraceLine(QStringLiteral("Start() from connection #%1").arg(index));
    // This looks at the number of records, not of live clients: a lone ended record taken again
    // also leads to the call.
    if (g_connections.size() == 1 && HostRegistered())
        CallHostSlot<void>(HostModelCallbacks, kFirstClientSlot);
    const uint32_t processId = application ? application->ClientProcessId() : 0;
    TakeStartedMacroInfo(processId, &record.startupMenuId, &record.autoLoaded);
    PostClientStarted(processId);
    if (parentWindow != 0 && HostRegistered())
        CallHostSlot<void>(HostWindowCallbacks, kParentWindowSlot, parentWindow);
    // A hidden start is remembered so that SetConnectionMultiUserMode can show the host later.
    if (show)
        ShowHostWindow();
    else
        g_connections[size_t(index)].startedHidden = 1;
    return index;
}

// Does nothing for an unknown number or one already ended, so nested and repeated calls do no
// harm.
void EndConnection(int32_t index)
{
    ClientConnection* record = ConnectionRecord(index);
    if (!record || !record->application || record->ended)
        return;
    RemovePublishedInterfacesOf(index);
    // A released interface may have called back and ended the record.
    record = ConnectionRecord(index);
    if (!record->application || record->ended)
        return;
    // Clearing the pointer first makes a nested end return early and GetConnectionApp answer null.
    // ended stays 0 during the cleanup, so a start in between cannot take this number while things
    // are still being removed under it.
    CDomal* application = std::exchange(record->application, nullptr);
    void* macroModule = application->TakeMacroModule();
    // No reference is held here: the object may be in its final release.
    application->ResetConnection();
    NotifyConnectionEnded(index);
    CurrentGraphics2DElements().RemoveOfOwner(index);
    CObject3D::ConnectionEnded(index);
    ReleaseConnectionViewEventSinks(index);
    DropUndoStepsOf(index);
    // The steps above may have moved the table, so the earlier pointer is not used again.
    record = ConnectionRecord(index);
    record->ended = 1;
    TraceLine(QStringLiteral("Terminated connection #%1").arg(index));
    ScheduleMacroLibraryUnload(macroModule);
}

void TerminateConnection(int32_t index)
{
    CDomal* application = GetConnectionApp(index);
    if (!application)
        return;
    // The client may let go of its object while it hears of the exit.
    const platform::Ref<CDomal> hold(application);
    if (application->ConnectionIndex() != -1)
        application->FireProgramExit();
    // If the client already ended the connection while hearing of the exit, this returns at once.
    EndConnection(index);
}

void EndAllConnections()
{
    // A client may start anew while it hears of the exit, even in a lower
    // record; the search begins afresh after each end.
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(-1)) {
        TerminateConnection(index);
        // TerminateConnection returns early for a record without an application; without this mark
        // the search would find that record forever.
        ConnectionRecord(index)->ended = 1;
    }
    g_connections = {};
}

int32_t ConnectionCount() { return int32_t(g_connections.size()); }
int32_t ConnectionCapacity() { return int32_t(g_connections.capacity()); }

// Null also while EndConnection is still cleaning up, although NextConnection goes on finding the
// record until ended is set.
CDomal* GetConnectionApp(int32_t index)
{
    const ClientConnection* record = ConnectionRecord(index);
    return record && !record->ended ? record->application : nullptr;
}

bool IsConnectionLive(int32_t index) { return GetConnectionApp(index) != nullptr; }

// Pass -1 to begin; the answer -1 means that no further record is in use.
int32_t NextConnection(int32_t index)
{
    for (int32_t next = std::max(index + 1, 0); next < ConnectionCount(); ++next) {
        if (!g_connections[size_t(next)].ended)
            return next;
    }
    return -1;
}

void ForEachConnection(void (*function)(int32_t index, intptr_t value), intptr_t value)
{
    // The next record is looked up after the function returns, so it may end connections, and ones
    // started at higher numbers are visited too.
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index))
        function(index, value);
}

// The text lies inside the record, so a caller must not keep the pointer across a start. An ended
// record still answers its old text until it is reused.
const char* GetConnectionHelpFile(int32_t index)
{
    const ClientConnection* record = ConnectionRecord(index);
    return record ? record->helpFile : "";
}

int32_t GetConnectionStartupMenuID(int32_t index)
{
    const ClientConnection* record = ConnectionRecord(index);
    return record ? record->startupMenuId : 0;
}

int32_t GetConnectionAutoLoaded(int32_t index)
{
    const ClientConnection* record = ConnectionRecord(index);
    return record ? record->autoLoaded : 0;
}

int32_t GetConnectionMultiUserMode(int32_t index)
{
    const ClientConnection* record = ConnectionRecord(index);
    return record ? record->multiUserMode : 0;
}

int32_t GetConnection2DUndoMode(int32_t index)
{
    const ClientConnection* record = ConnectionRecord(index);
    return record ? record->undoMode2D : 0;
}

void SetConnection2DUndoMode(int32_t index, int32_t mode)
{
    if (ClientConnection* record = ConnectionRecord(index))
        record->undoMode2D = mode;
}

int32_t SetConnectionMultiUserMode(int32_t index, int32_t flags, bool takeCutWalls)
{
    ClientConnection* record = ConnectionRecord(index);
    if (!record || !HostRegistered())
        return 0;
    // The caller's cut walls bit is replaced by the recorded one: if it is set in the record and
    // missing in flags, it stays set.
    if (!takeCutWalls)
        flags = (flags & ~kMultiUserCutWalls) | (record->multiUserMode & kMultiUserCutWalls);
    const int32_t result = CallHostSlot<int32_t>(HostUtilityCallbacks, kMultiUserSlot,
                                                 int32_t((flags & kMultiUserFirstValue) != 0),
                                                 int32_t((flags & kMultiUserCutWalls) != 0));
    // The host may call the library back and a start may grow the table.
    record = ConnectionRecord(index);
    if (!record)
        return result;
    record->multiUserMode = flags;
    CurrentHostDesktop().EnableWindow(LibraryEnvironment::WindowEnvironment().mainWindow,
                                      (flags & kMultiUserHostEnabled) != 0);
    constexpr int32_t kShow = kMultiUserFirstValue | kMultiUserShowHidden;
    // Both bits are needed; one alone leaves a hidden host hidden.
    if (record->startedHidden && (flags & kShow) == kShow)
        ShowHostWindow();
    return result;
}

int32_t SetConnectionCutWalls(int32_t index, bool on)
{
    const int32_t mode = GetConnectionMultiUserMode(index);
    // Only the cut walls bit changes; true is needed because otherwise the recorded bit would
    // overwrite the new one.
    return SetConnectionMultiUserMode(index, on ? mode | kMultiUserCutWalls : mode & ~kMultiUserCutWalls, true);
}

void SetConnectionLoopCallbacks(int32_t index, ClientIdleFunction idle, ClientPreTranslateFunction preTranslate)
{
    ClientConnection* record = ConnectionRecord(index);
    if (!record || record->ended)
        return;
    record->idleFunction = idle;
    record->preTranslateFunction = preTranslate;
}

} // namespace dmconn
