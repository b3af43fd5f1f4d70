/*
 * Tells from a file's leading bytes whether it is an SQLite database, words the reason when it is
 * not, and copies one database to another path. The copy runs in a fixed order: inspect the
 * source, create a temporary file beside the target, fill it through SQLite's backup interface,
 * set its permissions, then rename it. Failure reasons travel back through the caller's error
 * string.
 */
#include "DatabaseFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cstdio>

namespace {

// The first bytes of an SQLite 3 file.
constexpr char sqliteMagic[] = "SQLite format 3";
// Jet (".mdb") and ACE (".accdb") files carry their engine's name from byte 4.
constexpr char jetMagic[] = "Standard Jet DB";
constexpr char aceMagic[] = "Standard ACE DB";
constexpr int accessMagicOffset = 4;

bool HasAt(const QByteArray& header, int offset, const char* magic)
{
    // The zero counts in the match, so 16 bytes are compared for "SQLite format 3" and a longer
    // text with the same start does not pass. A header too short gives a shorter piece, which
    // compares unequal.
    const QByteArray expected(magic, qstrlen(magic) + 1); // with its terminating zero
    return header.mid(offset, expected.size()) == expected;
}

// Closes both connections of a backup on every path.
struct SqlitePair {
    // Both start null because closing a null connection does nothing, which covers a second open
    // that was never tried.
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    ~SqlitePair()
    {
        sqlite3_close(target);
        sqlite3_close(source);
    }
};

QString SqliteError(sqlite3* connection, int code)
{
    // SQLite may leave no connection at all when an open fails; the code's general text then has
    // to do.
    return QString::fromUtf8(connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code));
}

bool Backup(const QString& source, const QString& target, QString& error)
{
    SqlitePair pair;
    int code = sqlite3_open_v2(QFile::encodeName(source).constData(), &pair.source,
                               SQLITE_OPEN_READONLY, nullptr);
    // Opened without the create flag, so the target must already exist; the caller's empty
    // temporary file serves, as SQLite takes an empty file for an empty database.
    if (code == SQLITE_OK)
        code = sqlite3_open_v2(QFile::encodeName(target).constData(), &pair.target,
                               SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        // The target's handle is set only once the second open was tried, so when present it holds
        // the message that matters.
        error = SqliteError(pair.target ? pair.target : pair.source, code);
        return false;
    }
    // Waits up to 5000 milliseconds for a lock that another connection holds on the source.
    sqlite3_busy_timeout(pair.source, 5000);
    sqlite3_backup* backup = sqlite3_backup_init(pair.target, "main", pair.source, "main");
    if (!backup) {
        // A failed start leaves its error in the target connection, so the code passed here is
        // only a fallback.
        error = SqliteError(pair.target, SQLITE_ERROR);
        return false;
    }
    sqlite3_backup_step(backup, -1);
    code = sqlite3_backup_finish(backup);
    if (code != SQLITE_OK) {
        error = SqliteError(pair.target, code);
        return false;
    }
    return true;
}

} // namespace

DatabaseFileKind InspectDatabaseFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return DatabaseFileKind::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DatabaseFileKind::Unreadable;
    // The longest comparison ends at byte 20 (offset 4 plus 16), so 32 bytes are enough.
    const QByteArray header = file.read(32);
    if (HasAt(header, 0, sqliteMagic))
        return DatabaseFileKind::SQLite;
    if (HasAt(header, accessMagicOffset, jetMagic) || HasAt(header, accessMagicOffset, aceMagic))
        return DatabaseFileKind::Access;
    return DatabaseFileKind::Other;
}

QString DatabaseFileProblem(DatabaseFileKind kind, const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    switch (kind) {
    case DatabaseFileKind::Missing:
        return QStringLiteral("The database \"%1\" does not exist.").arg(name);
    case DatabaseFileKind::Unreadable:
        return QStringLiteral("The database \"%1\" cannot be read.").arg(name);
    case DatabaseFileKind::Access:
        return QStringLiteral("\"%1\" is a Microsoft Access database. This program reads tile "
                              "databases in the SQLite form only; export the catalogue from the "
                              "old database as XML and import it into a new database.")
            .arg(name);
    case DatabaseFileKind::Other:
        return QStringLiteral("\"%1\" is not a tile database.").arg(name);
    case DatabaseFileKind::SQLite:
        break;
    }
    return QString();
}

bool CopyDatabaseFile(const QString& source, const QString& target, QString& error)
{
    // Checked before anything is created, so a refused source leaves the target's folder
    // untouched.
    const DatabaseFileKind kind = InspectDatabaseFile(source);
    if (kind != DatabaseFileKind::SQLite) {
        error = DatabaseFileProblem(kind, source);
        return false;
    }
    const QFileInfo targetInfo(target);
    // Made in the target's own folder because a rename works only within one file system. For
    // "tiles.db" the pattern is ".tiles.db.XXXXXX", whose X's Qt replaces.
    QTemporaryFile temporary(targetInfo.absolutePath() + QStringLiteral("/.")
                             + targetInfo.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        error = QStringLiteral("Cannot write into the folder of \"%1\": %2")
                    .arg(QDir::toNativeSeparators(target), temporary.errorString());
        return false;
    }
    // Closing keeps the file on disk, so Backup can open it by name; the destructor removes it on
    // the early returns below.
    temporary.close();
    if (!Backup(source, temporary.fileName(), error))
        return false;
    // QTemporaryFile creates its file for the owner alone; the others get read access before the
    // file appears under its final name.
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                             | QFile::ReadOther);
    // rename() replaces an existing target in one step.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        error = QStringLiteral("Cannot create \"%1\".").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // Only after the rename has succeeded, since the temporary name no longer belongs to this
    // object.
    temporary.setAutoRemove(false);
    return true;
}
