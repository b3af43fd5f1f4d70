#include "CatalogNameIndex.h"

#include "CatalogDatabase.h"
#include "CatalogValue.h"

#include <QSqlQuery>

bool CatalogNameIndex::Load(CatalogDatabase& database, const QString& table, const QString& column,
                            const QString& parentColumn)
{
    m_column = column;
    m_parentColumn = parentColumn;
    m_ids.clear();
    // Table and column names come from the format's own tables.
    QSqlQuery rows(database.Connection());
    rows.setForwardOnly(true);
    const QString parent = parentColumn.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("\"%1\"").arg(parentColumn);
    rows.prepare(QStringLiteral("SELECT ID, \"%1\", %2 FROM \"%3\" ORDER BY rowid").arg(column, parent, table));
    if (!database.Run(rows))
        return false;
    while (rows.next())
        Add(TextValue(rows.value(1)), LongValue(rows.value(2)), LongValue(rows.value(0)));
    return database.ReadToEnd(rows);
}

std::optional<int32_t> CatalogNameIndex::Find(const QString& name, int32_t parentId) const
{
    const auto found = m_ids.constFind(KeyOf(name, parentId));
    return found == m_ids.cend() ? std::nullopt : std::optional<int32_t>(*found);
}

void CatalogNameIndex::AddRow(const CatalogRecord& record, int32_t id)
{
    QString name;
    int32_t parentId = 0;
    for (const CatalogField& field : record) {
        if (field.column == m_column)
            name = TextValue(field.value);
        else if (!m_parentColumn.isEmpty() && field.column == m_parentColumn)
            parentId = LongValue(field.value);
    }
    Add(name, parentId, id);
}

void CatalogNameIndex::Add(const QString& name, int32_t parentId, int32_t id)
{
    // The first row of a name stays the one found.
    const Key key = KeyOf(name, parentId);
    if (!m_ids.contains(key))
        m_ids.insert(key, id);
}

CatalogNameIndex::Key CatalogNameIndex::KeyOf(const QString& name, int32_t parentId) const
{
    // Two names that compare equal without case fold to the same text, and
    // only those (a test holds it for every character).
    return {name.toCaseFolded(), m_parentColumn.isEmpty() ? 0 : parentId};
}
