#include "CatalogDatabase.h"

#include "CatalogConnectionGuard.h"
#include "CatalogFileCheck.h"
#include "CatalogReadFailure.h"
#include "CatalogReadWatch.h"
#include "CatalogSchema.h"
#include "CatalogValue.h"
#include "DatabaseFile.h"
#include "DatabasePassword.h"
#include "SqliteErrorText.h"
#include "TileFormLimits.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>

namespace {

const QString passwordTable = QStringLiteral("db_Password");

QString NewConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("quarn-catalog-%1").arg(++counter);
}

// An SQLite URI that opens the file read-write (read-only when it is write
// protected, or always) and never creates it.
QString NoCreateUri(const QString& path, bool readOnly)
{
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"))
           + (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
}

// Why SQLite could not read the database, in Czech with the file's name;
// SQLite's own words follow for whoever looks further.
QString UnreadableDatabase(const QString& file, const QString& reason)
{
    return QStringLiteral("Databázi „%1“ nelze přečíst: soubor je poškozený nebo to není databáze dlaždic (%2).")
        .arg(QDir::toNativeSeparators(file), reason);
}

// What a failed read of the open says of the file: a lock is another
// program's, a stop, a lack of memory or a failed disk read is the
// moment's; only the rest is the file's own.
CatalogDatabase::OpenResult FailureKind(int sqliteCode)
{
    if (IsLockedElsewhere(sqliteCode))
        return CatalogDatabase::OpenResult::InUse;
    switch (sqliteCode & 0xff) {
    case SQLITE_INTERRUPT:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
        return CatalogDatabase::OpenResult::NotNow;
    default:
        return CatalogDatabase::OpenResult::Failed;
    }
}

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The schema's own spelling of a column, or nothing when it is none.
const CatalogColumn* ColumnOf(const CatalogTable& table, const QString& column, QString& error)
{
    const CatalogColumn* found = FindCatalogColumn(table, column);
    if (!found)
        error = QStringLiteral("Tabulka %1 nemá sloupec %2.").arg(table.name, column);
    return found;
}

// `valueRefused` tells a value the column cannot hold from a column that
// is none of the table's.
std::optional<PreparedValues> PrepareValues(const CatalogTable& table, const CatalogRecord& record,
                                      QString& error, bool& valueRefused)
{
    PreparedValues prepared;
    for (const CatalogField& field : record) {
        const CatalogColumn* column = ColumnOf(table, field.column, error);
        if (!column)
            return std::nullopt;
        if (column->autoNumber) {
            error = QStringLiteral("Sloupec %1 tabulky %2 čísluje databáze sama.").arg(column->name, table.name);
            return std::nullopt;
        }
        const std::optional<QVariant> value = StorableValue(*column, field.value, error);
        valueRefused = !value;
        if (!value)
            return std::nullopt;
        prepared.columns << Quoted(column->name);
        prepared.values << *value;
    }
    return prepared;
}

// The row by its first name in the table's order: a tile by Title1, a brand
// by FullName, a type by Type1.
QString RowLabel(const CatalogTable& table, const CatalogRecord& record)
{
    QString name;
    for (const CatalogColumn& column : table.columns) {
        for (const CatalogField& field : record) {
            if (name.isEmpty() && column.type == CatalogColumnType::Text && field.column == column.name)
                name = TextValue(field.value);
        }
    }
    // A name past what a message shows is cut; what no text file carries
    // shows as "?".
    constexpr qsizetype kShownLength = 60;
    name = ShownText(name.size() > kShownLength ? name.left(kShownLength) + QStringLiteral("…") : name);
    return table.name == QLatin1String("tl_Tile") ? QStringLiteral("dlaždici „%1“").arg(name)
                                                  : QStringLiteral("řádek „%1“ tabulky %2").arg(name, table.name);
}

// A refusal that concerns the row itself rather than the file: the message
// names the row and the file, as a refusal of its values does.
bool RefusesTheRow(int sqliteCode)
{
    return sqliteCode == SQLITE_CONSTRAINT_UNIQUE || sqliteCode == SQLITE_CONSTRAINT_PRIMARYKEY
           || (sqliteCode & 0xFF) == SQLITE_FULL;
}

QString RowRefused(const CatalogTable& table, const CatalogRecord& record, const QString& path, const QString& why)
{
    return QStringLiteral("Nelze zapsat %1 do databáze „%2“: %3")
        .arg(RowLabel(table, record), QDir::toNativeSeparators(path), why);
}

// The values of a row as the columns will store them; a value that does not
// fit refuses the row, naming it.
std::optional<PreparedValues> PrepareRow(const CatalogTable& table, const CatalogRecord& record, QString& error,
                                         bool& valueRefused)
{
    std::optional<PreparedValues> prepared = PrepareValues(table, record, error, valueRefused);
    if (!prepared)
        error = QStringLiteral("Nelze zapsat %1: %2").arg(RowLabel(table, record), error);
    return prepared;
}

void BindAll(QSqlQuery& query, const QVariantList& values)
{
    for (const QVariant& value : values)
        query.addBindValue(value);
}

} // namespace

