#include "TestHooks.h"

#include "files/AtomicWrite.h"
#include "ui/QtUiServices.h"
#include "ui/ScriptedAnswerFile.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {

// The name a test clicks a control by: a dialog-style control keeps its
// "ctl_<id>"; a tool bar's button or the control that stands in for one is
// "cmd_<command id>". Empty for any other widget.
QString TestControlName(const QWidget& control)
{
    const QString name = control.objectName();
    if (name.startsWith(QStringLiteral("ctl_")))
        return name;
    if (name.startsWith(QStringLiteral("control")))
        return QStringLiteral("cmd_") + name.mid(7);
    if (const auto* button = qobject_cast<const QToolButton*>(&control); button && button->defaultAction()) {
        const int command = button->defaultAction()->data().toInt();
        if (command > 0)
            return QStringLiteral("cmd_%1").arg(command);
    }
    return QString();
}

// The window into the PNG file, its title and its status line beside it.
void SaveWindow(QWidget& widget, const QString& path)
{
    widget.grab().save(path, "PNG");
    platform::WriteFileAtomically(path + QStringLiteral(".title"), widget.windowTitle().toUtf8());
    if (const auto* frame = qobject_cast<QMainWindow*>(&widget); frame && frame->centralWidget()) {
        const QRect central(frame->centralWidget()->mapTo(frame, QPoint(0, 0)), frame->centralWidget()->size());
        platform::WriteFileAtomically(path + QStringLiteral(".central"),
                                      QStringLiteral("%1 %2 %3 %4")
                                          .arg(central.x())
                                          .arg(central.y())
                                          .arg(central.width())
                                          .arg(central.height())
                                          .toUtf8());
        // The named controls shown in the window (the tile panel's buttons
        // and the tool bars' commands, say), one "name x y width height" a
        // line, for a test to click; the texts of its tile boxes and fields,
        // one "name<tab>text" a line, for a test to see what they show.
        QStringList controls;
        QStringList texts;
        for (const QWidget* control : frame->findChildren<QWidget*>()) {
            const QString name = TestControlName(*control);
            if (name.isEmpty() || !control->isVisible())
                continue;
            const QPoint at = control->mapTo(frame, QPoint(0, 0));
            controls.append(QStringLiteral("%1 %2 %3 %4 %5")
                                .arg(name)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(control->width())
                                .arg(control->height()));
            if (const auto* box = qobject_cast<const QComboBox*>(control))
                texts.append(name + u'\t' + box->currentText());
            else if (const auto* field = qobject_cast<const QLineEdit*>(control))
                texts.append(name + u'\t' + field->text());
        }
        platform::WriteFileAtomically(path + QStringLiteral(".controls"), controls.join(u'\n').toUtf8());
        platform::WriteFileAtomically(path + QStringLiteral(".texts"), texts.join(u'\n').toUtf8());
    }
    QStringList panes;
    if (const QStatusBar* bar = widget.findChild<QStatusBar*>())
        for (const QLabel* pane : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            panes.append(pane->text());
    platform::WriteFileAtomically(path + QStringLiteral(".status"), panes.join(u'\n').toUtf8());
}

// A window's title as the window manager shows it: the "[*]" placeholder
// gives way to a star while the window's content is modified.
QString ShownTitle(const QWidget* window)
{
    if (!window)
        return QString();
    QString title = window->windowTitle();
    return title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
}

// An open popup's name: a menu's title without its mnemonic marks; an
// untitled popup (a context menu, a completer's list) by its class.
QString PopupName(const QWidget* popup)
{
    if (!popup)
        return QString();
    if (const auto* menu = qobject_cast<const QMenu*>(popup); menu && !menu->title().isEmpty())
        return QString(menu->title()).remove(u'&');
    return QString::fromLatin1(popup->metaObject()->className());
}

// What the focus widget shows: a field's or a box's text, a list's current
// row, a button's text.
QString ShownText(const QWidget* widget)
{
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->text();
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* list = qobject_cast<const QAbstractItemView*>(widget))
        return list->currentIndex().data().toString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return QString();
}

// Where a click reaches what the focus widget shows, from its window's
// upper-left corner: the middle of a list's current row, else of the
// widget; empty for no widget.
QString FocusPoint(const QWidget* widget)
{
    if (!widget)
        return QString();
    QPoint at = widget->rect().center();
    if (const auto* list = qobject_cast<const QAbstractItemView*>(widget); list && list->currentIndex().isValid())
        at = list->viewport()->mapTo(widget, list->visualRect(list->currentIndex()).center());
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    return QStringLiteral("%1 %2").arg(inWindow.x()).arg(inWindow.y());
}

