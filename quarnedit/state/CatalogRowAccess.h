#pragma once

#include "CatalogRecord.h"

#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

class CatalogDatabase;

// One row of a catalogue table found by its ID, as the table dialogs and
// the tile form work on it. Table and column names must be the catalogue's
// own (anything else is refused before SQL is made); values are bound.

enum class CatalogRowResult {
    Done,
    // No row with that ID (removed meanwhile by another program): nothing
    // was read or written.
    Missing,
    // A database error, or a name that is not the catalogue's; the text is
    // the database's LastError().
    Failed,
};

// The values of `columns` of the row, in that order.
CatalogRowResult ReadCatalogRow(CatalogDatabase& database, const QString& table, const QStringList& columns,
                                int32_t id, std::vector<QVariant>& values);
// Writes the record over the row; a row that is gone is not added again.
CatalogRowResult OverwriteCatalogRow(CatalogDatabase& database, const QString& table, const CatalogRecord& record,
                                     int32_t id);
CatalogRowResult DeleteCatalogRow(CatalogDatabase& database, const QString& table, int32_t id);
