#include "ProgramEnd.h"

#include "CMainFrame.h"
#include "IProjectDocument.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <utility>

ProgramEnd::ProgramEnd(CMainFrame& frame) : QObject(&frame), m_frame(frame) {}

void ProgramEnd::HostEnded()
{
    m_hostEnded = true;
    // The close that runs decides again once its box returns.
    if (m_closing)
        return;
    EndAtTheTop();
}

void ProgramEnd::EndRequested()
{
    // A second request while the first keeps the work (its reason may stand
    // in a box) or waits for the loop's top adds nothing.
    if (m_unasked || m_keeping || m_requestWaits)
        return;
    // A laying's progress lets the request in while the project is half
    // laid: the copy the last tick made stays what a kill would leave, and
    // the request goes on, the whole work kept, once the laying is over.
    if (m_document && m_document->IsLayingRunning()) {
        m_requestWaits = true;
        EndAtTheTop();
        return;
    }
    // A kill may follow soon: the work is kept before anything waits.
    m_keeping = true;
    const bool kept = !m_document || m_document->KeepWorkForRecovery();
    m_keeping = false;
    if (!kept)
        return;
    m_unasked = true;
    if (!m_closing)
        EndAtTheTop();
}

void ProgramEnd::KeepWorkAtAbruptEnd()
{
    if (m_document)
        m_document->KeepWorkForRecovery();
}

bool ProgramEnd::KeepWorkForUnaskedEnd()
{
    if (!m_document || m_document->KeepWorkForRecovery())
        return true;
    // Not kept: the program stays, and the end waits for the user.
    m_unasked = false;
    return false;
}

void ProgramEnd::CloseDecided(bool accepted)
{
    m_closing = false;
    if (accepted) {
        // A hidden window's close does not end the program by itself.
        if (m_hostEnded || m_unasked)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    // The session's end came while the user's own close asked: it goes on
    // now, without a question.
    if (m_unasked) {
        EndAtTheTop();
        return;
    }
    if (m_hostEnded)
        m_frame.showMaximized();
}

bool ProgramEnd::AtTheTop() const
{
    return QThread::currentThread()->loopLevel() <= 1 && !(m_document && m_document->IsLayingRunning());
}

void ProgramEnd::EndAtTheTop()
{
    if (AtTheTop()) {
        QMetaObject::invokeMethod(this, &ProgramEnd::End, Qt::QueuedConnection);
        return;
    }
    if (m_waiting)
        return;
    // The loop comes to rest at its top only once every modal loop in it
    // and the laying have returned: then, and not by polling, the end goes
    // on.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    m_waiting = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (!AtTheTop())
            return;
        disconnect(m_waiting);
        m_waiting = {};
        QMetaObject::invokeMethod(this, &ProgramEnd::End, Qt::QueuedConnection);
    });
}

void ProgramEnd::End()
{
    // Another modal loop may have opened meanwhile.
    if (!AtTheTop()) {
        EndAtTheTop();
        return;
    }
    if (std::exchange(m_requestWaits, false)) {
        EndRequested();
        return;
    }
    if (m_closing)
        return;
    m_frame.close();
}
