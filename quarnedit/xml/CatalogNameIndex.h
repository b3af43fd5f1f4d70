#pragma once

#include "CatalogRecord.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class CatalogDatabase;

// The rows of one catalogue table by the name in one of its columns and, for
// a list below another, by their parent's ID: the update-mode import's
// look-up of what a file's item matches. Names match as QString::compare
// without case does (each character's case folding); of several rows that
// match, the first by rowid is found, as a walk of the table in its order
// finds it.
class CatalogNameIndex {
public:
    // Reads the table's rows once; parentColumn empty for a list that has
    // no parent. False on a database error (the reason in the database).
    bool Load(CatalogDatabase& database, const QString& table, const QString& column, const QString& parentColumn);

    // The ID of the first row of that name below that parent (ignored
    // without a parent column); an empty name matches an empty or NULL one.
    std::optional<int32_t> Find(const QString& name, int32_t parentId) const;
    // A row written after the load, with the values it was written with: it
    // comes after every row held.
    void AddRow(const CatalogRecord& record, int32_t id);

private:
    using Key = std::pair<QString, int32_t>;
    void Add(const QString& name, int32_t parentId, int32_t id);
    Key KeyOf(const QString& name, int32_t parentId) const;

    QString m_column;
    QString m_parentColumn;
    QHash<Key, int32_t> m_ids;
};
