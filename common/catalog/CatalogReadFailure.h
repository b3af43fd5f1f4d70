#pragma once

class QString;

// Why a read of the tile database `path` failed, in Czech with the file's
// name, told by SQLite's result code (primary or extended): in use by
// another program, stopped after its time limit, a value longer than a
// catalogue holds, a damaged file. SQLite's own English words stay out.
QString CatalogReadFailure(const QString& path, int sqliteCode);

// The database is held by another program (a lock that could not be
// waited out).
QString CatalogInUseMessage(const QString& path);