// The ids of the window's commands (its actions' data) whose action
// passes the test, ascending, separated by spaces.
QString CommandIds(const QWidget* window, bool (QAction::*test)() const)
{
    QList<int> ids;
    if (window) {
        for (const QAction* action : window->findChildren<QAction*>()) {
            const int command = action->data().toInt();
            if (command > 0 && (action->*test)())
                ids.append(command);
        }
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QStringList texts;
    for (const int id : ids)
        texts.append(QString::number(id));
    return texts.join(u' ');
}

// The window a popup belongs to: the window of the widget that opened it (a
// menu bar, a box, the menu a submenu opened from, in turn), or, for a popup
// without a parent (a field's completer list), of the widget it hands its
// keys on to; null when neither is known.
const QWidget* OwnerWindow(const QWidget& popup)
{
    const QWidget* opener = popup.parentWidget() ? popup.parentWidget() : popup.focusProxy();
    if (!opener)
        return nullptr;
    const QWidget* window = opener->window();
    return window->windowType() == Qt::Popup ? OwnerWindow(*window) : window;
}

// The window the user works in: the active window, and while a popup (a
// menu, a field's completer list, a box's list) is open, the window the
// popup belongs to, whichever window the display activated, for the popup's
// keys go on to it. A popup of unknown owner stands over the modal dialog
// (nothing else takes input while one is open), else over the active window.
const QWidget* WorkingWindow()
{
    QWidget* active = QApplication::activeWindow();
    const QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return active;
    if (const QWidget* owner = OwnerWindow(*popup))
        return owner;
    if (const QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return active == popup ? nullptr : active;
}

// The widget that takes the keys: the focus widget, or where the popup
// left the activation away from the working window, that window's own
// focus widget, which gets the focus back when the popup closes.
const QWidget* WorkingFocus(const QWidget* window)
{
    if (!window || window == QApplication::activeWindow())
        return QApplication::focusWidget();
    return window->focusWidget();
}

// What a test waits for before its next input, one "name<tab>value" a line:
// the main window's title, the title of the window the user works in
// (WorkingWindow), the modal window's and the open popup's (empty when
// none), the focus widget's name (object name, else class), what it shows
// and where a click reaches it (FocusPoint), the main window's enabled and checked commands, the number of
// popups opened so far.
void SaveState(const QWidget* window, int popupsOpened, const QString& path)
{
    const QWidget* working = WorkingWindow();
    const QWidget* focus = WorkingFocus(working);
    const QString focusName =
        !focus ? QString()
               : (focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className())
                                                : focus->objectName());
    const QStringList lines{
        QStringLiteral("main\t") + ShownTitle(window),
        QStringLiteral("window\t") + ShownTitle(working),
        QStringLiteral("modal\t") + ShownTitle(QApplication::activeModalWidget()),
        QStringLiteral("popup\t") + PopupName(QApplication::activePopupWidget()),
        QStringLiteral("focus\t") + focusName + u'\t' + ShownText(focus),
        QStringLiteral("focusAt\t") + FocusPoint(focus),
        QStringLiteral("enabled\t") + CommandIds(window, &QAction::isEnabled),
        QStringLiteral("checked\t") + CommandIds(window, &QAction::isChecked),
        QStringLiteral("popups\t") + QString::number(popupsOpened),
    };
    platform::WriteFileAtomically(path, (lines.join(u'\n') + u'\n').toUtf8());
}

// Counts the popups the program opened: a popup that came and went between
// two answers (a completer list that opened when its folder was read, and
// closed on the key meant for the dialog) still shows in the count.
class PopupCounter : public QObject {
public:
    using QObject::QObject;

    int Opened() const { return m_opened; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget->windowType() == Qt::Popup)
                ++m_opened;
        }
        return false;
    }

private:
    int m_opened = 0;
};

void AnswerRequests(std::function<QWidget*()> window, const QString& path)
{
    auto* popups = new PopupCounter(qApp);
    qApp->installEventFilter(popups);
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [window = std::move(window), popups, request = path + QStringLiteral(".request")] {
        QFile file(request);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QString target = QString::fromUtf8(file.readAll()).trimmed();
        file.close();
        if (target.isEmpty())
            return;
        // Gone before the answer is there: a test may ask again as soon as
        // it has read the answer.
        QFile::remove(request);
        if (target.endsWith(QStringLiteral(".state")))
            SaveState(window(), popups->Opened(), target);
        else if (QWidget* widget = window())
            SaveWindow(*widget, target);
    });
    poll->start(50);
}

} // namespace

ProgramUi MakeProgramUi()
{
    ProgramUi ui;
    if (const QString script = qEnvironmentVariable("QUARN_TEST_UI_SCRIPT"); !script.isEmpty()) {
        ui.services = std::make_unique<platform::ScriptedAnswerFile>(script);
        return ui;
    }
    auto widgets = std::make_unique<platform::QtUiServices>();
    ui.widgets = widgets.get();
    ui.services = std::move(widgets);
    return ui;
}

void ScheduleScreenshot(std::function<QWidget*()> window)
{
    const QString path = qEnvironmentVariable("QUARN_TEST_SCREENSHOT");
    if (path.isEmpty())
        return;
    if (qEnvironmentVariableIsSet("QUARN_TEST_SCREENSHOT_ON_REQUEST")) {
        AnswerRequests(std::move(window), path);
        return;
    }
    bool delayGiven = false;
    const int delayMs = qEnvironmentVariableIntValue("QUARN_TEST_SCREENSHOT_DELAY_MS", &delayGiven);
    QTimer::singleShot(delayGiven ? delayMs : 1500, qApp, [window = std::move(window), path] {
        if (QWidget* widget = window())
            SaveWindow(*widget, path);
        QCoreApplication::quit();
    });
}
