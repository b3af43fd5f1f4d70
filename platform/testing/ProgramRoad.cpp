/*
 * Drives a running program through a list of steps for a test. For each step the program is asked
 * again and again for its state, a text file that ProgramState::Read turns into fields, until the
 * step's condition holds on it; then the step's input goes to the virtual display. Conditions and
 * inputs are values that pair a description with a function, so they can be joined, listed ahead
 * of time and quoted in a failure. Go keeps the state it judged last in m_last, where ChooseFile
 * and the failure messages read it afterwards.
 */
#include "ProgramRoad.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

namespace {

// Empty parts are dropped, so an empty value gives an empty set, and "3 1 3" gives 1 and 3. A part
// that is not a number counts as id 0, as toInt gives 0 for it.
QSet<int> Ids(const QString& text)
{
    QSet<int> ids;
    for (const QString& id : text.split(u' ', Qt::SkipEmptyParts))
        ids.insert(id.toInt());
    return ids;
}

// A QSet has no fixed order, so the ids are sorted as numbers (9 before 10) and the same state
// reads the same in every message.
QString Ids(const QSet<int>& ids)
{
    QList<int> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (const int id : sorted)
        texts.append(QString::number(id));
    return texts.join(u' ');
}

// The pattern may match anywhere in the text: "Save" also fits "Save as", and an empty pattern
// fits every title, the empty one included. A test that means the whole title must anchor it with
// ^ and $.
bool Matches(const QString& pattern, const QString& text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

} // namespace

// Each line is a name, a tab and a value. A line with an unknown name is skipped, a field without
// a line keeps its default, and of two lines with the same name the later one counts.
ProgramState ProgramState::Read(const QByteArray& answer)
{
    ProgramState state;
    for (const QString& line : QString::fromUtf8(answer).split(u'\n', Qt::SkipEmptyParts)) {
        const QString name = line.section(u'\t', 0, 0);
        // Takes everything after the first tab, further tabs included, since the focus line
        // carries two values: "focus", "fileNameEdit" and "abc" leave here the last two, still
        // joined by their tab.
        const QString value = line.section(u'\t', 1);
        if (name == QStringLiteral("main"))
            state.main = value;
        else if (name == QStringLiteral("window"))
            state.window = value;
        else if (name == QStringLiteral("modal"))
            state.modal = value;
        else if (name == QStringLiteral("popup"))
            state.popup = value;
        else if (name == QStringLiteral("focus")) {
            state.focus = value.section(u'\t', 0, 0);
            state.focusText = value.section(u'\t', 1);
        } else if (name == QStringLiteral("focusAt")) {
            state.focusAt = QPoint(value.section(u' ', 0, 0).toInt(), value.section(u' ', 1, 1).toInt());
        } else if (name == QStringLiteral("enabled"))
            state.enabled = Ids(value);
        else if (name == QStringLiteral("checked"))
            state.checked = Ids(value);
        else if (name == QStringLiteral("popups"))
            state.popups = value.toInt();
    }
    return state;
}

QString ProgramState::Describe() const
{
    // One arg call with nine strings fills all places in a single pass, so a title that itself
    // holds "%2" stays as it is. Chained calls would replace inside it; hence the count is made a
    // string first.
    return QStringLiteral("main \"%1\", window \"%2\", modal \"%3\", popup \"%4\", focus %5 \"%6\", enabled [%7], "
                          "checked [%8], popups opened %9")
        .arg(main, window, modal, popup, focus, focusText, Ids(enabled), Ids(checked), QString::number(popups));
}

Awaited operator&&(const Awaited& first, const Awaited& second)
{
    // The functions are copied into the new condition, so it outlives the two it was made from,
    // which are often temporaries.
    return {first.what + QStringLiteral(" and ") + second.what,
            [a = first.holds, b = second.holds](const ProgramState& state) { return a(state) && b(state); }};
}

Awaited operator||(const Awaited& first, const Awaited& second)
{
    // The joined description has no brackets, so a message for a nested condition shows the parts
    // in order but not their grouping.
    return {first.what + QStringLiteral(" or ") + second.what,
            [a = first.holds, b = second.holds](const ProgramState& state) { return a(state) || b(state); }};
}

namespace awaited {

Awaited Idle(const QString& titlePattern)
{
    return {QStringLiteral("the main window /%1/ active and taking input").arg(titlePattern),
            [titlePattern](const ProgramState& state) {
                // Beyond Unblocked, the active window must be the main window itself, so keys sent
                // now reach it.
                return state.modal.isEmpty() && state.popup.isEmpty() && Matches(titlePattern, state.main)
                       && state.window == state.main;
            }};
}

Awaited Unblocked(const QString& titlePattern)
{
    return {QStringLiteral("the main window /%1/ with no dialog or menu over it").arg(titlePattern),
            [titlePattern](const ProgramState& state) {
                // Does not ask which window is active. TakingInput needs that: it waits for this
                // before it gives the focus, when Idle might not hold yet.
                return state.modal.isEmpty() && state.popup.isEmpty() && Matches(titlePattern, state.main);
            }};
}

Awaited Window(const QString& titlePattern)
{
    return {QStringLiteral("the window /%1/ active").arg(titlePattern), [titlePattern](const ProgramState& state) {
                // The modal field is not looked at, so this serves for a dialog as well as for the
                // main window; an open popup makes it fail.
                return state.popup.isEmpty() && Matches(titlePattern, state.window);
            }};
}

Awaited Popup(const QString& name)
{
    // Compares the exact name, not a pattern. An empty name therefore waits until no popup is
    // open.
    return {QStringLiteral("the popup \"%1\" open").arg(name),
            [name](const ProgramState& state) { return state.popup == name; }};
}

Awaited Focus(const QString& name)
{
    return {QStringLiteral("the focus in %1").arg(name),
            [name](const ProgramState& state) { return state.focus == name; }};
}

Awaited FocusText(const QString& text)
{
    return {QStringLiteral("the focus widget showing \"%1\"").arg(text),
            [text](const ProgramState& state) { return state.focusText == text; }};
}

Awaited Enabled(int command, bool enabled)
{
    // The set lists enabled commands alone, so with false this holds for an id that is merely
    // absent, and also on a default state.
    return {QStringLiteral("the command %1 %2").arg(command).arg(enabled ? "enabled" : "disabled"),
            [command, enabled](const ProgramState& state) { return state.enabled.contains(command) == enabled; }};
}

Awaited Checked(int command, bool checked)
{
    return {QStringLiteral("the command %1 %2").arg(command).arg(checked ? "checked" : "unchecked"),
            [command, checked](const ProgramState& state) { return state.checked.contains(command) == checked; }};
}

Awaited Written(const QString& path)
{
    // Looks at the disk and not at the state. It holds as soon as the file exists, which may be
    // before its content is complete, and at once for a file that was there already.
    return {QStringLiteral("%1 written").arg(path), [path](const ProgramState&) { return QFile::exists(path); }};
}

Awaited Rewritten(const QString& path)
{
    // The time is read when the condition is built, not when its step is reached, so build it
    // before the input that causes the writing is sent. In a list given to Go this is so, as the
    // whole list exists before the first step runs. For a file not there yet the time is invalid,
    // and its first appearance counts.
    const QDateTime before = QFileInfo(path).lastModified();
    return {QStringLiteral("%1 written anew").arg(path), [path, before](const ProgramState&) {
                const QFileInfo now(path);
                return now.exists() && now.lastModified() != before;
            }};
}

} // namespace awaited

namespace input {

Input Keys(const QStringList& keys)
{
    return {QStringLiteral("the keys ") + keys.join(u' '),
            [keys](const VirtualDisplay& display) { display.Keys(keys); }};
}

Input Text(const QString& text)
{
    return {QStringLiteral("the text \"%1\"").arg(text), [text](const VirtualDisplay& display) { display.Type(text); }};
}

Input Click(const QString& window, QPoint at, int button)
{
    return {QStringLiteral("a click of button %1 at %2, %3").arg(button).arg(at.x()).arg(at.y()),
            [window, at, button](const VirtualDisplay& display) { display.Click(window, at.x(), at.y(), button); }};
}

Input DoubleClick(const QString& window, QPoint at)
{
    return {QStringLiteral("a double click at %1, %2").arg(at.x()).arg(at.y()),
            [window, at](const VirtualDisplay& display) { display.Click(window, at.x(), at.y(), 1, 2); }};
}

Input FocusWindow(const QString& titlePattern)
{
    // The window is looked up when the input is sent, so a step may name a window that an earlier
    // step of the same list opens.
    return {QStringLiteral("the focus to the window /%1/").arg(titlePattern),
            [titlePattern](const VirtualDisplay& display) { display.Focus(display.WaitForWindow(titlePattern)); }};
}

Input None()
{
    // Go skips an empty function, so a step with this input only waits; the empty description
    // keeps "before" out of the failure message.
    return {QString(), nullptr};
}

} // namespace input

std::vector<Step> TakingInput(const QString& titlePattern, const Input& then)
{
    // Two steps, because giving the focus takes effect later: the input is held back until the
    // program itself reports the main window as active.
    return {{awaited::Unblocked(titlePattern), input::FocusWindow(titlePattern)}, {awaited::Idle(titlePattern), then}};
}

std::vector<Step> MenuCommand(const QString& titlePattern, const QStringList& keys, const QStringList& menus)
{
    // The first key goes to the idle main window, and each later one waits for the menu before it.
    // With keys "alt+f", "r", "1" and menus "file", "recent", "r" is sent once "file" is open and
    // "1" once "recent" is. So menus needs one name fewer than keys.
    std::vector<Step> steps = TakingInput(titlePattern, input::Keys({keys.value(0)}));
    for (qsizetype i = 1; i < keys.size(); ++i)
        steps.push_back({awaited::Popup(menus.value(i - 1)), input::Keys({keys[i]})});
    return steps;
}

ProgramRoad::ProgramRoad(const VirtualDisplay& display, QProcess& program, const QString& requests,
                         const QString& folder)
    : m_display(display), m_program(program), m_requests(requests), m_folder(folder)
{
}

ProgramState ProgramRoad::State()
{
    // Each question gets a file name of its own, so a late answer to an earlier one is not taken
    // for this one.
    const QString answer = QDir(m_folder).filePath(QStringLiteral("road%1.state").arg(++m_asked));
    if (!VirtualDisplay::RequestState(m_requests, answer, m_program))
        return {};
    QFile file(answer);
    // An answer that cannot be opened gives a default state, as a failed request does; the
    // caller's conditions are judged on that and Go asks again.
    const ProgramState state = file.open(QIODevice::ReadOnly) ? ProgramState::Read(file.readAll()) : ProgramState();
    file.remove();
    return state;
}

testing::AssertionResult ProgramRoad::Go(const std::vector<Step>& steps)
{
    // After the last step's input nothing more is awaited. To check what that input did, the
    // caller adds a further step with a condition and no input.
    for (size_t index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        // The time limit starts anew with each step, so a list of three may take up to about three
        // times the limit.
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            // Asked before each question, so a program that ended is reported with its exit code
            // rather than as a timeout.
            if (m_program.state() == QProcess::NotRunning)
                return Failure(index, step, QStringLiteral("the program ended with code %1").arg(m_program.exitCode()));
            m_last = State();
            if (step.before.holds(m_last))
                break;
            // Comes after the judging, so a condition is tried at least once even when the answer
            // itself took longer than the limit.
            if (timer.hasExpired(VirtualDisplay::kTimeoutMs))
                return Failure(index, step, QStringLiteral("not within %1 s").arg(VirtualDisplay::kTimeoutMs / 1000));
        }
        if (step.then.send)
            step.then.send(m_display);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult ProgramRoad::ChooseFile(const QString& titlePattern, const QString& path,
                                                 const QString& acceptKey)
{
    const QString field = QStringLiteral("fileNameEdit");
    // The dialog is the window worked in also while its own list is open
    // over it: the field keeps the focus, the list hands it the keys it does
    // not use itself.
    const Awaited inField{QStringLiteral("the dialog /%1/ active, its file name field with the focus").arg(titlePattern),
                          [titlePattern, field](const ProgramState& state) {
                              return Matches(titlePattern, state.window) && state.focus == field;
                          }};
    // The condition for a finished path: the focus is in the field and the text is the whole path.
    const Awaited typed = inField && awaited::FocusText(path);
    // The path is typed into an empty field, so while it comes the field
    // shows a beginning of it; anything else (a list that took a key and put
    // its own choice into the field) is typed over again.
    const Awaited astray = inField && Awaited{QStringLiteral("the field showing another text"),
                                              [path](const ProgramState& state) {
                                                  // For the path "/tmp/a.svg", an empty field or "/tm"
                                                  // is still on its way, while "/tmp/b.svg" is astray.
                                                  return !path.startsWith(state.focusText);
                                              }};
    const auto isClosed = [titlePattern](const ProgramState& state) {
        // Both fields are asked, as the dialog may still be the modal one while no window is
        // active. The pattern must not fit the main window's title too, or the dialog would never
        // count as closed.
        return !Matches(titlePattern, state.window) && !Matches(titlePattern, state.modal);
    };
    // A list that had the display's focus leaves it nowhere when it closes
    // (there is no window manager to pass it on): the dialog is given the
    // focus before each key meant for it. Emptying the field closes an open
    // list, so the field is empty, or the focus gone with the list, before
    // the path is typed.
    const Awaited open{QStringLiteral("the dialog /%1/ open").arg(titlePattern),
                       [isClosed](const ProgramState& state) { return !isClosed(state); }};
    const Awaited emptiedOrLeft = open && Awaited{QStringLiteral("its field empty or no focus"), [](const ProgramState& state) {
                                                      return state.focusText.isEmpty();
                                                  }};
    const Input focusThenPath{QStringLiteral("the focus to the dialog, then the text \"%1\"").arg(path),
                              [titlePattern, path](const VirtualDisplay& display) {
                                  display.Focus(display.WaitForWindow(titlePattern));
                                  display.Type(path);
                              }};
    constexpr int kKeys = 6;
    for (int key = 0; key < kKeys; ++key) {
        // The second step has no input; it makes m_last a state with the focus in the field, whose
        // text is compared next.
        testing::AssertionResult result = Go({{open, input::FocusWindow(titlePattern)}, {inField}});
        if (!result)
            return result;
        // After a key that only closed the list, the path may still stand in the field, and typing
        // it again is spared.
        if (m_last.focusText != path) {
            result = Go({{inField, input::Keys({"ctrl+a", "BackSpace"})}, {emptiedOrLeft, focusThenPath}, {typed || astray}});
            if (!result)
                return result;
            // The wait ended on another text, so the next round types again. This uses up one of
            // the six rounds though no accept key was sent.
            if (!typed.holds(m_last))
                continue;
        }
        // The field's list of matching files, where it is open, takes the
        // key and closes without putting a choice into the field; else the
        // dialog takes the accept key. The list comes when the dialog has
        // read the folder, which may be after this state: it then takes the
        // key meant for the dialog. So the key is taken once the dialog
        // closed, the list opened or closed, or the field changed, and
        // where the dialog stays, the next key follows.
        const ProgramState before = m_last;
        const Awaited taken{QStringLiteral("the key taken by the dialog /%1/ or its list").arg(titlePattern),
                            [before, isClosed](const ProgramState& state) {
                                // popups is a count of openings: a list that opened and closed
                                // between two questions leaves popup as it was but raises the
                                // count.
                                return isClosed(state) || state.popups != before.popups
                                       || state.popup != before.popup || state.focusText != before.focusText;
                            }};
        input::Keys({before.popup.isEmpty() ? acceptKey : QStringLiteral("Return")}).send(m_display);
        result = WaitFor(taken);
        // Without a failure and with the dialog still open, the key went to the list or changed
        // the field, and the next round looks again.
        if (!result || isClosed(m_last))
            return result;
    }
    return Failure(QStringLiteral("file"), "the dialog /" + titlePattern.toStdString() + "/ did not take \""
                                              + path.toStdString() + "\" in " + std::to_string(kKeys) + " keys");
}

testing::AssertionResult ProgramRoad::ShotShowing(const QString& name, const AwaitedShot& awaited)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The number goes up with every shot whatever its name, so no try overwrites an earlier
        // picture: "tile6.png" is followed by "tile7.png".
        const QString png = QDir(m_folder).filePath(name + QString::number(++m_shots) + QStringLiteral(".png"));
        if (!VirtualDisplay::RequestScreenshot(m_requests, png, m_program))
            return Failure(name, "waited for a screenshot showing " + awaited.what.toStdString()
                                     + ", the program did not answer");
        if (awaited.shows(png))
            return testing::AssertionSuccess();
        if (timer.hasExpired(VirtualDisplay::kTimeoutMs))
            return Failure(name, "waited for a screenshot showing " + awaited.what.toStdString() + ", not within "
                                     + std::to_string(VirtualDisplay::kTimeoutMs / 1000) + " s");
        // Leaves the program time to draw between two shots.
        QThread::msleep(100);
    }
}

