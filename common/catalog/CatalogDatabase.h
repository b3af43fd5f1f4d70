#pragma once

#include "CatalogRecord.h"
#include "DatabasePassword.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CatalogConnectionGuard;
struct CatalogFileProblem;
struct CatalogTable;
class QObject;
struct sqlite3;

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

// A record's columns in the schema's spelling and its values as stored.
struct PreparedValues {
    QStringList columns;
    QVariantList values;
};

// One open tile database: an SQLite file under its ".mdb" name, reached
// through its own QtSql connection (a name unique in the process, removed on
// close). Every statement binds its values and names its columns; table and
// column names come from the catalogue schema only. A database is used from
// the thread that opened it (the importer's worker opens its own).
//
// A catalogue file may come from anywhere: every open puts the connection
// under the guards for untrusted files (CatalogConnectionGuard: no value
// longer than a catalogue holds, a time limit on every statement) and
// refuses a file with a foreign trigger or view, a table or index not
// defined as the template defines it, a value its column does not admit,
// or damaged pages (CatalogFileCheck.h), before the open's own check runs.
//
// A database may carry a password (a salted hash, DatabasePassword.h): it
// opens only with that password. A database without one opens with any.
class CatalogDatabase
{
public:
    enum class OpenResult {
        Opened,
        Missing,       // no such file; opening never creates one
        AccessFile,    // a real Access file, refused
        NotADatabase,  // neither SQLite nor Access (an empty file included)
        WrongPassword, // the database has a password and this is not it
        InUse,         // another connection holds a lock that the open cannot wait out
        // The open's reads stopped for a reason of the moment, not of the
        // file: its time limit or the stop flag, memory, the disk's read.
        // The file may be sound; try again later.
        NotNow,
        Failed,        // SQLite could not open the file
    };
    enum class Sharing {
        Shared,
        // The connection takes the file's exclusive lock at once and keeps
        // it until it closes: no other connection reads or writes meanwhile.
        // A lock held elsewhere refuses the open (InUse) without waiting.
        Exclusive,
        // Reads only: the file is never written, and a write through this
        // connection fails.
        ReadOnly,
    };

    CatalogDatabase();
    ~CatalogDatabase();
    CatalogDatabase(const CatalogDatabase&) = delete;
    CatalogDatabase& operator=(const CatalogDatabase&) = delete;

    // Reads that decide whether an open database is usable (its tables and
    // columns, say); false with the reason in LastError().
    using OpeningCheck = std::function<bool(CatalogDatabase&)>;

    // Opens `path` shared and writable (read-only when the file is write
    // protected). The password is used for the check only and not kept.
    // The open's reads, the check's included, are one read transaction: a
    // writer elsewhere is waited for once, at most kLockWaitMilliseconds in
    // all, and a lock it keeps past that is InUse; once the first read has
    // its lock, no later read of the open can meet one. A read-only open
    // keeps that transaction for the reads its caller makes next (the
    // lists and tiles shown after the open) until EndOpeningReads(), the
    // event loop's next turn or Close(), whichever comes first: those
    // reads wait for no lock either. A read after that waits at most
    // kLockWaitMilliseconds and then fails as in use, in Czech.
    // On failure the database stays closed and LastError() says why.
    OpenResult Open(const QString& path, const QString& password, Sharing sharing = Sharing::Shared,
                    const OpeningCheck& check = {});
    // Every query on this connection must have been destroyed before.
    void Close();
    // Ends the read transaction that a read-only open keeps; a writer
    // elsewhere may then commit.
    void EndOpeningReads();

    // A running statement stops at its next step once `stop` is true; the
    // flag may be raised from another thread and must outlive the
    // connection. Null for none.
    void SetStopFlag(const std::atomic<bool>* stop);
    // Shortens the time limit of a statement, for tests; milliseconds.
    void SetStatementLimit(int milliseconds);

    bool IsOpen() const;
    QString Path() const { return path; }
    QString LastError() const { return lastError; }
    // The QtSql connection, for the catalogue's own queries.
    QSqlDatabase Connection() const;
    // SQLite's own handle of the connection; null when closed.
    sqlite3* Handle() const;

