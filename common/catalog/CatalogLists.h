#pragma once

#include "IdNameEntry.h"

#include <QStringList>

#include <cstdint>

class CatalogDatabase;
class QDateTime;
class QString;

// The catalogue lists and the small catalogue lookups of the editor.
//
// Every loader replaces its list whole: it returns 0 with the rows of the
// table (an empty table gives an empty list), or -1 with an empty list on a
// database error, whose text the database's LastError() holds for the caller
// to show. All lists but the language list are sorted by name
// (SortIdNameList); the language list keeps table order. `readingLanguage`
// (1 to 5) picks the name columns; any other value is refused (-1). The tile
// filter refills its type, material, structure and gloss names from these
// lists itself.

int32_t LoadBrandList(CatalogDatabase& database, IdNameList& list);
int32_t LoadFamilyList(CatalogDatabase& database, int readingLanguage, int32_t brandId, IdNameList& list);
int32_t LoadSerieList(CatalogDatabase& database, int readingLanguage, int32_t familyId, IdNameList& list);
int32_t LoadFilterFamilyList(CatalogDatabase& database, int readingLanguage, int32_t brandId, IdNameList& list);
int32_t LoadFilterSerieList(CatalogDatabase& database, int readingLanguage, int32_t familyId, IdNameList& list);
int32_t LoadTypeList(CatalogDatabase& database, int readingLanguage, IdNameList& list);
int32_t LoadMaterialList(CatalogDatabase& database, int readingLanguage, IdNameList& list);
int32_t LoadStructureList(CatalogDatabase& database, int readingLanguage, IdNameList& list);
int32_t LoadGlossList(CatalogDatabase& database, int readingLanguage, IdNameList& list);
int32_t LoadLanguageList(CatalogDatabase& database, IdNameList& list);

// Reads tl_Database.Languages: 0 with `languageCount` = min(Languages,
// languageRowCount); 0 with the count from 1 after a database error; 1 with
// `languageCount` unchanged when tl_Database has no row.
int32_t ReadLanguageCount(CatalogDatabase& database, int32_t languageRowCount, int32_t& languageCount);

// The reading language: the position (1-based) of the first of the first
// `languageCount` languages whose code equals one of `interfaceCodes` (the
// codes naming the user interface's own language) without regard to case;
// 1 when none does or the list is empty.
int SelectReadingLanguage(const IdNameList& languageList, int32_t languageCount,
                          const QStringList& interfaceCodes);
// The codes of the user interface's own language: strings 500 to 503 of the
// installed string table (the Czech ones are "0x05", "CZ", "CS", "CZE"),
// read with platform::LoadStr, which is the editor's LoadResString.
QStringList InterfaceLanguageCodes();

// Stamps the last change into tl_Database (ModifiedBy, ModifyDate,
// ModifyTime, all from `now`, local time), adding the row (Version "1",
// Languages `newRowLanguages`) when there is none. 0, or -1 on a database
// error.
int32_t StampModification(CatalogDatabase& database, const QString& identification, const QDateTime& now,
                          int32_t newRowLanguages = 1);

// GlossID of the structure's lighting row, noValue when there is none or on
// a database error.
int32_t GlossOfStructure(CatalogDatabase& database, int32_t structureId);
// The family of a serie and the brand of a family; noValue when there is
// none or on a database error.
int32_t FamilyOfSerie(CatalogDatabase& database, int32_t serieId);
int32_t BrandOfFamily(CatalogDatabase& database, int32_t familyId);

// Gives every tile of the structure the gloss. 0, or -1 on a database error.
int32_t SetStructureTilesGloss(CatalogDatabase& database, int32_t structureId, int32_t glossId);

// Ascending by name in UTF-16 code-unit order, case-sensitive; equal names
// keep their order.
void SortIdNameList(IdNameList& list);
