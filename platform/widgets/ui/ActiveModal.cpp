#include "ui/ActiveModal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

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

} // namespace

// The one place a modal loop of a dialog or box starts: scripts/check-modal-exec
// fails the tests on any other.
int ExecActive(QDialog& dialog)
{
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
