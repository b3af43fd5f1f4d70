/*
 * Reads, overwrites and deletes single catalogue rows by their ID. ReadCatalogRow is the base of
 * all three: the two writing functions first call Probe, which reads just the ID column through
 * it, so an unknown table or a row that is gone ends the call before any write.
 */
#include "CatalogRowAccess.h"

#include "CatalogDatabase.h"
#include "CatalogSchema.h"

#include <QSqlQuery>

namespace {

bool KnownColumns(const QString& table, const QStringList& columns)
{
    const CatalogTable* known = FindCatalogTable(table);
    if (!known)
        return false;
    // ID is accepted without a column lookup, which lets Probe ask for it in any known table.
    for (const QString& column : columns) {
        if (column != QStringLiteral("ID") && !FindCatalogColumn(*known, column))
            return false;
    }
    return true;
}

// Found, Missing or Failed for the row with the ID.
CatalogRowResult Probe(CatalogDatabase& database, const QString& table, int32_t id)
{
    std::vector<QVariant> none;
    return ReadCatalogRow(database, table, {QStringLiteral("ID")}, id, none);
}

} // namespace

CatalogRowResult ReadCatalogRow(CatalogDatabase& database, const QString& table, const QStringList& columns,
                                int32_t id, std::vector<QVariant>& values)
{
    // SQL parameters can stand for values but not for names, so the names go into the text itself
    // and must pass this check first.
    if (!KnownColumns(table, columns))
        return CatalogRowResult::Failed;
    QSqlQuery query(database.Connection());
    // The names were checked against the catalogue's own above.
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :id").arg(columns.join(QStringLiteral(", ")), table));
    query.bindValue(QStringLiteral(":id"), id);
    if (!database.Run(query))
        return CatalogRowResult::Failed;
    // No row can mean an empty result or an error while fetching; ReadToEnd tells the two apart.
    if (!query.next())
        return database.ReadToEnd(query) ? CatalogRowResult::Missing : CatalogRowResult::Failed;
    // Cleared only once a row is there, so Missing and Failed leave the caller's values as they
    // were.
    values.clear();
    for (int column = 0; column < columns.size(); ++column)
        values.push_back(query.value(column));
    return CatalogRowResult::Done;
}

CatalogRowResult OverwriteCatalogRow(CatalogDatabase& database, const QString& table, const CatalogRecord& record,
                                     int32_t id)
{
    const CatalogRowResult found = Probe(database, table, id);
    if (found != CatalogRowResult::Done)
        return found;
    // The bool gives only Done or Failed; Missing can come from the probe alone.
    return database.UpdateRows(table, record, QStringLiteral("ID"), id) ? CatalogRowResult::Done
                                                                         : CatalogRowResult::Failed;
}

CatalogRowResult DeleteCatalogRow(CatalogDatabase& database, const QString& table, int32_t id)
{
    // Deleting the same ID a second time ends here with Missing, not with Done.
    const CatalogRowResult found = Probe(database, table, id);
    if (found != CatalogRowResult::Done)
        return found;
    return database.DeleteRows(table, QStringLiteral("ID"), id) ? CatalogRowResult::Done : CatalogRowResult::Failed;
}
