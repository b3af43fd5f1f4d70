#include "CatalogReadWatch.h"

#include "CatalogConnectionGuard.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

std::atomic<CatalogReadWatch*> watch{nullptr};
std::atomic<QThread*> watchedThread{nullptr};

// The slowest reading the limit allows for: a check reads every page once,
// and a disk reading 10 MB a second is slow even for a network share.
constexpr qint64 kSlowestBytesPerSecond = 10LL * 1024 * 1024;

} // namespace

void WatchCatalogReads(CatalogReadWatch* newWatch)
{
    watchedThread.store(newWatch ? QThread::currentThread() : nullptr);
    watch.store(newWatch);
}

CatalogReadWatch* CatalogReadWatchOfThisThread()
{
    return watchedThread.load() == QThread::currentThread() ? watch.load() : nullptr;
}

int CatalogStatementLimit(qint64 fileBytes)
{
    const qint64 reading = std::max<qint64>(fileBytes, 0) / kSlowestBytesPerSecond * 1000;
    return int(std::min<qint64>(kCatalogStatementMilliseconds + reading, std::numeric_limits<int>::max()));
}
