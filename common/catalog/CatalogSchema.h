#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// What the programs know of the tile catalogue's tables: every table and
// column with its catalogue type. The template database holds the physical
// definitions; the writers use this to store each value the way its column
// expects and to refuse names that are not catalogue columns.

enum class CatalogColumnType {
    Long,       // 32-bit signed integer
    Integer,    // 16-bit signed integer
    Byte,       // 8-bit unsigned integer
    Single,     // 32-bit float
    Text,       // Unicode text; empty is stored as NULL
    DateTime,   // OLE date: days since 30 December 1899, as a double
    LongBinary, // bytes
};

struct CatalogColumn {
    QString name;
    CatalogColumnType type;
    // An optional number whose 0 is stored as NULL (a price, a delivery time).
    bool nullWhenZero = false;
    // The database assigns it when a row is added; no program writes it.
    bool autoNumber = false;
    // A tile's price: kept to the form's range (TileFormLimits.h).
    bool price = false;
};

struct CatalogTable {
    QString name;
    std::vector<CatalogColumn> columns;
};

// The eleven tl_ tables, in the order of the catalogue description.
const std::vector<CatalogTable>& CatalogTables();

// Null when the table is not a catalogue table.
const CatalogTable* FindCatalogTable(QStringView table);
// Null when the column is not a column of that table (names compare exactly).
const CatalogColumn* FindCatalogColumn(const CatalogTable& table, QStringView column);
