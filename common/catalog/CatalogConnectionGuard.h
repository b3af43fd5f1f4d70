#pragma once

#include <QElapsedTimer>
#include <QString>

#include <atomic>

class CatalogReadWatch;
struct sqlite3;

// The longest text or blob a catalogue holds, in bytes; SQLite refuses to
// read or make a longer value (SQLITE_TOOBIG), and a row whose values add up
// to more. A catalogue text holds at most 255 characters (1,020 bytes of
// UTF-8), a tile's geometry two file paths and a few numbers, an older
// catalogue's memo 65,535 characters: every value a catalogue's form and
// schema allow fits with room to spare, a brand name of a megabyte does not.
inline constexpr int kCatalogValueBytesLimit = 256 * 1024;

// How long one step of a statement on a small catalogue (finding its next
// row) may run before SQLite stops it (SQLITE_INTERRUPT); a larger file has
// more (CatalogStatementLimit). The page check of a catalogue of half a
// gigabyte takes well under a second, a row of the largest read far less;
// only a file made to hang the program comes near.
inline constexpr int kCatalogStatementMilliseconds = 10000;

// Waits for a lock that another connection holds at most a number of
// milliseconds of wall-clock time per statement, then lets the statement
// fail (SQLITE_BUSY). SQLite's own busy timeout counts only the time it
// sleeps, not the time between its tries: beside a writer committing back to
// back it waited 7 s for 5.
class CatalogLockWait
{
public:
    // Installs the wait on the connection; it must outlive its use there.
    void Install(sqlite3* connection, int milliseconds);
    void Set(int milliseconds) { m_milliseconds = milliseconds; }

private:
    static int OnBusy(void* wait, int tries);

    int m_milliseconds = 0;
    // Started at a statement's first try.
    QElapsedTimer m_clock;
};

// Puts an SQLite connection to a catalogue file that came from anywhere
// under the guards for untrusted files: the schema cannot write itself or
// the file's pages (SQLITE_DBCONFIG_DEFENSIVE), what it declares may call
// only harmless functions (trusted_schema off), cells are checked as they
// are read (cell_size_check), no value is longer than
// kCatalogValueBytesLimit, and a statement stops after its time limit (one
// that grows with the file) or when the stop flag is raised or the thread's
// read watch (CatalogReadWatch.h) says stop; the watch sees a long read's
// progress; a lock held elsewhere is waited for as CatalogLockWait waits. Install before the first statement; the
// guard must outlive the connection or be uninstalled before it goes.
class CatalogConnectionGuard
{
public:
    CatalogConnectionGuard() = default;
    ~CatalogConnectionGuard();
    CatalogConnectionGuard(const CatalogConnectionGuard&) = delete;
    CatalogConnectionGuard& operator=(const CatalogConnectionGuard&) = delete;

    // False when SQLite refused one of the settings. A statement waits for
    // a lock at most `lockWaitMilliseconds` until SetLockWait says otherwise.
    // `path` is the file's: its size sets the time limit and the share of
    // it read is the progress a watch is shown.
    bool Install(sqlite3* connection, int lockWaitMilliseconds, const QString& path);
    // Takes the time limit and the stop flag off the connection.
    void Uninstall();

    // A running read stops at its next step once `stop` is true (the
    // picture importer's stop, raised from another thread); null for none.
    // A write is left to finish: stopping one inside a transaction would
    // roll back the whole transaction, the work before it too. The flag
    // must outlive the guard's use of it.
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop.store(stop); }
    // Shorter limits for tests; milliseconds.
    void SetStatementLimit(int milliseconds) { m_statementLimit = milliseconds; }
    // How long a statement waits for a lock held elsewhere.
    void SetLockWait(int milliseconds) { m_lockWait.Set(milliseconds); }

    // Whether the last interruption came from the stop flag, the watch or
    // StopReading rather than the time limit.
    bool Stopped() const { return m_stoppedByFlag || m_stopNow.load(); }
    // The share of the file's pages the running read has read, 0 to 1;
    // safe from any thread.
    double ReadShare() const { return m_readShare.load(); }
    // Stops the running read at once, as the user's stop; safe from any
    // thread. Lasts until ClearStop.
    void StopReading();
    void ClearStop();

private:
    static int OnProgress(void* guard);
    // Asks the thread's watch, a few times a second; false to stop.
    bool WatchAllows();
    static int OnTrace(unsigned event, void* guard, void* statement, void* sql);

    sqlite3* m_connection = nullptr;
    CatalogLockWait m_lockWait;
    std::atomic<const std::atomic<bool>*> m_stop{nullptr};
    int m_statementLimit = kCatalogStatementMilliseconds;
    QString m_path;
    // The file's size in pages, at the install.
    qint64 m_filePages = 1;
    // Since the watch was last asked.
    QElapsedTimer m_sinceWatched;
    // Started when a statement begins to run and again at each row it
    // returns: what it measures is one step, not the caller's whole loop.
    QElapsedTimer m_statementClock;
    bool m_stoppedByFlag = false;
    std::atomic<bool> m_stopNow{false};
    std::atomic<double> m_readShare{0.0};
    // Whether the statement that last started or returned a row only reads.
    bool m_reading = true;
};
