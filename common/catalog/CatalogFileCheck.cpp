#include "CatalogFileCheck.h"

#include "CatalogReadFailure.h"
#include "CatalogSchema.h"
#include "SqliteStatement.h"

#include <QDir>

namespace {

using Problem = std::optional<CatalogFileProblem>;

QString Text(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

Problem Refusal(const QString& message)
{
    return CatalogFileProblem{0, message};
}

Problem ReadFailed(sqlite3* connection, const QString& path, int code)
{
    return CatalogFileProblem{code ? sqlite3_extended_errcode(connection) : code, CatalogReadFailure(path, code)};
}

// Steps through a statement's rows; false stops early. The problem is a
// failed read.
template <typename OnRow>
Problem EachRow(sqlite3* connection, const QString& path, const SqliteStatement& statement, OnRow onRow)
{
    if (!statement.Prepared())
        return ReadFailed(connection, path, statement.Code());
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement.Get())) == SQLITE_ROW) {
        if (!onRow(statement.Get()))
            return std::nullopt;
    }
    return code == SQLITE_DONE ? Problem() : ReadFailed(connection, path, code);
}

Problem ForeignTriggersAndViews(sqlite3* connection, const QString& path)
{
    const SqliteStatement query(connection, "SELECT type, name FROM sqlite_master "
                                            "WHERE type IN ('trigger', 'view') ORDER BY type, name");
    QStringList foreign;
    if (Problem failed = EachRow(connection, path, query, [&](sqlite3_stmt* row) {
            foreign << (Text(row, 0) == QLatin1String("view") ? QStringLiteral("pohled ")
                                                               : QStringLiteral("spoušť "))
                           + Text(row, 1);
            return true;
        }))
        return failed;
    if (foreign.isEmpty())
        return std::nullopt;
    return Refusal(QStringLiteral("Databáze „%1“ obsahuje, co databáze dlaždic nemá: %2. Takovou databázi "
                                  "programy neotevřou; nebyla změněna.")
                       .arg(QDir::toNativeSeparators(path), foreign.join(QStringLiteral(", "))));
}

Problem CheckTable(sqlite3* connection, const QString& path, const ExpectedCatalogTable& table)
{
    const QString file = QDir::toNativeSeparators(path);
    SqliteStatement entry(connection, "SELECT type, sql FROM sqlite_master WHERE name = ? COLLATE NOCASE "
                                      "AND type IN ('table', 'view')");
    if (entry.Prepared())
        sqlite3_bind_text(entry.Get(), 1, table.name.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    bool present = false;
    bool ordinary = false;
    if (Problem failed = EachRow(connection, path, entry, [&](sqlite3_stmt* row) {
            present = true;
            ordinary = Text(row, 0) == QLatin1String("table")
                       && !Text(row, 1).trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
            return false;
        }))
        return failed;
    if (!present)
        return table.optional ? Problem()
                              : Refusal(QStringLiteral("Databáze „%1“ nemá tabulku %2.").arg(file, table.name));
    if (!ordinary)
        return Refusal(QStringLiteral("Tabulka %1 databáze „%2“ není obyčejná tabulka.").arg(table.name, file));
    SqliteStatement columns(connection, "SELECT name, hidden FROM pragma_table_xinfo(?)");
    if (columns.Prepared())
        sqlite3_bind_text(columns.Get(), 1, table.name.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    QStringList stored;
    QString computed;
    if (Problem failed = EachRow(connection, path, columns, [&](sqlite3_stmt* row) {
            if (sqlite3_column_int(row, 1) != 0)
                computed = Text(row, 0);
            else
                stored << Text(row, 0);
            return computed.isEmpty();
        }))
        return failed;
    if (!computed.isEmpty())
        return Refusal(QStringLiteral("Sloupec %1 tabulky %2 databáze „%3“ není uložený, ale počítaný.")
                           .arg(computed, table.name, file));
    for (const QString& column : table.columns) {
        if (!stored.contains(column, Qt::CaseInsensitive))
            return Refusal(QStringLiteral("Tabulka %1 databáze „%2“ nemá sloupec %3.").arg(table.name, file, column));
    }
    return std::nullopt;
}

Problem QuickCheck(sqlite3* connection, const QString& path)
{
    // One line is enough to know; the check stops at the first fault.
    const SqliteStatement check(connection, "PRAGMA quick_check(1)");
    bool sound = false;
    if (Problem failed = EachRow(connection, path, check, [&](sqlite3_stmt* row) {
            sound = Text(row, 0) == QLatin1String("ok");
            return false;
        }))
        return failed;
    if (sound)
        return std::nullopt;
    return Refusal(QStringLiteral("Databáze „%1“ je poškozená: kontrola jejích stránek našla chybu. Obnovte ji "
                                  "ze zálohy nebo ji znovu vytvořte v editoru katalogu.")
                       .arg(QDir::toNativeSeparators(path)));
}

} // namespace

std::optional<CatalogFileProblem> CheckCatalogFile(sqlite3* connection, const QString& path,
                                                   const std::vector<ExpectedCatalogTable>& tables)
{
    if (Problem problem = ForeignTriggersAndViews(connection, path))
        return problem;
    for (const ExpectedCatalogTable& table : tables) {
        if (Problem problem = CheckTable(connection, path, table))
            return problem;
    }
    return QuickCheck(connection, path);
}

const std::vector<ExpectedCatalogTable>& ExpectedTileCatalogTables()
{
    static const std::vector<ExpectedCatalogTable> tables = [] {
        std::vector<ExpectedCatalogTable> expected;
        for (const CatalogTable& table : CatalogTables()) {
            ExpectedCatalogTable entry{table.name, {}, false};
            for (const CatalogColumn& column : table.columns)
                entry.columns << column.name;
            expected.push_back(entry);
        }
        expected.push_back({QStringLiteral("db_Password"),
                            {QStringLiteral("Digest"), QStringLiteral("Iterations"), QStringLiteral("Salt"),
                             QStringLiteral("Hash")},
                            true});
        return expected;
    }();
    return tables;
}
