#include "CatalogConnectionGuard.h"

#include "CatalogReadWatch.h"

#include <QFile>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>

namespace {

// SQLite calls the progress handler after this many virtual machine steps:
// often enough to stop within milliseconds, rarely enough to cost nothing.
constexpr int kProgressSteps = 1000;

// The longest sleep between two tries for a lock: short enough that a lock
// let go is taken at once.
constexpr qint64 kLongestLockSleep = 20;

// How often a watch is asked during a read: often enough for a window to
// answer Storno at once, seldom enough to cost the read nothing.
constexpr qint64 kWatchInterval = 40; // milliseconds

// The file's size in its own pages (the header's page size; 1 stands for
// 65,536), at least 1.
qint64 FilePages(const QString& path)
{
    QFile file(path);
    const qint64 bytes = file.size();
    QByteArray header;
    if (file.open(QIODevice::ReadOnly))
        header = file.read(18);
    qint64 pageBytes = header.size() == 18 ? (quint8(header[16]) << 8 | quint8(header[17])) : 4096;
    if (pageBytes == 1)
        pageBytes = 65536;
    return std::max<qint64>(bytes / std::max<qint64>(pageBytes, 512), 1);
}

} // namespace

void CatalogLockWait::Install(sqlite3* connection, int milliseconds)
{
    m_milliseconds = milliseconds;
    sqlite3_busy_handler(connection, &CatalogLockWait::OnBusy, this);
}

int CatalogLockWait::OnBusy(void* context, int tries)
{
    auto* wait = static_cast<CatalogLockWait*>(context);
    if (tries == 0)
        wait->m_clock.start();
    const qint64 left = wait->m_milliseconds - wait->m_clock.elapsed();
    if (left <= 0)
        return 0;
    const qint64 sleep = std::min({left, kLongestLockSleep, qint64(1) << std::min(tries, 4)});
    QThread::msleep(static_cast<unsigned long>(sleep));
    return 1;
}

CatalogConnectionGuard::~CatalogConnectionGuard()
{
    Uninstall();
}

bool CatalogConnectionGuard::Install(sqlite3* connection, int lockWaitMilliseconds, const QString& path)
{
    Uninstall();
    if (!connection)
        return false;
    m_connection = connection;
    ClearStop();
    m_path = path;
    m_filePages = FilePages(path);
    m_statementLimit = CatalogStatementLimit(QFile(path).size());
    m_statementClock.start();
    m_lockWait.Install(connection, lockWaitMilliseconds);
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, kCatalogValueBytesLimit);
    sqlite3_progress_handler(connection, kProgressSteps, &CatalogConnectionGuard::OnProgress, this);
    bool ok = sqlite3_trace_v2(connection, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &CatalogConnectionGuard::OnTrace,
                               this) == SQLITE_OK;
    int applied = -1;
    ok = ok && sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, &applied) == SQLITE_OK && applied == 1;
    ok = ok && sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &applied) == SQLITE_OK
         && applied == 0;
    // A flag pragma: it reads no schema, so it waits for no lock.
    return ok && sqlite3_exec(connection, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void CatalogConnectionGuard::Uninstall()
{
    if (!m_connection)
        return;
    sqlite3_progress_handler(m_connection, 0, nullptr, nullptr);
    sqlite3_busy_handler(m_connection, nullptr, nullptr);
    sqlite3_trace_v2(m_connection, 0, nullptr, nullptr);
    m_connection = nullptr;
}

int CatalogConnectionGuard::OnProgress(void* context)
{
    auto* guard = static_cast<CatalogConnectionGuard*>(context);
    const std::atomic<bool>* stop = guard->m_stop.load();
    guard->m_stoppedByFlag =
        guard->m_reading && ((stop && stop->load()) || guard->m_stopNow.load() || !guard->WatchAllows());
    return guard->m_stoppedByFlag || guard->m_statementClock.hasExpired(guard->m_statementLimit) ? 1 : 0;
}

bool CatalogConnectionGuard::WatchAllows()
{
    if (m_sinceWatched.isValid() && !m_sinceWatched.hasExpired(kWatchInterval))
        return true;
    m_sinceWatched.start();
    // Pages the running statement has read from the file (its cache misses
    // since it began).
    int read = 0;
    int highest = 0;
    sqlite3_db_status(m_connection, SQLITE_DBSTATUS_CACHE_MISS, &read, &highest, 0);
    m_readShare.store(std::min(1.0, double(read) / double(m_filePages)));
    CatalogReadWatch* watch = CatalogReadWatchOfThisThread();
    return !watch || watch->Continue(m_path, m_readShare.load());
}

void CatalogConnectionGuard::StopReading()
{
    m_stopNow.store(true);
    // The statement may be between two calls of the progress handler.
    if (sqlite3* connection = m_connection)
        sqlite3_interrupt(connection);
}

void CatalogConnectionGuard::ClearStop()
{
    m_stopNow.store(false);
    m_readShare.store(0.0);
}

int CatalogConnectionGuard::OnTrace(unsigned event, void* context, void* statement, void*)
{
    auto* guard = static_cast<CatalogConnectionGuard*>(context);
    guard->m_statementClock.start();
    if (event == SQLITE_TRACE_STMT) {
        int read = 0;
        int highest = 0;
        sqlite3_db_status(guard->m_connection, SQLITE_DBSTATUS_CACHE_MISS, &read, &highest, 1);
    }
    guard->m_reading = sqlite3_stmt_readonly(static_cast<sqlite3_stmt*>(statement)) != 0;
    return 0;
}
