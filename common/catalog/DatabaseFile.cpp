/*
 * Tells what lies at a database path from the file's first bytes, words the reason when it cannot
 * be used, and does the file work around a database: rolling an interrupted write back and copying
 * through SQLite's backup. CopyDatabaseFile inspects its source first and passes on
 * DatabaseFileProblem's message; RollBackJournal does not inspect, so its caller must know what
 * the path holds. Nothing is remembered between calls, so an answer describes the file only at the
 * moment it was looked at.
 */
#include "DatabaseFile.h"

#include "SqliteErrorText.h"
#include "files/RegularFile.h"
#include "CatalogConnectionGuard.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

// The first bytes of an SQLite 3 file.
constexpr char sqliteMagic[] = "SQLite format 3";
// Jet (".mdb") and ACE (".accdb") files carry their engine's name from byte 4.
constexpr char jetMagic[] = "Standard Jet DB";
constexpr char aceMagic[] = "Standard ACE DB";
constexpr int accessMagicOffset = 4;
// The SQLite header: its size, where the page size (2 bytes) and the page
// count (4 bytes, big-endian) stand, and the two change counters that must
// agree for the page count to be valid.
constexpr int sqliteHeaderSize = 100;
constexpr int pageSizeOffset = 16;
constexpr int changeCounterOffset = 24;
constexpr int pageCountOffset = 28;
constexpr int validForOffset = 92;

// Each step moves the earlier bytes up by eight bits: the bytes 10 00 (hex) give 0x1000, which is
// 4096. The cast to quint8 matters because char may be signed, and a byte of 0x80 or more would
// then set all the higher bits. The caller must see to it that offset + length lies within
// `bytes`.
quint32 BigEndianAt(const QByteArray& bytes, int offset, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[offset + i]);
    return value;
}

// Whether the file is shorter than its header: a header cut itself, or
// fewer bytes than the pages the header counts.
bool IsCutShort(const QByteArray& header, qint64 fileSize)
{
    if (header.size() < sqliteHeaderSize)
        return true;
    const quint32 pageSizeField = BigEndianAt(header, pageSizeOffset, 2);
    // 65536 does not fit in the two-byte field, so the SQLite format writes it as 1.
    const qint64 pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    const quint32 pageCount = BigEndianAt(header, pageCountOffset, 4);
    const bool countValid = pageCount != 0
                            && BigEndianAt(header, changeCounterOffset, 4) == BigEndianAt(header, validForOffset, 4);
    // With 4096-byte pages and a count of 10 the file must have at least 40960 bytes; a longer
    // file is not called short. When the count is zero or stale, or the page size is below
    // SQLite's minimum of 512, the size cannot be judged and the file passes as not cut.
    return pageSize >= 512 && countValid && fileSize < pageSize * static_cast<qint64>(pageCount);
}

bool HasAt(const QByteArray& header, int offset, const char* magic)
{
    // Counting the zero makes the name match whole, not just as the start of a longer one. For a
    // file that ends too early mid() answers fewer bytes, which never equal the expected ones, so
    // an empty file matches no magic.
    const QByteArray expected(magic, qstrlen(magic) + 1); // with its terminating zero
    return header.mid(offset, expected.size()) == expected;
}

// Closes both connections of a backup on every path.
struct SqlitePair {
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    // sqlite3_close() does nothing on null, which covers a target that was never opened. A
    // connection whose open failed must still be closed. A backup between the two must be finished
    // before this runs, because SQLite does not close a connection with an unfinished backup.
    ~SqlitePair()
    {
        sqlite3_close(target);
        sqlite3_close(source);
    }
};

// `code` is used only when there is no connection to ask: sqlite3_open_v2() leaves a null one when
// it has no memory for it.
QString SqliteError(sqlite3* connection, int code)
{
    return SqliteErrorText(connection ? sqlite3_errcode(connection) : code);
}

// Why no file can be made in the folder, from what the file system shows.
QString UnwritableFolderReason(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return QStringLiteral("složka neexistuje");
    if (!info.isWritable())
        return QStringLiteral("do složky nemáte právo zapisovat");
    // Reached when the folder exists and looks writable but the file still could not be made, as
    // on a full disk.
    return QStringLiteral("soubor v ní nelze vytvořit");
}

