/*
 * Reads id and name lists from the catalogue's tl_ tables and does the small look-ups and updates
 * around them. A list loader describes its table in a ListQuery, SqlOf turns that into SQL, and
 * LoadList runs it and replaces the caller's list. The language list steers the others:
 * ReadLanguageCount limits how many of its rows count, and SelectReadingLanguage turns a position
 * in it into the number that picks the name columns. Nothing is kept here between calls; the state
 * is in the database and the caller's lists.
 */
#include "CatalogLists.h"

#include "CatalogDatabase.h"
#include "CatalogValue.h"
#include "OleDate.h"
#include "strings/ResStrings.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// One list query: "SELECT <id>, <name>[, <first name>] FROM <table>
// [WHERE <key> = ?] ORDER BY rowid" (rowid order is table order).
struct ListQuery {
    // Lets the loaders pass just the leading fields in braces; idColumn and sorted keep their
    // defaults unless set afterwards, as LoadLanguageList does.
    ListQuery(QString table, QString nameColumn, QString firstNameColumn = QString(),
              QString keyColumn = QString(), int32_t key = noValue)
        : table(std::move(table)), nameColumn(std::move(nameColumn)),
          firstNameColumn(std::move(firstNameColumn)), keyColumn(std::move(keyColumn)), key(key) {}

    QString table;
    QString nameColumn;
    QString firstNameColumn;
    QString keyColumn;
    // noValue drops the WHERE clause, so an owned list loaded with it holds the rows of all
    // owners.
    int32_t key;
    QString idColumn = QStringLiteral("ID");
    bool sorted = true;
};

// Checked before a language number becomes part of a column name, so a number out of range never
// reaches the SQL.
bool ValidLanguage(int language)
{
    return language >= 1 && language <= 5;
}

// Base "Type" with language 3 gives "Type3".
QString LanguageColumn(const QString& base, int language)
{
    return base + QString::number(language);
}

// Families of a brand in language 2 give "SELECT ID, Family2, Family1 FROM tl_Family WHERE BrandID
// = ? ORDER BY rowid". Table and column names go in as plain text, so they must come from the
// code; only the key is bound.
QString SqlOf(const ListQuery& list)
{
    QStringList columns{list.idColumn, list.nameColumn};
    if (!list.firstNameColumn.isEmpty())
        columns << list.firstNameColumn;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), list.table);
    if (!list.keyColumn.isEmpty() && list.key != noValue)
        sql += QStringLiteral(" WHERE %1 = ?").arg(list.keyColumn);
    return sql + QStringLiteral(" ORDER BY rowid");
}

// Runs the query and fills the list in row order. The list is emptied first, so the early returns
// on a failed prepare or run leave it empty.
int32_t LoadList(CatalogDatabase& database, const ListQuery& list, IdNameList& entries)
{
    entries.clear();
    QSqlQuery query(database.Connection());
    query.setForwardOnly(true);
    if (!database.Prepare(query, SqlOf(list)))
        return -1;
    // This must be the same condition as in SqlOf, or the number of bound values would not match
    // the placeholders.
    if (!list.keyColumn.isEmpty() && list.key != noValue)
        query.addBindValue(list.key);
    if (!database.Run(query))
        return -1;
    while (query.next()) {
        IdNameEntry entry{LongValue(query.value(0)), TextValue(query.value(1)), QString()};
        // Column 2 is in the result only when a first name column was asked for; otherwise
        // firstName stays empty.
        if (!list.firstNameColumn.isEmpty())
            entry.firstName = TextValue(query.value(2));
        entries.push_back(entry);
    }
    // next() returns false at the end of the rows and on a read error alike, so the end is
    // confirmed here. Rows already read are dropped on failure, so that a caller never takes part
    // of a table for the whole.
    if (!database.ReadToEnd(query)) {
        entries.clear();
        return -1;
    }
    // The sort is stable, so entries with equal names stay in rowid order.
    if (list.sorted)
        SortIdNameList(entries);
    return 0;
}

int32_t LoadNameList(CatalogDatabase& database, const QString& base, int language, IdNameList& list)
{
    // Cleared here as well, because a refused language returns before LoadList gets to do it.
    list.clear();
    if (!ValidLanguage(language))
        return -1;
    return LoadList(database, {QStringLiteral("tl_") + base, LanguageColumn(base, language)}, list);
}

