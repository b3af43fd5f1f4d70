#pragma once

class QString;

// Why a read of the tile database `path` failed, in Czech with the file's
// name, told by SQLite's result code (primary or extended): in use by
// another program, stopped after its time limit, a value longer than a
// catalogue holds, a damaged file. SQLite's own English words stay out.
QString CatalogReadFailure(const QString& path, int sqliteCode);

// A read of `path` that the user stopped (Storno) or the program's own stop
// flag ended: nothing is said of the file, which may be opened again.
QString CatalogReadStopped(const QString& path);

// A refusal of the file at its open, with what the open did to it: nothing,
// or it finished an interrupted write that a journal beside the file held
// (rolled it back): then the file's bytes did change, and the message says
// so instead of saying that they did not.
QString RefusedAtOpen(const QString& reason, bool journalRolledBack);

// The database is held by another program (a lock that could not be
// waited out).
QString CatalogInUseMessage(const QString& path);
