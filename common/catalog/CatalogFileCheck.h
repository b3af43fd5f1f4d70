#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct sqlite3;

// A table that a program reads from a catalogue file, with the columns it
// reads.
struct ExpectedCatalogTable {
    QString name;
    QStringList columns;
    // A table that older files may lack (the password table).
    bool optional = false;
};

struct CatalogFileProblem {
    // SQLite's result code when a read of the check failed, 0 when the
    // check itself refused the file.
    int sqliteCode = 0;
    // Czech, naming the file.
    QString message;
};

// Checks a catalogue file that came from anywhere before anything else reads
// it, with reads only (the file is never changed):
// - it holds no trigger and no view: the catalogues' own schemas have none,
//   so every one is foreign, and a foreign trigger would run with the
//   programs' writes and a view would stand in for a table;
// - every expected table is an ordinary table (not a view or a virtual
//   table) with every expected column, none of its columns computed
//   (generated) rather than stored;
// - SQLite's quick check finds its pages and records sound.
// Nothing when the file passes. Run it inside the open's read transaction,
// on a connection under CatalogConnectionGuard.
std::optional<CatalogFileProblem> CheckCatalogFile(sqlite3* connection, const QString& path,
                                                   const std::vector<ExpectedCatalogTable>& tables);

// Checks a tile catalogue as CheckCatalogFile does, with the template
// database as the truth in place of a list of tables: every table and index
// of the file is one of the template's with the template's definition
// (columns, types, constraints and their conflict clauses, collations,
// keys, WITHOUT ROWID; spacing, comments, quoting, case and the order of the
// columns aside), the template's all are there (the password table may be
// missing), and every stored value is of its column's type and keeps the
// column's CHECK constraints, on a read-only connection as on one that
// writes. Refusals name what differs.
std::optional<CatalogFileProblem> CheckTileCatalogFile(sqlite3* connection, const QString& path);