    // Adds a row; returns the new row's ID (its rowid for the tables without
    // an ID), nothing on failure. Unknown tables or columns and ID itself
    // are refused before any SQL is made. The row is read back: when the
    // database added none or stored other values, the write is taken back
    // and LastError() says so in Czech, naming the row.
    std::optional<int32_t> InsertRow(const QString& table, const CatalogRecord& record);
    // Sets the record's columns in every row whose `keyColumn` (a column of
    // the table, or "rowid") equals `key`. The rows are read back as the
    // insert's row is: every one the key selects changed, holding the
    // values written, or the write is taken back with a Czech reason.
    bool UpdateRows(const QString& table, const CatalogRecord& record, const QString& keyColumn,
                    const QVariant& key);
    // Whether the last InsertRow or UpdateRows that failed was refused for
    // a value its column cannot hold (the value gate, before any SQL ran;
    // LastError() names the row and the value) rather than failed in the
    // database: a caller may leave such a row out and go on.
    bool LastWriteRefused() const { return lastWriteRefused; }
    bool DeleteRows(const QString& table, const QString& keyColumn, const QVariant& key);
    // Deletes every row of a catalogue table (auto-numbers go on from where
    // they were).
    bool DeleteAllRows(const QString& table);

    // Prepares the statement on the query; false with SQLite's own reason
    // (a missing table or column, a damaged file) in LastError().
    bool Prepare(QSqlQuery& query, const QString& sql);
    // Runs a prepared query that the caller has built and bound; records
    // the error text on failure.
    bool Run(QSqlQuery& query);
    // After a read loop `while (query.next())`: whether the loop ended at
    // the last row. False when SQLite stopped it with an error (a damaged
    // page, a value too long, the time limit, a lock not let go), with the
    // reason in Czech in LastError(): the rows read are not all there are.
    bool ReadToEnd(const QSqlQuery& query);
    // Runs a read that may be long (a whole list of a catalogue's rows)
    // where the program's window can show its progress and take the
    // user's stop: `read` may run on another thread while this one waits,
    // so it runs statements on this connection only (its queries made and
    // prepared beforehand here) and touches nothing of the program's. Its
    // result; false when the user stopped it, with the stop in LastError().
    bool ReadWatched(const std::function<bool()>& read);
    // Whether the table exists with every one of the columns; false with a
    // message naming the first one missing in LastError().
    bool HasColumns(const QString& table, const QStringList& columns);

    // Gives the database the password `password`, or takes its password
    // away when it is empty. `iterations` sets the hash's strength (the
    // default is the one to use; tests take fewer).
    bool SetPassword(const QString& password,
                     int32_t iterations = DatabasePassword::defaultIterations);

private:
    bool Fail(const QString& message);
    // The savepoint round a write and its read-back; false takes it back.
    bool BeginCheckedWrite();
    bool EndCheckedWrite(bool keep);
    bool RowsHoldWritten(const CatalogTable& table, const PreparedValues& prepared, const QString& keyColumn,
                         const QVariant& key, int changed);
    QString UnwrittenRow(const CatalogTable& table, const CatalogRecord& record) const;
    // Keeps SQLite's reason and its result code.
    bool Fail(const QSqlError& error);
    OpenResult Refuse(OpenResult result, const QString& message);
    bool PasswordMatches(const QString& password, bool& matches);
    bool TakeExclusiveLock();
    bool SetLockWait(int milliseconds);
    void KeepOpeningReads();
    std::optional<CatalogFileProblem> CheckFileWatched(const QString& file);
    void RunWatched(const QString& file, const std::function<void()>& run);
    OpenResult CheckOpened(const QString& file, const QString& password, Sharing sharing,
                           const OpeningCheck& check, int lockWaitMilliseconds);

    QString connectionName;
    QString path;
    QString lastError;
    // The SQLite result code of the last failed statement; 0 for a failure
    // of this class's own.
    int lastSqliteCode = 0;
    // Whether the open found an interrupted write beside the file (a hot
    // journal) and so rolled it back.
    bool journalRolledBack = false;
    bool lastWriteRefused = false;
    std::unique_ptr<CatalogConnectionGuard> guard;
    // While a read-only open's transaction lasts: the context of the
    // event-loop call that ends it (gone with it, so a late call never
    // reaches a closed database).
    std::unique_ptr<QObject> openingReads;
};
