#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class CatalogDatabase;
class QDateTime;

// The language table and the database record of a catalogue, as the
// language and database-options dialogs write them. Each write runs in one
// transaction together with the modification stamp: a database error rolls
// all of it back (the database's LastError() says why) and stamps nothing.

enum class LanguageCodesFault {
    None,
    Empty,     // a code is missing
    Duplicate, // two codes are equal (letter case counts)
};

LanguageCodesFault CheckLanguageCodes(const QStringList& codes);

// Replaces tl_Language with the codes as languages 1 to n, then stamps.
bool WriteLanguageCodes(CatalogDatabase& database, const QStringList& codes, const QString& identification,
                        const QDateTime& now);

// Sets tl_Database's Version and Languages (1 to 5), adding the record when
// there is none, then stamps.
bool WriteDatabaseOptions(CatalogDatabase& database, const QString& version, int32_t languages,
                          const QString& identification, const QDateTime& now);

// Version and Languages of tl_Database; false on a database error. No
// record gives "1" and 1.
bool ReadDatabaseOptions(CatalogDatabase& database, QString& version, int32_t& languages);
