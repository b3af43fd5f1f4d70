#pragma once

#include <QString>

class QSqlError;

// Why the catalogue's database refused, in Czech, by SQLite's result code
// (its primary code: an extended code says the same in more detail). The
// database's own texts are English and name its internals ("CHECK
// constraint failed: length(Title1) <= 255"); no program shows them.
QString SqliteErrorText(int resultCode);
// The same for an error of a connection or a query; an error without a
// result code (the driver's own) as a failed database operation.
QString SqliteErrorText(const QSqlError& error);
