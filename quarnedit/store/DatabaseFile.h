#pragma once

class QString;

// What lies at a tile database path, told by the file's first bytes.
enum class DatabaseFileKind {
    Missing,    // no file there (or not a regular file)
    Unreadable, // the file cannot be read
    Access,     // a Microsoft Access (Jet or ACE) file: not a tile database here
    SQLite,     // an SQLite database, the form every tile database has
    Other,      // anything else, an empty file included
};

DatabaseFileKind InspectDatabaseFile(const QString& path);

// A message that names the file and says why it cannot be opened as a tile
// database; empty for an SQLite file.
QString DatabaseFileProblem(DatabaseFileKind kind, const QString& path);

// Copies the SQLite database `source` (open or not, in this process or
// another) to `target` with SQLite's online backup, never a raw copy of a
// file that may be changing. The copy is made under a temporary name in the
// target's folder and renamed over `target` only when complete, so an
// existing target is replaced whole or left as it was. A missing or foreign
// source is refused. On failure returns false with the reason in `error`.
bool CopyDatabaseFile(const QString& source, const QString& target, QString& error);