bool Backup(const QString& source, const QString& target, QString& error)
{
    SqlitePair pair;
    int code = sqlite3_open_v2(QFile::encodeName(source).constData(), &pair.source,
                               SQLITE_OPEN_READONLY, nullptr);
    // Without SQLITE_OPEN_CREATE the target must exist already; it is the temporary file that
    // CopyDatabaseFile has just made.
    if (code == SQLITE_OK)
        code = sqlite3_open_v2(QFile::encodeName(target).constData(), &pair.target,
                               SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        // The target is opened only after the source succeeded, so a target that is not null is
        // the connection that failed.
        error = SqliteError(pair.target ? pair.target : pair.source, code);
        return false;
    }
    sqlite3_busy_timeout(pair.source, 5000);
    sqlite3_backup* backup = sqlite3_backup_init(pair.target, "main", pair.source, "main");
    // SQLite leaves the reason for a refused start on the target connection, not on the source.
    if (!backup) {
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

// What lies in a file's place instead of a file, in Czech.
QString KindReason(platform::FileKind kind)
{
    switch (kind) {
    case platform::FileKind::Folder: return QStringLiteral("je to složka");
    case platform::FileKind::Pipe: return QStringLiteral("je to pojmenovaná roura (FIFO)");
    case platform::FileKind::Socket: return QStringLiteral("je to soket");
    case platform::FileKind::Link: return QStringLiteral("je to symbolický odkaz");
    default: return QStringLiteral("je to zařízení");
    }
}

// The first of the files SQLite keeps beside the database that is there and
// is not a regular file (a link included), with its kind; none when all are
// regular files or missing.
std::optional<std::pair<QString, platform::FileKind>> CompanionNotAFile(const QString& path)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString companion = path + QLatin1String(suffix);
        const platform::FileKind kind = platform::KindInPlace(companion);
        if (kind != platform::FileKind::Regular)
            return std::make_pair(companion, kind);
    }
    return std::nullopt;
}

} // namespace

DatabaseFileKind InspectDatabaseFile(const QString& path)
{
    QFile file;
    switch (platform::OpenRegularFile(path, file)) {
    case platform::FileKind::Regular: break;
    case platform::FileKind::Missing: return DatabaseFileKind::Missing;
    case platform::FileKind::Denied:
    case platform::FileKind::Unopened: return DatabaseFileKind::Unreadable;
    default: return DatabaseFileKind::NotAFile;
    }
    // A shorter file gives fewer than 100 bytes. One cut to 20 bytes still carries the SQLite
    // magic, so it is recognised as SQLite and then found short by IsCutShort.
    const QByteArray header = file.read(sqliteHeaderSize);
    if (HasAt(header, 0, sqliteMagic) && CompanionNotAFile(path))
        return DatabaseFileKind::CompanionNotAFile;
    if (HasAt(header, 0, sqliteMagic))
        return IsCutShort(header, file.size()) && !HasHotJournal(path) ? DatabaseFileKind::Damaged
                                                                       : DatabaseFileKind::SQLite;
    if (HasAt(header, accessMagicOffset, jetMagic) || HasAt(header, accessMagicOffset, aceMagic))
        return DatabaseFileKind::Access;
    return DatabaseFileKind::Other;
}

QString DatabaseFileProblem(DatabaseFileKind kind, const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    switch (kind) {
    case DatabaseFileKind::Missing:
        return QStringLiteral("Databáze „%1“ neexistuje.").arg(name);
    case DatabaseFileKind::Unreadable:
        return QStringLiteral("Databázi „%1“ nelze číst: chybí oprávnění ke čtení souboru.").arg(name);
    case DatabaseFileKind::NotAFile:
        return QStringLiteral("„%1“ není soubor databáze: %2.").arg(name, KindReason(platform::KindOfFile(path)));
    case DatabaseFileKind::CompanionNotAFile: {
        // The kind does not say which companion it was, so the search is repeated. The companion
        // may have gone since the inspection; the database's own path then fills its place in the
        // message.
        const auto companion = CompanionNotAFile(path);
        return QStringLiteral("Databázi „%1“ nelze otevřít: „%2“ vedle ní není soubor, %3.")
            .arg(name, QDir::toNativeSeparators(companion ? companion->first : path),
                 KindReason(companion ? companion->second : platform::FileKind::Unopened));
    }
    case DatabaseFileKind::Access:
        return QStringLiteral("„%1“ je databáze Microsoft Access. Tento program čte databáze dlaždic jen ve formě "
                              "SQLite; vyexportujte katalog ze staré databáze do XML a naimportujte jej do nové "
                              "databáze.")
            .arg(name);
    case DatabaseFileKind::Damaged:
        return QStringLiteral("Databáze „%1“ je poškozená: soubor je kratší, než udává jeho hlavička (byl "
                              "zkrácen nebo nedokopírován). Otevřete její zálohu.")
            .arg(name);
    case DatabaseFileKind::Other:
        return QStringLiteral("„%1“ není databáze dlaždic.").arg(name);
    case DatabaseFileKind::SQLite:
        break;
    }
    return QString();
}

