/*
 * Opens a tile database read-only, turns a failed open into text for the user and finds the
 * database file a project names. OpenCatalogueFile only reports its reason through error;
 * ShowDatabaseError puts a reason on screen, with the text DatabaseErrorText builds. The collation
 * is registered after the open has succeeded, so a query that names CASEFOLD needs a connection
 * opened here.
 */
#include "catalogue/CatalogueFile.h"

#include "CatalogDatabase.h"

#include "files/FileLookup.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "CatalogueStringIds.h"

#include <QDir>

#include <sqlite3.h>


namespace {

constexpr qsizetype kReasonLength = 255;

int CaseFoldCompare(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    // SQLite gives the lengths in bytes and does not promise a closing zero, so both lengths go
    // into the conversion.
    const QString a = QString::fromUtf8(static_cast<const char*>(left), leftLength);
    const QString b = QString::fromUtf8(static_cast<const char*>(right), rightLength);
    return a.compare(b, Qt::CaseInsensitive);
}

bool AddCaseFoldCollation(CatalogDatabase& file)
{
    sqlite3* connection = file.Handle();
    return connection
           && sqlite3_create_collation(connection, "CASEFOLD", SQLITE_UTF8, nullptr, CaseFoldCompare) == SQLITE_OK;
}

} // namespace

bool OpenCatalogueFile(CatalogDatabase& file, const QString& path, QString& error, bool* inUse)
{
    // The open checks every table and column the program reads.
    const CatalogDatabase::OpenResult opened = file.Open(path, QString(), CatalogDatabase::Sharing::ReadOnly);
    // A file stopped for a reason of the moment is not refused for good.
    if (inUse)
        *inUse = opened == CatalogDatabase::OpenResult::InUse || opened == CatalogDatabase::OpenResult::NotNow;
    // NotNow sets inUse too but falls through to the next check, which gives the store's own
    // reason.
    if (opened == CatalogDatabase::OpenResult::InUse) {
        error = platform::LoadStr(kStrCatalogueInUse).arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (opened != CatalogDatabase::OpenResult::Opened) {
        error = file.LastError();
        return false;
    }
    // SQLite keeps collations per connection, not in the file; without this one a statement naming
    // CASEFOLD would not prepare, so the whole open fails.
    if (!AddCaseFoldCollation(file)) {
        error = QStringLiteral("The database %1 cannot compare texts without regard to case.").arg(path);
        file.Close();
        return false;
    }
    return true;
}

QString DatabaseErrorText(const QString& reason)
{
    return platform::LoadStr(kStrDatabaseError) + QStringLiteral(":\n") + reason.left(kReasonLength);
}

void ShowDatabaseError(platform::UiServices& ui, const QString& reason)
{
    ui.messageBox(kStrDatabaseError, DatabaseErrorText(reason), platform::MessageIcon::Stop);
}

QString DatabaseFileInFolder(const QString& databaseFolder, const QString& fileName)
{
    if (databaseFolder.isEmpty() || fileName.isEmpty() || platform::HasDriveLetter(fileName)
        || fileName.contains(QLatin1Char(':')))
        return {};
    // The extension is added to whatever name is given: "Tiles" looks for "Tiles.mdb", and
    // "Tiles.mdb" would look for "Tiles.mdb.mdb".
    return platform::FindInFolder(databaseFolder, fileName + QStringLiteral(".mdb")).value_or(QString());
}
