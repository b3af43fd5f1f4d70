/*
 * Checks and writes the language codes, and reads and writes the options record of a catalogue
 * database. Both writers pass their work as a lambda to InTransaction, which puts it between BEGIN
 * and COMMIT, stamps the modification after it and rolls back when a step fails.
 * WriteLanguageCodes does not call CheckLanguageCodes, so a caller that wants the check runs it
 * beforehand.
 */
#include "CatalogOptions.h"

#include "CatalogDatabase.h"
#include "CatalogLists.h"
#include "CatalogValue.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace {

bool RunStatement(CatalogDatabase& database, const QString& sql)
{
    QSqlQuery query(database.Connection());
    query.prepare(sql);
    return database.Run(query);
}

// Runs the writes and the stamp as one transaction.
bool InTransaction(CatalogDatabase& database, const QString& identification, const QDateTime& now,
                   const std::function<bool()>& writes)
{
    // Without a successful BEGIN there is nothing to roll back.
    if (!RunStatement(database, QStringLiteral("BEGIN")))
        return false;
    // The order of the operands is the order of the work: the stamp runs only after successful
    // writes, COMMIT only after a stamp that returned 0. A failed COMMIT also goes on to the
    // rollback.
    if (writes() && StampModification(database, identification, now) == 0
        && RunStatement(database, QStringLiteral("COMMIT")))
        return true;
    // The first error's text stays: the rollback is not run through Run.
    QSqlQuery rollback(database.Connection());
    rollback.exec(QStringLiteral("ROLLBACK"));
    return false;
}

} // namespace

LanguageCodesFault CheckLanguageCodes(const QStringList& codes)
{
    // Empty codes are looked for first, so two empty ones give Empty and not Duplicate.
    for (const QString& code : codes) {
        if (code.isEmpty())
            return LanguageCodesFault::Empty;
    }
    // The set drops repeated codes: three codes with two equal ones leave a size of 2 against 3.
    if (QSet<QString>(codes.begin(), codes.end()).size() != codes.size())
        return LanguageCodesFault::Duplicate;
    return LanguageCodesFault::None;
}

bool WriteLanguageCodes(CatalogDatabase& database, const QStringList& codes, const QString& identification,
                        const QDateTime& now)
{
    return InTransaction(database, identification, now, [&] {
        // The old rows go first, so a shorter list leaves no former language behind.
        if (!database.DeleteAllRows(QStringLiteral("tl_Language")))
            return false;
        for (int n = 0; n < codes.size(); ++n) {
            if (!database.InsertRow(QStringLiteral("tl_Language"),
                                    {{QStringLiteral("Code"), n + 1}, {QStringLiteral("Language"), codes[n]}}))
                return false;
        }
        return true;
    });
}

bool ReadDatabaseOptions(CatalogDatabase& database, QString& version, int32_t& languages)
{
    QSqlQuery query(database.Connection());
    query.prepare(QStringLiteral("SELECT Version, Languages FROM tl_Database ORDER BY rowid LIMIT 1"));
    if (!database.Run(query))
        return false;
    // Set only after the query has run, so a query that fails there leaves the caller's values
    // alone. An error from ReadToEnd comes after they have changed.
    version = QStringLiteral("1");
    languages = 1;
    if (query.next()) {
        version = TextValue(query.value(0));
        languages = LongValue(query.value(1));
    }
    return database.ReadToEnd(query);
}

bool WriteDatabaseOptions(CatalogDatabase& database, const QString& version, int32_t languages,
                          const QString& identification, const QDateTime& now)
{
    return InTransaction(database, identification, now, [&] {
        // The stamp adds the record when there is none; the options follow.
        if (StampModification(database, identification, now) != 0)
            return false;
        const CatalogRecord options{{QStringLiteral("Version"), version}, {QStringLiteral("Languages"), languages}};
        // This picks the same first row by rowid that ReadDatabaseOptions reads.
        QSqlQuery first(database.Connection());
        first.prepare(QStringLiteral("SELECT rowid FROM tl_Database ORDER BY rowid LIMIT 1"));
        if (!database.Run(first) || !first.next()) {
            database.ReadToEnd(first);
            return false;
        }
        return database.UpdateRows(QStringLiteral("tl_Database"), options, QStringLiteral("rowid"), first.value(0));
    });
}
