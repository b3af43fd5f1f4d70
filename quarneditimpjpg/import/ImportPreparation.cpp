/*
 * Readies an opened tile database for an import run and reads the language settings of a target
 * that exists already. Preparation changes both the database and the caller's options, and the
 * first step that fails ends it. The probe works on a connection of its own and inserts nothing.
 * Both load the language rows through the same list call, and both treat the languages-used count
 * as a value read back from the database.
 */
#include "ImportPreparation.h"

#include "CImportCatalog.h"
#include "CImportLog.h"
#include "CatalogDatabase.h"
#include "CatalogLists.h"
#include "ImportOptions.h"

#include <QDateTime>

namespace {

int32_t LoadLanguagesSeeded(CatalogDatabase& database, ImportOptions& options)
{
    IdNameList languages;
    if (LoadLanguageList(database, languages) != 0)
        return -1;
    if (languages.empty()) {
        // Codes count from 1 and the option list from 0: code 1 takes entry 0, code 5 takes entry
        // 4. A shorter list gives an empty name.
        for (int32_t code = 1; code <= ImportOptions::kLanguageSlots; ++code) {
            const CatalogRecord row{{QStringLiteral("Code"), code},
                                    {QStringLiteral("Language"), options.languageCodes.value(code - 1)}};
            if (!database.InsertRow(QStringLiteral("tl_Language"), row))
                return -1;
        }
        // Read again so that the count below comes from the table itself.
        if (LoadLanguageList(database, languages) != 0)
            return -1;
    }
    options.languageRowsKnown = static_cast<int32_t>(languages.size());
    return 0;
}

} // namespace

int32_t PrepareTargetDatabase(CatalogDatabase& database, ImportOptions& options, const QDateTime& now)
{
    if (StampModification(database, options.identification, now, std::max(options.languagesUsed, 1)) != 0)
        return -1;
    // The row count passed here is the one the options came with; the next step replaces it.
    if (ReadLanguageCount(database, options.languageRowsKnown, options.languagesUsed) != 0)
        return -1;
    if (LoadLanguagesSeeded(database, options) != 0)
        return -1;
    // The tables the run reads, read once here so that a foreign file is
    // refused before the run starts.
    ImportCounters counters;
    CImportLog noLog;
    return CImportCatalog(database, options, counters, noLog).LoadTables();
}

bool ProbeTargetLanguages(const QString& path, QStringList& codes, int32_t& languagesUsed)
{
    if (!path.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
        return false;
    CatalogDatabase database;
    if (database.Open(path, QString()) != CatalogDatabase::OpenResult::Opened)
        return false;
    IdNameList languages;
    if (LoadLanguageList(database, languages) != 0 || languages.empty())
        return false;
    int32_t used = 1;
    if (ReadLanguageCount(database, static_cast<int32_t>(languages.size()), used) != 0)
        return false;
    // The outputs change only from here on, so a false return leaves the caller's values alone.
    codes.clear();
    for (size_t i = 0; i < languages.size() && i < ImportOptions::kLanguageSlots; ++i)
        codes << languages[i].name;
    languagesUsed = used;
    return true;
}
