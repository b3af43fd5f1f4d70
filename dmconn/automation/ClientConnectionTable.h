#pragma once
// The library's records of started clients. Every client that starts its
// application object gets a ClientConnection; its index in the table is the
// client's connection index. Ended records stay in the table (the count never
// shrinks) and are reused by later starts. Host thread only.
#include "ViewEventSink.h"

#include <cstdint>

namespace dmconn {

class CDomal;

// Multi-user mode flags of a connection (0x1 is kept and passed on unread).
constexpr int32_t kMultiUserHostEnabled = 0x2;
constexpr int32_t kMultiUserShowHidden = 0x4;  // with 0x8 shows a hidden start's host window
constexpr int32_t kMultiUserFirstValue = 0x8;
constexpr int32_t kMultiUserCutWalls = 0x10;
constexpr int32_t kMultiUserInitial = 0x1f;

constexpr int kHelpFileSize = 260;  // with its NUL
constexpr int kViewSinkCount = 3;

using ClientIdleFunction = int32_t (*)(int32_t);
using ClientPreTranslateFunction = int32_t (*)(void*);

struct ClientConnection {
    CDomal* application;  // not a counted reference; null once ended
    int32_t startupMenuId;  // the macro menu entry that started the client, else 0
    int32_t autoLoaded;  // started for a project's macro data
    int32_t ended;
    int32_t startedHidden;
    int32_t undoMode2D;
    int32_t multiUserMode;
    char helpFile[kHelpFileSize];  // ANSI, cut to 259 characters
    ClientIdleFunction idleFunction;
    ClientPreTranslateFunction preTranslateFunction;
    platform::Ref<IViewEventSink> viewSinks[kViewSinkCount];  // an in-process client's
};

// A free (ended) record, else a new one; cleared, multi-user mode 0x1f.
int32_t AllocateConnection();
// The start of a client (see CDomal::StartMe2); never fails.
int32_t StartConnection(CDomal* application, const char* helpFile, int32_t clientWindow, bool show,
                        int32_t parentWindow);
// Ends a live record: the object forgets its connection, the record is free.
void EndConnection(int32_t index);
// Tells the client the program exits, then ends its connection.
void TerminateConnection(int32_t index);
// Terminates every record that has not ended and frees the table (clean-up).
void EndAllConnections();

int32_t ConnectionCount();
int32_t ConnectionCapacity();
// Null for an index outside the table or a free record.
CDomal* GetConnectionApp(int32_t index);
bool IsConnectionLive(int32_t index);
// The next index above index (-1 begins) whose record has not ended; -1 after the last.
int32_t NextConnection(int32_t index);
void ForEachConnection(void (*function)(int32_t index, intptr_t value), intptr_t value);

// Callers pass the index of a record in the table; the menu id and the 2D
// undo mode answer 0 for any other index.
const char* GetConnectionHelpFile(int32_t index);
int32_t GetConnectionStartupMenuID(int32_t index);
int32_t GetConnectionAutoLoaded(int32_t index);
int32_t GetConnectionMultiUserMode(int32_t index);
int32_t GetConnection2DUndoMode(int32_t index);
void SetConnection2DUndoMode(int32_t index, int32_t mode);
// Applies the mode to the host; the host's answer. Unless takeCutWalls, the
// cut-walls flag keeps its stored value.
int32_t SetConnectionMultiUserMode(int32_t index, int32_t flags, bool takeCutWalls);
int32_t SetConnectionCutWalls(int32_t index, bool on);
void SetConnectionLoopCallbacks(int32_t index, ClientIdleFunction idle, ClientPreTranslateFunction preTranslate);

// The record of an index in the table, else null (for the modal dialogs).
ClientConnection* ConnectionRecord(int32_t index);

} // namespace dmconn
