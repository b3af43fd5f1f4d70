#pragma once

#include <QStringList>

#include <cstdint>

class CatalogDatabase;
class QDateTime;
struct ImportOptions;

// Readies the open target for a run, in this order: stamps tl_Database with
// the identification (adding its row, with the languages used, when there
// is none), reads how many languages the catalogue uses into the options,
// gives an empty tl_Language the five codes of the options and counts its
// rows, and checks that the catalogue tables can be read. 0, or -1 at the
// first step that fails.
int32_t PrepareTargetDatabase(CatalogDatabase& database, ImportOptions& options, const QDateTime& now);

// The languages a typed target fixes: when the path names an existing
// ".mdb" tile database that opens and has language rows, its first five
// language codes (fewer when it has fewer) and its languages-used count.
// Adds nothing to the database. False in every other case.
bool ProbeTargetLanguages(const QString& path, QStringList& codes, int32_t& languagesUsed);