testing::AssertionResult ProgramRoad::Ended()
{
    // waitForFinished also gives false for a process that had ended before the call, so the state
    // is asked as well. The exit code is not looked at here.
    if (m_program.waitForFinished(VirtualDisplay::kTimeoutMs) || m_program.state() == QProcess::NotRunning)
        return testing::AssertionSuccess();
    return Failure(QStringLiteral("end"), "waited for the program's end, not within "
                                              + std::to_string(VirtualDisplay::kTimeoutMs / 1000) + " s");
}

testing::AssertionResult ProgramRoad::Failure(size_t step, const Step& awaited, const QString& why)
{
    // Steps are indexed from 0 but named from 1, so index 1 gives "step2" and a text such as "step
    // 2: waited for the popup "file" open before the keys r, not within" and the limit.
    return Failure(QStringLiteral("step%1").arg(step + 1),
                   "step " + std::to_string(step + 1) + ": waited for " + awaited.before.what.toStdString()
                       + (awaited.then.what.isEmpty() ? std::string() : " before " + awaited.then.what.toStdString())
                       + ", " + why.toStdString());
}

testing::AssertionResult ProgramRoad::Failure(const QString& moment, const std::string& what)
{
    // The state is the one kept last, which after ShotShowing or Ended dates from an earlier wait,
    // as neither asks for a new one.
    return testing::AssertionFailure() << what << "; the program's last state: " << m_last.Describe().toStdString()
                                       << "; the display: " << m_display.SaveFailedScreen(moment).toStdString();
}
