#pragma once

#include "CImportLog.h"
#include "ImportOptions.h"
#include "ImportProgress.h"

#include <QThread>

#include <atomic>

// The worker of one import run. The dialog fills the options, counters and
// log before Start and reads them only after Finished: while the thread
// runs, the dialog reads nothing but the processed counter and sets nothing
// but the stop flag.
class CImportThread : public QThread, public ImportProgress {
    Q_OBJECT
public:
    explicit CImportThread(QObject* parent = nullptr);
    // Stops a run that is still going and waits for it.
    ~CImportThread() override;

    // Starts a run unless one is going; false when no thread could start.
    bool Start(int threadCount);
    // Asks the run to end before its next picture; returns at once.
    void Stop() { m_stop = true; }

    ImportOptions options;
    ImportCounters counters;
    CImportLog log;

signals:
    // The run's end code (ImportEnd), delivered to the dialog's thread.
    void Finished(int code);

protected:
    void run() override;

private:
    void PictureVisited(int32_t) override {}
    bool StopRequested() override { return m_stop; }
    const std::atomic<bool>* StopFlag() const override { return &m_stop; }

    std::atomic<bool> m_stop{false};
    int m_threadCount = 1;
};
