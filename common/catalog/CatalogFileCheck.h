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

// The tables of this system's catalogues with all their columns, the
// password table optional.
const std::vector<ExpectedCatalogTable>& ExpectedTileCatalogTables();
