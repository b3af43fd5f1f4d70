/*
 * Runs one picture import on a worker thread and hands its end code to the dialog as a signal.
 */
#include "CImportThread.h"

#include "PictureImport.h"

CImportThread::CImportThread(QObject* parent) : QThread(parent) {}

CImportThread::~CImportThread()
{
    Stop();
    wait();
}

bool CImportThread::Start(int threadCount)
{
    if (isRunning())
        return false;
    // Cleared before start(), so a Stop() that follows is not lost.
    m_stop = false;
    m_threadCount = threadCount;
    start();
    // A short run may already be over here, which still counts as started.
    return isRunning() || isFinished();
}

void CImportThread::run()
{
    const ImportEnd end = RunPictureImport(options, counters, log, *this, m_threadCount);
    emit Finished(end);
}