bool IsLockedElsewhere(int sqliteCode)
{
    // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool HasHotJournal(const QString& path)
{
    // SQLite reads the header's first byte: the journal's magic number, or
    // zero once the header has been zeroed.
    QFile journal;
    char first = 0;
    // getChar() fails on an empty journal, so `first` is tested only once a byte has been read. A
    // missing journal ends at the first condition.
    return platform::OpenRegularFile(path + QStringLiteral("-journal"), journal) == platform::FileKind::Regular
           && journal.getChar(&first) && first != 0;
}

JournalRollBack RollBackJournal(const QString& path, QString& error, int waitMilliseconds)
{
    sqlite3* connection = nullptr;
    CatalogLockWait wait;
    // Without SQLITE_OPEN_CREATE a missing database is an error here instead of a new empty file.
    int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK) {
        wait.Install(connection, waitMilliseconds);
        // A plain BEGIN would take no lock and leave the journal alone. IMMEDIATE takes the write
        // lock at once, and the ROLLBACK after it ends the transaction, which has changed nothing
        // itself.
        code = sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK)
            code = sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Also the answer when there was no journal to roll back: taking and releasing the lock is
    // enough.
    JournalRollBack result = JournalRollBack::RolledBack;
    // A lock code is also not SQLITE_OK, so it must be tested first, or a busy database would be
    // reported as Failed.
    if (IsLockedElsewhere(code)) {
        error = SqliteError(connection, code);
        result = JournalRollBack::InUse;
    } else if (code != SQLITE_OK) {
        error = QStringLiteral("Databáze „%1“ obsahuje nedokončený zápis, který nelze vrátit (%2). Otevřete ji "
                               "v editoru katalogu nebo ověřte, že do její složky lze zapisovat.")
                    .arg(QDir::toNativeSeparators(path), SqliteError(connection, code));
        result = JournalRollBack::Failed;
    }
    // Closed only after the messages above have read the error from the connection.
    sqlite3_close(connection);
    return result;
}

bool CopyDatabaseFile(const QString& source, const QString& target, QString& error)
{
    // Refused before anything is made in the target's folder.
    const DatabaseFileKind kind = InspectDatabaseFile(source);
    if (kind != DatabaseFileKind::SQLite) {
        error = DatabaseFileProblem(kind, source);
        return false;
    }
    const QFileInfo targetInfo(target);
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems. For a target "a.db" its name is ".a.db." with six characters that make it unique.
    QTemporaryFile temporary(targetInfo.absolutePath() + QStringLiteral("/.")
                             + targetInfo.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        error = QStringLiteral("Do složky souboru „%1“ nelze zapisovat: %2")
                    .arg(QDir::toNativeSeparators(target), UnwritableFolderReason(targetInfo.absolutePath()));
        return false;
    }
    // The file stays on disk under its name after close(), and SQLite takes an empty file as an
    // empty database, so the backup can open it. On the failures below, the destructor of
    // `temporary` deletes it.
    temporary.close();
    if (!Backup(source, temporary.fileName(), error))
        return false;
    // QTemporaryFile makes its file readable by the owner only, and the rename would carry that
    // over to the target.
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                             | QFile::ReadOther);
    // rename() replaces an existing target in one step.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        error = QStringLiteral("Soubor „%1“ nelze vytvořit.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // The file now bears the target's name; without this the destructor would still try to remove
    // the temporary one.
    temporary.setAutoRemove(false);
    return true;
}
