#include "ui/ActiveModal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

// Activates the dialog it watches when it shows and notes whether it held
// the focus until it closed (the deactivation of a closing dialog comes once
// it is hidden; one of a visible dialog means the user went elsewhere).
class ActivateOnShow : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            dialog->raise();
            dialog->activateWindow();
        } else if (event->type() == QEvent::WindowActivate) {
            m_heldFocus = true;
        } else if (event->type() == QEvent::WindowDeactivate && !dialog->isHidden()) {
            m_heldFocus = false;
        }
        return false;
    }

    bool HeldFocusUntilClosed() const { return m_heldFocus; }

private:
    bool m_heldFocus = false;
};

// The window the last dialog to close handed the focus back to. Its
// activation reaches Qt only with the display's next focus event: a dialog
// that shows right after a box closed finds no active window yet.
QPointer<QWidget> g_handedBackTo;

// The window a dialog stands over: the active one, else the one the dialog
// before it handed the focus back to, else its parent's.
QWidget* WindowBeneath(const QDialog& dialog)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != &dialog && active->isVisible())
        return active;
    if (g_handedBackTo && g_handedBackTo->isVisible())
        return g_handedBackTo;
    return dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
}

// Watches every window of the application: when a modal window that held
// the focus hides, and no window is active once it is gone, the topmost
// modal window left, else the window a dialog last handed the focus back
// to, is made active. This serves the boxes Qt runs inside its own dialogs
// (a file dialog's overwrite question, its "not found"), which never pass
// through ExecActive; with no window manager the display's focus would
// otherwise fall to the root window. A modal window the user had left for
// another program hands nothing back.
constexpr const char* kLeftWhileShown = "quarnFocusLeftWhileShown";

class ReactivateAfterModal : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowDeactivate &&
             type != QEvent::WindowActivate) ||
            !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isModal())
            return false;
        // Qt may never have counted the window active (a bare display), so
        // what counts is whether the focus went elsewhere while it showed
        // (each showing starts afresh).
        if (type != QEvent::Hide) {
            window->setProperty(kLeftWhileShown, type == QEvent::WindowDeactivate && !window->isHidden());
            return false;
        }
        if (window->property(kLeftWhileShown).toBool())
            return false;
        const QPointer<QWidget> closed = window;
        // Once the hide is done: the window has left the modal stack.
        QTimer::singleShot(0, this, [closed] { ActivateWhatRemains(closed); });
        return false;
    }

private:
    static void ActivateWhatRemains(const QPointer<QWidget>& closed)
    {
        const QWidget* active = QApplication::activeWindow();
        if (active && active != closed && active->isVisible())
            return;
        QWidget* target = QApplication::activeModalWidget();
        if (!target || !target->isVisible())
            target = g_handedBackTo;
        if (target && target != closed && target->isVisible())
            target->activateWindow();
    }
};

// Installed once, with the first dialog any program runs: every box that
// can follow runs inside one.
void WatchModalWindows()
{
    static ReactivateAfterModal* watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new ReactivateAfterModal;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace

// The one place a modal loop of a dialog or box starts: scripts/check-modal-exec
// fails the tests on any other.
int ExecActive(QDialog& dialog)
{
    WatchModalWindows();
    const QPointer<QWidget> beneath = WindowBeneath(dialog);
    ActivateOnShow activator;
    dialog.installEventFilter(&activator);
    const int result = dialog.exec();
    dialog.removeEventFilter(&activator);
    // A dialog the user had left for another program hands nothing back.
    if (activator.HeldFocusUntilClosed() && beneath && beneath != &dialog && beneath->isVisible()) {
        beneath->activateWindow();
        g_handedBackTo = beneath.data();
    }
    return result;
}

} // namespace platform