CatalogDatabase::CatalogDatabase() : guard(std::make_unique<CatalogConnectionGuard>()) {}

CatalogDatabase::~CatalogDatabase()
{
    Close();
}

QSqlDatabase CatalogDatabase::Connection() const
{
    return connectionName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(connectionName, false);
}

sqlite3* CatalogDatabase::Handle() const
{
    const QSqlDatabase connection = Connection();
    const QVariant handle = connection.isOpen() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

void CatalogDatabase::SetStopFlag(const std::atomic<bool>* stop)
{
    guard->SetStopFlag(stop);
}

void CatalogDatabase::SetStatementLimit(int milliseconds)
{
    guard->SetStatementLimit(milliseconds);
}

bool CatalogDatabase::IsOpen() const
{
    return !connectionName.isEmpty();
}

void CatalogDatabase::Close()
{
    if (connectionName.isEmpty())
        return;
    guard->Uninstall();
    openingReads.reset();
    {
        QSqlDatabase connection = QSqlDatabase::database(connectionName, false);
        connection.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    connectionName.clear();
    path.clear();
}

bool CatalogDatabase::Fail(const QString& message)
{
    lastError = message;
    lastSqliteCode = 0;
    return false;
}

bool CatalogDatabase::Fail(const QSqlError& error)
{
    lastSqliteCode = error.nativeErrorCode().toInt();
    switch (lastSqliteCode & 0xff) {
    case SQLITE_INTERRUPT:
        lastError = guard->Stopped() ? CatalogReadStopped(path) : CatalogReadFailure(path, lastSqliteCode);
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_TOOBIG:
    case SQLITE_NOMEM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
        lastError = CatalogReadFailure(path, lastSqliteCode);
        break;
    default:
        lastError = SqliteErrorText(error);
    }
    return false;
}

CatalogDatabase::OpenResult CatalogDatabase::Refuse(OpenResult result, const QString& message)
{
    Close();
    lastError = message;
    return result;
}

CatalogDatabase::OpenResult CatalogDatabase::Open(const QString& file, const QString& password, Sharing sharing,
                                                  const OpeningCheck& check)
{
    Close();
    lastError.clear();
    lastSqliteCode = 0;
    QDeadlineTimer lockWait(kLockWaitMilliseconds);
    switch (const DatabaseFileKind kind = InspectDatabaseFile(file)) {
    case DatabaseFileKind::SQLite:
        break;
    case DatabaseFileKind::Missing:
        return Refuse(OpenResult::Missing, DatabaseFileProblem(kind, file));
    case DatabaseFileKind::Access:
        return Refuse(OpenResult::AccessFile, DatabaseFileProblem(kind, file));
    case DatabaseFileKind::NotAFile:
    case DatabaseFileKind::Unreadable:
    case DatabaseFileKind::Damaged:
    case DatabaseFileKind::CompanionNotAFile:
    case DatabaseFileKind::Other:
        return Refuse(OpenResult::NotADatabase, DatabaseFileProblem(kind, file));
    }
    // A read-only connection cannot roll an interrupted write back, and
    // SQLite refuses to read past it: the roll-back is made first, on a
    // connection of its own that may write.
    // A writing connection rolls a hot journal back at its first read.
    journalRolledBack = HasHotJournal(file);
    if (sharing == Sharing::ReadOnly && journalRolledBack) {
        QString error;
        switch (RollBackJournal(file, error, int(lockWait.remainingTime()))) {
        case JournalRollBack::RolledBack:
            qInfo().noquote() << QStringLiteral("Nedokončený zápis do databáze %1 byl vrácen (žurnál %1-journal).")
                                     .arg(QDir::toNativeSeparators(file));
            break;
        case JournalRollBack::InUse:
            return Refuse(OpenResult::InUse, CatalogInUseMessage(file));
        case JournalRollBack::Failed:
            return Refuse(OpenResult::Failed, error);
        }
    }
    connectionName = NewConnectionName();
    bool opened = false;
    QString openError;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        connection.setDatabaseName(NoCreateUri(file, sharing == Sharing::ReadOnly));
        // The wait is set before the first statement: whatever reads the
        // schema first waits only what is left of the open's one wait.
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1")
                                         .arg(std::max<qint64>(lockWait.remainingTime(), 1)));
        opened = connection.open();
        openError = connection.lastError().text();
    }
    if (!opened)
        return Refuse(OpenResult::Failed, UnreadableDatabase(file, openError));
    path = file;
    if (!guard->Install(Handle(), int(std::max<qint64>(lockWait.remainingTime(), 1)), file))
        return Refuse(OpenResult::Failed, CatalogReadFailure(file, SQLITE_ERROR));
    if (sharing == Sharing::Exclusive && !TakeExclusiveLock())
        return Refuse(OpenResult::InUse, CatalogInUseMessage(file));
    // Closing the last connection of a file in WAL mode copies the WAL into
    // it: a file the open refuses keeps its bytes, the WAL stays beside it.
    // A file the open takes is closed as every other one.
    sqlite3_db_config(Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const OpenResult result = CheckOpened(file, password, sharing, check,
                                          int(std::max<qint64>(lockWait.remainingTime(), 1)));
    if (result == OpenResult::Opened)
        sqlite3_db_config(Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return result;
}

CatalogDatabase::OpenResult CatalogDatabase::CheckOpened(const QString& file, const QString& password,
                                                         Sharing sharing, const OpeningCheck& check,
                                                         int lockWaitMilliseconds)
{
    // The first read waits what is left of the wait for a lock held
    // elsewhere (another program writing the catalogue) and then gives up:
    // the file is in use, not damaged. The read lock it takes stays until
    // the open's last read, so that a writer that comes meanwhile waits
    // for the open instead of failing one of its reads.
    std::optional<CatalogFileProblem> problem;
    bool matches = false;
    bool passwordRead = false;
    bool checked = false;
    if (SetLockWait(lockWaitMilliseconds) && Connection().transaction()) {
        problem = CheckFileWatched(file);
        passwordRead = !problem && PasswordMatches(password, matches);
        checked = passwordRead && matches && (!check || check(*this));
        if (checked && sharing == Sharing::ReadOnly)
            KeepOpeningReads();
        else
            Connection().commit();
    }
    SetLockWait(kLockWaitMilliseconds);
    if (problem && (problem->sqliteCode & 0xff) == SQLITE_INTERRUPT && guard->Stopped())
        return Refuse(OpenResult::NotNow, CatalogReadStopped(file));
    if (problem)
        return Refuse(FailureKind(problem->sqliteCode),
                      problem->sqliteCode ? problem->message : RefusedAtOpen(problem->message, journalRolledBack));
    const bool locked = IsLockedElsewhere(lastSqliteCode);
    const QString reason = lastError;
    if (!passwordRead)
        return locked ? Refuse(OpenResult::InUse, CatalogInUseMessage(file))
                      : Refuse(FailureKind(lastSqliteCode), reason);
    if (!matches)
        return Refuse(OpenResult::WrongPassword, QStringLiteral("Heslo k databázi „%1“ není platné.")
                                                     .arg(QDir::toNativeSeparators(file)));
    if (!checked)
        return Refuse(FailureKind(lastSqliteCode), locked ? CatalogInUseMessage(file) : reason);
    return OpenResult::Opened;
}

std::optional<CatalogFileProblem> CatalogDatabase::CheckFileWatched(const QString& file)
{
    // The check reads every page of the file, on this connection's handle
    // (so that it reads in the open's one read transaction).
    sqlite3* handle = Handle();
    std::optional<CatalogFileProblem> problem;
    RunWatched(file, [&problem, handle, &file] { problem = CheckTileCatalogFile(handle, file); });
    return problem;
}

bool CatalogDatabase::ReadWatched(const std::function<bool()>& read)
{
    bool readAll = false;
    RunWatched(path, [&readAll, &read] { readAll = read(); });
    // The stop was of this read only: the connection's later reads go on.
    const bool stopped = guard->Stopped();
    guard->ClearStop();
    if (!stopped)
        return readAll;
    lastError = CatalogReadStopped(path);
    return false;
}

void CatalogDatabase::RunWatched(const QString& file, const std::function<void()>& run)
{
    // The program's window may run the read on a thread of its own, on
    // this connection, while nothing else uses it (SQLite is built
    // serialized, so the handle may change threads).
    CatalogConnectionGuard* connectionGuard = guard.get();
    connectionGuard->ClearStop();
    RunWatchedCatalogRead({file, run, [connectionGuard] { return connectionGuard->ReadShare(); },
                           [connectionGuard] { connectionGuard->StopReading(); }});
}

void CatalogDatabase::KeepOpeningReads()
{
    openingReads = std::make_unique<QObject>();
    // The next turn of the program's own loop, not one of a wait for a
    // later open's check: the caller's reads after this open are still to
    // come then.
    QTimer::singleShot(0, openingReads.get(), [this] {
        AfterCatalogReadWait(openingReads.get(), [this] { EndOpeningReads(); });
    });
}

void CatalogDatabase::EndOpeningReads()
{
    if (!openingReads)
        return;
    openingReads.reset();
    Connection().commit();
}

bool CatalogDatabase::SetLockWait(int milliseconds)
{
    // Not a statement: setting the wait must not itself wait.
    guard->SetLockWait(milliseconds);
    return true;
}

bool CatalogDatabase::TakeExclusiveLock()
{
    // In exclusive locking mode the lock of the first write transaction is
    // kept until the connection closes; an empty one takes it.
    SetLockWait(0);
    for (const char* statement : {"PRAGMA locking_mode = EXCLUSIVE",
                                  "BEGIN EXCLUSIVE", "COMMIT"}) {
        QSqlQuery query(Connection());
        if (!query.exec(QString::fromLatin1(statement)))
            return false;
    }
    return true;
}

bool CatalogDatabase::PasswordMatches(const QString& password, bool& matches)
{
    QSqlQuery exists(Connection());
    if (!Prepare(exists, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?")))
        return false;
    exists.addBindValue(passwordTable);
    if (!Run(exists) || !exists.next())
        return false;
    matches = true;
    if (exists.value(0).toInt() == 0)
        return true;
    QSqlQuery query(Connection());
    if (!Prepare(query, QStringLiteral("SELECT Digest, Iterations, Salt, Hash FROM db_Password")) || !Run(query))
        return false;
    if (query.next()) {
        const DatabasePassword::Hash stored{TextValue(query.value(0)), LongValue(query.value(1)),
                                            BytesValue(query.value(2)), BytesValue(query.value(3))};
        matches = DatabasePassword::Matches(password, stored);
    }
    return true;
}

bool CatalogDatabase::Prepare(QSqlQuery& query, const QString& sql)
{
    if (query.prepare(sql))
        return true;
    return Fail(query.lastError());
}

bool CatalogDatabase::HasColumns(const QString& table, const QStringList& columns)
{
    QSqlQuery query(Connection());
    // A view answers pragma_table_info as a table does: only a table counts.
    if (!Prepare(query, QStringLiteral("SELECT columns.name FROM sqlite_master, pragma_table_info(sqlite_master.name) "
                                       "AS columns WHERE sqlite_master.type = 'table' "
                                       "AND sqlite_master.name = ? COLLATE NOCASE")))
        return false;
    query.addBindValue(table);
    if (!Run(query))
        return false;
    QStringList present;
    while (query.next())
        present << query.value(0).toString();
    if (present.isEmpty())
        return Fail(QStringLiteral("Databáze „%1“ nemá tabulku %2.").arg(QDir::toNativeSeparators(path), table));
    for (const QString& column : columns) {
        if (!present.contains(column, Qt::CaseInsensitive))
            return Fail(QStringLiteral("Tabulka %1 databáze „%2“ nemá sloupec %3.")
                            .arg(table, QDir::toNativeSeparators(path), column));
    }
    return true;
}

bool CatalogDatabase::Run(QSqlQuery& query)
{
    if (query.exec())
        return true;
    return Fail(query.lastError());
}

bool CatalogDatabase::ReadToEnd(const QSqlQuery& query)
{
    return !query.lastError().isValid() || Fail(query.lastError());
}

std::optional<int32_t> CatalogDatabase::InsertRow(const QString& tableName, const CatalogRecord& record)
{
    lastWriteRefused = false;
    const CatalogTable* table = FindCatalogTable(tableName);
    if (!table) {
        Fail(QStringLiteral("%1 není tabulka katalogu.").arg(tableName));
        return std::nullopt;
    }
    const std::optional<PreparedValues> prepared = PrepareRow(*table, record, lastError, lastWriteRefused);
    if (!prepared)
        return std::nullopt;
    QString sql = QStringLiteral("INSERT INTO ") + Quoted(table->name);
    if (prepared->columns.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (%1) VALUES (%2)")
                   .arg(prepared->columns.join(QStringLiteral(", ")),
                        QStringList(prepared->columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!BeginCheckedWrite())
        return std::nullopt;
    QSqlQuery query(Connection());
    bool done = Prepare(query, sql);
    if (done) {
        BindAll(query, prepared->values);
        done = Run(query);
        if (!done && RefusesTheRow(lastSqliteCode))
            lastError = RowRefused(*table, record, path, lastError);
    }
    const qint64 rowid = sqlite3_last_insert_rowid(Handle());
    // The programs hold an id in 32 bits: a table whose numbers have run
    // past that takes no more rows rather than one under another's id.
    if (done && rowid > std::numeric_limits<int32_t>::max())
        done = Fail(QStringLiteral("Databáze „%1“ nemá pro %2 volné číslo záznamu: tabulka %3 už čísla do %4 "
                                   "spotřebovala; zápis byl vrácen a nic z něj nebylo uloženo.")
                        .arg(QDir::toNativeSeparators(path), RowLabel(*table, record), table->name)
                        .arg(std::numeric_limits<int32_t>::max()));
    if (done && !(query.numRowsAffected() == 1 && RowsHoldWritten(*table, *prepared, QStringLiteral("rowid"), rowid, 1)))
        done = Fail(UnwrittenRow(*table, record));
    if (!EndCheckedWrite(done))
        return std::nullopt;
    return static_cast<int32_t>(rowid);
}

bool CatalogDatabase::UpdateRows(const QString& tableName, const CatalogRecord& record,
                                 const QString& keyColumn, const QVariant& key)
{
    lastWriteRefused = false;
    const CatalogTable* table = FindCatalogTable(tableName);
    if (!table)
        return Fail(QStringLiteral("%1 není tabulka katalogu.").arg(tableName));
    const bool byRowid = keyColumn == QStringLiteral("rowid");
    const CatalogColumn* keyInfo = byRowid ? nullptr : ColumnOf(*table, keyColumn, lastError);
    if (!byRowid && !keyInfo)
        return false;
    const std::optional<PreparedValues> prepared = PrepareRow(*table, record, lastError, lastWriteRefused);
    if (!prepared)
        return false;
    if (prepared->columns.isEmpty())
        return true;
    QStringList assignments;
    for (const QString& column : prepared->columns)
        assignments << column + QStringLiteral(" = ?");
    const QString keyName = byRowid ? keyColumn : Quoted(keyInfo->name);
    if (!BeginCheckedWrite())
        return false;
    QSqlQuery query(Connection());
    bool done = Prepare(query, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                   .arg(Quoted(table->name), assignments.join(QStringLiteral(", ")), keyName));
    if (done) {
        BindAll(query, prepared->values);
        query.addBindValue(key);
        done = Run(query);
        if (!done && RefusesTheRow(lastSqliteCode))
            lastError = RowRefused(*table, record, path, lastError);
    }
    if (done && !RowsHoldWritten(*table, *prepared, keyName, key, query.numRowsAffected()))
        done = Fail(UnwrittenRow(*table, record));
    return EndCheckedWrite(done);
}

bool CatalogDatabase::BeginCheckedWrite()
{
    QSqlQuery query(Connection());
    return Prepare(query, QStringLiteral("SAVEPOINT checked_write")) && Run(query);
}

bool CatalogDatabase::EndCheckedWrite(bool keep)
{
    // A write the database did otherwise is taken back whole: what it
    // changed besides (another row replaced, say) goes with it.
    QSqlQuery query(Connection());
    const bool ended = query.exec(keep ? QStringLiteral("RELEASE checked_write")
                                       : QStringLiteral("ROLLBACK TO checked_write"));
    if (!keep) {
        QSqlQuery release(Connection());
        release.exec(QStringLiteral("RELEASE checked_write"));
        return false;
    }
    return ended || Fail(query.lastError());
}

bool CatalogDatabase::RowsHoldWritten(const CatalogTable& table, const PreparedValues& prepared,
                                      const QString& keyColumn, const QVariant& key, int changed)
{
    // Every row the key selects holds every value as written, and they are
    // the rows the write changed: none dropped, none skipped.
    QStringList same;
    for (const QString& column : prepared.columns)
        same << column + QStringLiteral(" IS ?");
    QSqlQuery query(Connection());
    if (!Prepare(query, QStringLiteral("SELECT count(*), total(%1) FROM %2 WHERE %3 = ?")
                            .arg(same.join(QStringLiteral(" AND ")), Quoted(table.name), keyColumn)))
        return false;
    BindAll(query, prepared.values);
    query.addBindValue(key);
    if (!Run(query) || !query.next())
        return false;
    const qint64 rows = query.value(0).toLongLong();
    return rows == changed && qint64(query.value(1).toDouble()) == rows;
}

QString CatalogDatabase::UnwrittenRow(const CatalogTable& table, const CatalogRecord& record) const
{
    return QStringLiteral("Databáze „%1“ neuložila %2 tak, jak program zapsal; zápis byl vrácen a nic z něj "
                          "nebylo uloženo.")
        .arg(QDir::toNativeSeparators(path), RowLabel(table, record));
}


bool CatalogDatabase::DeleteRows(const QString& tableName, const QString& keyColumn, const QVariant& key)
{
    const CatalogTable* table = FindCatalogTable(tableName);
    if (!table)
        return Fail(QStringLiteral("%1 není tabulka katalogu.").arg(tableName));
    const CatalogColumn* keyInfo = ColumnOf(*table, keyColumn, lastError);
    if (!keyInfo)
        return false;
    QSqlQuery query(Connection());
    if (!Prepare(query, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Quoted(table->name), Quoted(keyInfo->name))))
        return false;
    query.addBindValue(key);
    return Run(query);
}

bool CatalogDatabase::DeleteAllRows(const QString& tableName)
{
    const CatalogTable* table = FindCatalogTable(tableName);
    if (!table)
        return Fail(QStringLiteral("%1 není tabulka katalogu.").arg(tableName));
    QSqlQuery query(Connection());
    return Prepare(query, QStringLiteral("DELETE FROM %1").arg(Quoted(table->name))) && Run(query);
}

bool CatalogDatabase::SetPassword(const QString& password, int32_t iterations)
{
    if (!IsOpen())
        return Fail(QStringLiteral("Není otevřena žádná databáze."));
    DatabasePassword::Hash hash;
    if (!password.isEmpty()) {
        hash = DatabasePassword::Make(password, iterations);
        if (hash.hash.isEmpty())
            return Fail(QStringLiteral("Heslo se nepodařilo zpracovat."));
    }
    QSqlDatabase connection = Connection();
    if (!connection.transaction())
        return Fail(connection.lastError());
    QSqlQuery remove(connection);
    bool ok = Prepare(remove, QStringLiteral("DELETE FROM db_Password")) && Run(remove);
    if (ok && !password.isEmpty()) {
        QSqlQuery insert(connection);
        ok = Prepare(insert, QStringLiteral("INSERT INTO db_Password (Digest, Iterations, Salt, Hash) VALUES (?, ?, ?, ?)"));
        if (ok) {
            BindAll(insert, {hash.digest, hash.iterations, hash.salt, hash.hash});
            ok = Run(insert);
        }
    }
    if (ok && connection.commit())
        return true;
    if (ok)
        lastError = SqliteErrorText(connection.lastError());
    connection.rollback();
    return false;
}
