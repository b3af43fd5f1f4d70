#include "LightingRows.h"

#include "CatalogDatabase.h"

#include <QSqlQuery>
#include <QVariant>

bool AddStructureLighting(CatalogDatabase& database, int32_t structureId, int32_t glossId)
{
    return database
        .InsertRow(QStringLiteral("tl_Lighting"),
                   {{QStringLiteral("StructureID"), structureId}, {QStringLiteral("GlossID"), glossId}})
        .has_value();
}

bool DeleteStructureLighting(CatalogDatabase& database, int32_t structureId)
{
    return database.DeleteRows(QStringLiteral("tl_Lighting"), QStringLiteral("StructureID"), structureId);
}

bool IsGlossInUse(CatalogDatabase& database, int32_t glossId, bool& inUse)
{
    QSqlQuery query(database.Connection());
    query.prepare(QStringLiteral("SELECT StructureID FROM tl_Lighting WHERE GlossID = :gloss LIMIT 1"));
    query.bindValue(QStringLiteral(":gloss"), glossId);
    if (!database.Run(query))
        return false;
    inUse = query.next();
    return true;
}
