/*
 * Holds the catalogue's tables and columns as plain data and looks them up by exact name. Small
 * builders put the tables together, MakeTables gathers them in order, and CatalogTables keeps the
 * one list for the life of the process. Both Find functions return pointers into existing tables
 * and copy nothing, so a caller can go from a table name to a column and read its type and flags
 * there.
 */
#include "CatalogSchema.h"

using namespace Qt::StringLiterals;

namespace {

using Type = CatalogColumnType;

// The braces fill CatalogColumn by position: nullWhenZero is false and autoNumber is true, which
// marks the column as one the database assigns.
CatalogColumn Id() { return {u"ID"_s, Type::Long, false, true}; }

// The five columns of a value kept per catalogue language: base1 to base5.
void AddLanguageColumns(std::vector<CatalogColumn>& columns, const QString& base, Type type,
                        bool nullWhenZero = false)
{
    // The number is part of the column name: base "Title" gives Title1 to Title5, with no column
    // for a language 0 or 6. autoNumber and price keep their default false.
    for (int language = 1; language <= 5; ++language)
        columns.push_back({base + QString::number(language), type, nullWhenZero});
}

CatalogTable NameTable(const QString& table, const QString& base)
{
    // The ID goes in first, so tl_Gloss becomes ID, Gloss1 to Gloss5.
    CatalogTable result{table, {Id()}};
    AddLanguageColumns(result.columns, base, Type::Text);
    return result;
}

CatalogTable TypeTable()
{
    CatalogTable table = NameTable(u"tl_Type"_s, u"Type"_s);
    // Appended behind ID and Type1 to Type5. These values are kept once per type, not per
    // language.
    table.columns.insert(table.columns.end(), {
        {u"Angle"_s, Type::Single}, {u"GapWidth"_s, Type::Byte},
        {u"GapRed"_s, Type::Byte}, {u"GapGreen"_s, Type::Byte}, {u"GapBlue"_s, Type::Byte}});
    return table;
}

CatalogTable DatabaseTable()
{
    // There is no ID here, so none of this table's columns is marked autoNumber.
    return {u"tl_Database"_s, {
        {u"Version"_s, Type::Text}, {u"Languages"_s, Type::Integer},
        {u"CreatedBy"_s, Type::Text}, {u"ModifiedBy"_s, Type::Text},
        {u"CreateDate"_s, Type::DateTime}, {u"ModifyDate"_s, Type::DateTime},
        {u"CreateTime"_s, Type::DateTime}, {u"ModifyTime"_s, Type::DateTime}}};
}

CatalogTable LightingTable()
{
    // StructureID and GlossID are ordinary Long columns that a writer supplies; the table has no
    // ID of its own.
    return {u"tl_Lighting"_s, {
        {u"StructureID"_s, Type::Long}, {u"GlossID"_s, Type::Long},
        {u"Ambient"_s, Type::Single}, {u"Diffuse"_s, Type::Single},
        {u"Mirror"_s, Type::Single}, {u"Lustre"_s, Type::Single},
        {u"ColorTilesRed"_s, Type::Byte}, {u"ColorTilesGreen"_s, Type::Byte}, {u"ColorTilesBlue"_s, Type::Byte},
        {u"ColorMirrorRed"_s, Type::Byte}, {u"ColorMirrorGreen"_s, Type::Byte}, {u"ColorMirrorBlue"_s, Type::Byte}}};
}

CatalogTable BrandTable()
{
    CatalogTable table{u"tl_Brand"_s, {Id()}};
    for (const QString& name : {u"FullName"_s, u"ShortName"_s, u"Clause"_s, u"IIC"_s, u"Region"_s, u"City"_s,
                                 u"Street"_s, u"HouseNumber"_s, u"Postbox"_s, u"Postcode"_s, u"Internet"_s,
                                 u"Email"_s, u"Phone"_s, u"Fax"_s, u"ContactTitle"_s, u"ContactPerson"_s,
                                 u"ContactPhone"_s, u"ContactEmail"_s, u"Note"_s})
        table.columns.push_back({name, Type::Text});
    return table;
}

CatalogTable TileTable()
{
    CatalogTable table{u"tl_Tile"_s, {Id()}};
    AddLanguageColumns(table.columns, u"Title"_s, Type::Text);
    AddLanguageColumns(table.columns, u"Description"_s, Type::Text);
    // The last argument is nullWhenZero, so a price of 0 in any of the five languages is stored as
    // NULL.
    AddLanguageColumns(table.columns, u"Price"_s, Type::Single, true);
    // Runs over every column added so far, but only Price1 to Price5 match; ID, the titles and the
    // descriptions are set to the false they already had. Columns added further down keep the
    // default, so a new price column has to be added before this loop and have a name starting
    // with "Price".
    for (CatalogColumn& column : table.columns)
        column.price = column.name.startsWith(u"Price"_s);
    AddLanguageColumns(table.columns, u"Currency"_s, Type::Text);
    table.columns.insert(table.columns.end(), {
        {u"SerieID"_s, Type::Long}, {u"TypeID"_s, Type::Long}, {u"MaterialID"_s, Type::Long},
        {u"StructureID"_s, Type::Long}, {u"GlossID"_s, Type::Long},
        {u"SupplyNumber"_s, Type::Text}, {u"DeliveryTime"_s, Type::Integer, true},
        {u"Geometry"_s, Type::LongBinary}});
    return table;
}

std::vector<CatalogTable> MakeTables()
{
    // A family and a serie are name tables with one more column, the ID of the row above them: a
    // serie points to its family, a family to its brand.
    CatalogTable family = NameTable(u"tl_Family"_s, u"Family"_s);
    family.columns.push_back({u"BrandID"_s, Type::Long});
    CatalogTable serie = NameTable(u"tl_Serie"_s, u"Serie"_s);
    serie.columns.push_back({u"FamilyID"_s, Type::Long});
    return {
        DatabaseTable(),
        {u"tl_Language"_s, {{u"Language"_s, Type::Text}, {u"Code"_s, Type::Long}}},
        TypeTable(),
        NameTable(u"tl_Material"_s, u"Material"_s),
        NameTable(u"tl_Structure"_s, u"Structure"_s),
        NameTable(u"tl_Gloss"_s, u"Gloss"_s),
        LightingTable(),
        BrandTable(),
        family,
        serie,
        TileTable(),
    };
}

} // namespace

const std::vector<CatalogTable>& CatalogTables()
{
    // Built on the first call, which C++ makes safe between threads, and not changed after that.
    // Pointers from FindCatalogTable therefore stay valid until the program ends.
    static const std::vector<CatalogTable> tables = MakeTables();
    return tables;
}

const CatalogTable* FindCatalogTable(QStringView table)
{
    for (const CatalogTable& candidate : CatalogTables())
        if (table == candidate.name)
            return &candidate;
    return nullptr;
}

const CatalogColumn* FindCatalogColumn(const CatalogTable& table, QStringView column)
{
    // The pointer returned is into the caller's `table`, so it lives only as long as that object.
    // With a table from CatalogTables that is the whole run; with a local copy it ends with the
    // copy.
    for (const CatalogColumn& candidate : table.columns)
        if (column == candidate.name)
            return &candidate;
    return nullptr;
}
