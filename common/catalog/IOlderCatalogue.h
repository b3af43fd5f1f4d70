#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

// The tables of an older catalogue that the programs read.
enum class OlderTable {
    Typ,
    Materialien,
    GlanzMatt,
    Strukturen,
    TexturParameter,
    Hersteller,
    Serie,
    Fliesen,
};

// The table's name in the older catalogue ("tblTyp", ...).
QString OlderTableName(OlderTable table);

// One row of an older table: its values by column name, as the catalogue
// spells them ("Staat/Provinz", "Glanz/Matt"). A NULL and a column the row
// does not have both read as null.
class OlderRow {
public:
    void Set(const QString& column, const QVariant& value) { m_values.insert(column, value); }

    bool IsNull(const QString& column) const;
    // NULL reads as an empty text.
    QString Text(const QString& column) const;
    // A whole number, or nothing for NULL or a value that is none.
    std::optional<int32_t> Long(const QString& column) const;

private:
    QHash<QString, QVariant> m_values;
};

// A read-only view of an older catalogue: the catalogue import of the
// editor and the main program's conversion read through it, as does the
// older-catalogue library's stand-in. Nothing is ever written.
class IOlderCatalogue {
public:
    virtual ~IOlderCatalogue() = default;

    // Every row of the table in ID order; nothing on a database error
    // (LastError() says why).
    virtual std::optional<std::vector<OlderRow>> ReadTable(OlderTable table) = 0;
    // The Geometrie bytes of tile `tileId` as stored (empty for NULL);
    // nothing when there is no such tile or on a database error.
    virtual std::optional<QByteArray> Geometrie(int32_t tileId) = 0;
    virtual QString LastError() const = 0;
};