// Builds the table name and both name columns from one base: "Serie" gives tl_Serie, Serie1 and
// the column of the reading language. The key limits the rows to one owner.
int32_t LoadOwnedList(CatalogDatabase& database, const QString& base, const QString& keyColumn,
                      int language, int32_t key, bool withFirstName, IdNameList& list)
{
    list.clear();
    if (!ValidLanguage(language))
        return -1;
    // The first name is the one in language 1, whatever the reading language; an empty column name
    // leaves it out of the query.
    const QString firstName = withFirstName ? LanguageColumn(base, 1) : QString();
    return LoadList(database, {QStringLiteral("tl_") + base, LanguageColumn(base, language), firstName,
                               keyColumn, key}, list);
}

} // namespace

// Brands have one name column for all languages, so no language is checked.
int32_t LoadBrandList(CatalogDatabase& database, IdNameList& list)
{
    return LoadList(database, {QStringLiteral("tl_Brand"), QStringLiteral("ShortName")}, list);
}

int32_t LoadFamilyList(CatalogDatabase& database, int readingLanguage, int32_t brandId, IdNameList& list)
{
    return LoadOwnedList(database, QStringLiteral("Family"), QStringLiteral("BrandID"), readingLanguage,
                         brandId, true, list);
}

int32_t LoadSerieList(CatalogDatabase& database, int readingLanguage, int32_t familyId, IdNameList& list)
{
    return LoadOwnedList(database, QStringLiteral("Serie"), QStringLiteral("FamilyID"), readingLanguage,
                         familyId, true, list);
}

// Same rows and order as LoadFamilyList, but without the language 1 name in each entry.
int32_t LoadFilterFamilyList(CatalogDatabase& database, int readingLanguage, int32_t brandId, IdNameList& list)
{
    return LoadOwnedList(database, QStringLiteral("Family"), QStringLiteral("BrandID"), readingLanguage,
                         brandId, false, list);
}

int32_t LoadFilterSerieList(CatalogDatabase& database, int readingLanguage, int32_t familyId, IdNameList& list)
{
    return LoadOwnedList(database, QStringLiteral("Serie"), QStringLiteral("FamilyID"), readingLanguage,
                         familyId, false, list);
}

int32_t LoadTypeList(CatalogDatabase& database, int readingLanguage, IdNameList& list)
{
    return LoadNameList(database, QStringLiteral("Type"), readingLanguage, list);
}

int32_t LoadMaterialList(CatalogDatabase& database, int readingLanguage, IdNameList& list)
{
    return LoadNameList(database, QStringLiteral("Material"), readingLanguage, list);
}

int32_t LoadStructureList(CatalogDatabase& database, int readingLanguage, IdNameList& list)
{
    return LoadNameList(database, QStringLiteral("Structure"), readingLanguage, list);
}

int32_t LoadGlossList(CatalogDatabase& database, int readingLanguage, IdNameList& list)
{
    return LoadNameList(database, QStringLiteral("Gloss"), readingLanguage, list);
}

// Here the entry's id is the Code column and its name the Language column, which
// SelectReadingLanguage compares with the interface codes.
int32_t LoadLanguageList(CatalogDatabase& database, IdNameList& list)
{
    ListQuery query{QStringLiteral("tl_Language"), QStringLiteral("Language")};
    query.idColumn = QStringLiteral("Code");
    // Sorting would break SelectReadingLanguage, which takes an entry's position as its language
    // number.
    query.sorted = false;
    return LoadList(database, query, list);
}

int32_t ReadLanguageCount(CatalogDatabase& database, int32_t languageRowCount, int32_t& languageCount)
{
    QSqlQuery query(database.Connection());
    // Stays 1 when the query cannot be prepared or run, so the caller still gets a count to work
    // with.
    int32_t languages = 1;
    if (database.Prepare(query, QStringLiteral("SELECT Languages FROM tl_Database ORDER BY rowid LIMIT 1"))
        && database.Run(query)) {
        if (!query.next())
            return 1;
        languages = LongValue(query.value(0));
    }
    // With 3 language rows and Languages 5 the count is 3. Zero or less is passed on as it is;
    // SelectReadingLanguage treats a negative count as 0.
    languageCount = std::min(languageRowCount, languages);
    return 0;
}

int SelectReadingLanguage(const IdNameList& languageList, int32_t languageCount,
                          const QStringList& interfaceCodes)
{
    // Bounded by the list's size as well, so a count larger than the list cannot index past its
    // end.
    const qsizetype inUse = std::min<qsizetype>(std::max(languageCount, 0), languageList.size());
    // The order of the list decides, not that of the codes: with names EN, CZ, DE, count 3 and CZ
    // among the codes, the result is 2.
    for (qsizetype i = 0; i < inUse; ++i)
        if (interfaceCodes.contains(languageList[i].name, Qt::CaseInsensitive))
            return static_cast<int>(i) + 1;
    return 1;
}

