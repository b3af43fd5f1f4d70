#pragma once

class QString;

// What lies at a tile database path, told by the file's first bytes.
enum class DatabaseFileKind {
    Missing,    // nothing there
    NotAFile,   // a folder, named pipe, device or socket: never opened
    Unreadable, // the file cannot be read
    Access,     // a Microsoft Access (Jet or ACE) file: not a tile database here
    SQLite,     // an SQLite database, the form every tile database has
    Damaged,    // an SQLite database cut short: shorter than its header says
    CompanionNotAFile, // its journal, WAL or shared-memory file is not a file: SQLite would open it
    Other,      // anything else, an empty file included
};

// Reads the file's first 100 bytes and its size, from a regular file only. A file shorter than its
// header's page count is damaged only when no journal lies beside it (an
// interrupted write that the journal's roll-back mends is not damage).
// SQLite opens the files beside the database (its "-journal", "-wal" and
// "-shm") itself, blocking and links followed: anything but a regular file
// in one of those places refuses the database before SQLite is called.
DatabaseFileKind InspectDatabaseFile(const QString& path);

// A message in Czech that names the file and says why it cannot be opened
// as a tile database; empty for an SQLite file.
QString DatabaseFileProblem(DatabaseFileKind kind, const QString& path);

// How long a statement waits for a lock that another connection holds
// (SQLite's busy timeout) before it gives up.
inline constexpr int kLockWaitMilliseconds = 5000;

// Whether an SQLite result code (primary or extended) says that another
// connection holds the lock that the statement needed.
bool IsLockedElsewhere(int sqliteCode);

// Whether the journal beside the database is hot by SQLite's rule: it has
// content and a header that is not zeroed. SQLite zeroes the header of a
// journal it keeps after a commit (exclusive locking mode, persistent
// journals), so such a leftover is not hot: the write it kept was finished.
// The rule's last part, that no other connection is writing the database,
// only SQLite can tell: RollBackJournal asks it.
bool HasHotJournal(const QString& path);

enum class JournalRollBack {
    RolledBack,
    // Another connection holds the database's lock: the journal is that
    // connection's write in progress, or the roll-back must wait for it.
    InUse,
    // The file or its folder cannot be written; the reason is in `error`.
    Failed,
};

// Rolls an interrupted write back by opening the database read-write and
// taking its write lock (SQLite rolls a hot journal back on the way; a
// write in progress elsewhere holds the lock and keeps its journal), waiting
// at most waitMilliseconds for it. The reason, in Czech for a failure, is
// left in `error`.
JournalRollBack RollBackJournal(const QString& path, QString& error, int waitMilliseconds = kLockWaitMilliseconds);

// Copies the SQLite database `source` (open or not, in this process or
// another) to `target` with SQLite's online backup, never a raw copy of a
// file that may be changing. The copy is made under a temporary name in the
// target's folder and renamed over `target` only when complete, so an
// existing target is replaced whole or left as it was. A missing or foreign
// source is refused. On failure returns false with the reason in `error`.
bool CopyDatabaseFile(const QString& source, const QString& target, QString& error);
