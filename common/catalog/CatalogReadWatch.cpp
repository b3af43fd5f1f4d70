#include "CatalogReadWatch.h"

#include "CatalogConnectionGuard.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>
#include <vector>

namespace {

std::atomic<CatalogReadWatch*> watch{nullptr};
std::atomic<QThread*> watchedThread{nullptr};

// The slowest reading the limit allows for: a check reads every page once,
// and a disk reading 10 MB a second is slow even for a network share.
constexpr qint64 kSlowestBytesPerSecond = 10LL * 1024 * 1024;

struct PutOffCall {
    QPointer<QObject> context;
    std::function<void()> call;
};

// Per thread: how many gates it holds, and the calls put off.
thread_local int gateDepth = 0;
thread_local std::vector<PutOffCall> putOff;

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

CatalogReadGate::CatalogReadGate()
{
    ++gateDepth;
}

CatalogReadGate::~CatalogReadGate()
{
    if (--gateDepth > 0)
        return;
    // Queued behind whatever the gate's holder still does in this turn.
    for (PutOffCall& later : std::exchange(putOff, {})) {
        if (later.context)
            QTimer::singleShot(0, later.context.data(), std::move(later.call));
    }
}

void RunWatchedCatalogRead(const WatchedCatalogRead& read)
{
    CatalogReadWatch* threadWatch = CatalogReadWatchOfThisThread();
    if (!threadWatch) {
        read.run();
        return;
    }
    const CatalogReadGate waiting;
    threadWatch->Wait(read);
}

bool CatalogReadWaiting()
{
    return gateDepth > 0;
}

void AfterCatalogReadWait(QObject* context, std::function<void()> call)
{
    if (gateDepth == 0)
        call();
    else
        putOff.push_back({context, std::move(call)});
}

int CatalogStatementLimit(qint64 fileBytes)
{
    const qint64 reading = std::max<qint64>(fileBytes, 0) / kSlowestBytesPerSecond * 1000;
    return int(std::min<qint64>(kCatalogStatementMilliseconds + reading, std::numeric_limits<int>::max()));
}
