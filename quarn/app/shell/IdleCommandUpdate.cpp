#include "IdleCommandUpdate.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// What the user does; a paint or a timer must not count, or the pass (which
// repaints the bars) would keep itself running.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

IdleCommandUpdate::IdleCommandUpdate(std::function<void()> update, QObject* parent)
    : QObject(parent), m_update(std::move(update))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_update(); });
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void IdleCommandUpdate::Schedule()
{
    if (!m_timer.isActive())
        m_timer.start();
}

bool IdleCommandUpdate::eventFilter(QObject* watched, QEvent* event)
{
    if (IsUserInput(event->type()))
        Schedule();
    return QObject::eventFilter(watched, event);
}