QStringList InterfaceLanguageCodes()
{
    QStringList codes;
    for (uint32_t id = 500; id <= 503; ++id)
        codes << platform::LoadStr(id);
    return codes;
}

int32_t StampModification(CatalogDatabase& database, const QString& identification, const QDateTime& now,
                          int32_t newRowLanguages)
{
    // Date and time are both taken from this one local value, so they describe the same moment.
    const QDateTime local = now.toLocalTime();
    const double date = OleDateOf(local.date());
    const double time = OleTimeOf(local.time());
    QSqlQuery query(database.Connection());
    if (!database.Prepare(query, QStringLiteral("SELECT rowid FROM tl_Database ORDER BY rowid LIMIT 1"))
        || !database.Run(query))
        return -1;
    const QString table = QStringLiteral("tl_Database");
    const bool stamped = query.next();
    // No row may mean an empty table or a failed read. Only a confirmed empty table goes on to the
    // insert; otherwise an error could add a second row.
    if (!stamped && !database.ReadToEnd(query))
        return -1;
    if (stamped) {
        // The update is keyed by rowid, so it changes just the first row, the one
        // ReadLanguageCount reads too.
        const qint64 row = query.value(0).toLongLong();
        const CatalogRecord stamp{{QStringLiteral("ModifiedBy"), identification},
                                  {QStringLiteral("ModifyDate"), date},
                                  {QStringLiteral("ModifyTime"), time}};
        return database.UpdateRows(table, stamp, QStringLiteral("rowid"), row) ? 0 : -1;
    }
    // A new row counts as created and modified at the same moment by the same identification.
    const CatalogRecord row{{QStringLiteral("Version"), QStringLiteral("1")},
                            {QStringLiteral("CreatedBy"), identification},
                            {QStringLiteral("ModifiedBy"), identification},
                            {QStringLiteral("CreateDate"), date},
                            {QStringLiteral("ModifyDate"), date},
                            {QStringLiteral("CreateTime"), time},
                            {QStringLiteral("ModifyTime"), time},
                            {QStringLiteral("Languages"), newRowLanguages}};
    return database.InsertRow(table, row) ? 0 : -1;
}

namespace {

// The first column of the first row of a bound look-up, noValue for none.
int32_t LookUpId(CatalogDatabase& database, const QString& sql, int32_t key)
{
    QSqlQuery query(database.Connection());
    if (!database.Prepare(query, sql))
        return noValue;
    query.addBindValue(key);
    // The checks run in this order because a value can be read only after next() has found a row.
    // A NULL counts as no value, and an error looks the same to the caller.
    if (!database.Run(query) || !query.next() || query.value(0).isNull())
        return noValue;
    return LongValue(query.value(0));
}

} // namespace

int32_t GlossOfStructure(CatalogDatabase& database, int32_t structureId)
{
    // A structure may have several lighting rows; the lowest rowid decides.
    return LookUpId(database, QStringLiteral("SELECT GlossID FROM tl_Lighting WHERE StructureID = ? ORDER BY rowid LIMIT 1"),
                    structureId);
}

int32_t FamilyOfSerie(CatalogDatabase& database, int32_t serieId)
{
    return LookUpId(database, QStringLiteral("SELECT FamilyID FROM tl_Serie WHERE ID = ?"), serieId);
}

// Given the result of FamilyOfSerie, this leads from a serie up to its brand.
int32_t BrandOfFamily(CatalogDatabase& database, int32_t familyId)
{
    return LookUpId(database, QStringLiteral("SELECT BrandID FROM tl_Family WHERE ID = ?"), familyId);
}

// Writes the gloss into the tiles themselves; the tl_Lighting row that GlossOfStructure reads is
// not changed.
int32_t SetStructureTilesGloss(CatalogDatabase& database, int32_t structureId, int32_t glossId)
{
    const CatalogRecord gloss{{QStringLiteral("GlossID"), glossId}};
    return database.UpdateRows(QStringLiteral("tl_Tile"), gloss, QStringLiteral("StructureID"), structureId)
               ? 0 : -1;
}

void SortIdNameList(IdNameList& list)
{
    // QString's operator< compares UTF-16 code units, case-sensitively.
    std::stable_sort(list.begin(), list.end(),
                     [](const IdNameEntry& a, const IdNameEntry& b) { return a.name < b.name; });
}
