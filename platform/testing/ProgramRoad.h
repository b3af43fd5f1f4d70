#pragma once

// The road of an end-to-end test through a program on the virtual display:
// each input (keys, text, a click) goes only once the program shows the
// state it needs (a menu open, a dialog active, a file written, the project
// loaded), so that a loaded machine, where the program is slower than the
// keys, sends no key to the wrong window. The program runs in on-request
// mode (VirtualDisplay::ProgramEnvironmentOnRequest) and tells its state
// when asked (TestHooks.h).

#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What the program tells of itself.
struct ProgramState {
    QString main;      // the main window's title
    QString window;    // the active window's title (while a popup is open, the title of the window the
                       // popup belongs to, active or not); empty when no window has the focus
    QString modal;     // the modal window's title; empty when none
    QString popup;     // the open popup menu's title, or an untitled popup's class; empty when none
    QString focus;     // the focus widget's object name, else its class
    QString focusText; // what the focus widget shows
    QPoint focusAt;    // where a click reaches it in its window: a list's current row, else its middle
    QSet<int> enabled; // the main window's enabled commands
    QSet<int> checked; // and its checked ones
    int popups = 0;    // how many popups the program has opened so far

    // The state from the program's answer.
    static ProgramState Read(const QByteArray& answer);
    // The answer's form, for a failure message.
    QString Describe() const;
};

// A state a step waits for, named for the failure message.
struct Awaited {
    QString what;
    std::function<bool(const ProgramState&)> holds;
};

// A screenshot of the program's window that a step waits for: what it
// shows, read from the PNG file (and the files the program writes beside
// it), named for the failure message.
struct AwaitedShot {
    QString what;
    std::function<bool(const QString& png)> shows;
};

// Both states at once; either of them.
Awaited operator&&(const Awaited& first, const Awaited& second);
Awaited operator||(const Awaited& first, const Awaited& second);

namespace awaited {
// The main window, whose title matches the pattern, is active and takes
// input: no modal window, no popup.
Awaited Idle(const QString& titlePattern);
// The same, but the main window need not be active: a dialog that closed
// may have left the focus nowhere (there is no window manager to pass it
// on).
Awaited Unblocked(const QString& titlePattern);
// The active window's title matches the pattern, and no popup is open (a
// dialog or a message box ready for its keys).
Awaited Window(const QString& titlePattern);
// The popup of that name is open (a menu's title without its '&').
Awaited Popup(const QString& name);
// The focus widget of that name (object name, else class).
Awaited Focus(const QString& name);
// The focus widget shows the text.
Awaited FocusText(const QString& text);
// The main window's command is enabled / checked, or not.
Awaited Enabled(int command, bool enabled = true);
Awaited Checked(int command, bool checked = true);
// The file exists: the programs write each file under another name and
// rename it when it is whole.
Awaited Written(const QString& path);
// The file is written anew after this call: its time of change differs from
// the one it has now (or it is there when it is not yet).
Awaited Rewritten(const QString& path);
} // namespace awaited

// What a step sends once its state is there.
struct Input {
    QString what;
    std::function<void(const VirtualDisplay&)> send;
};

namespace input {
// Keys in turn (xdotool's names: "Down", "alt+s").
Input Keys(const QStringList& keys);
// The text typed into the focus widget.
Input Text(const QString& text);
// A click of the button at the point of the window (from its upper-left
// corner).
Input Click(const QString& window, QPoint at, int button = 1);
// A double click of the left button there.
Input DoubleClick(const QString& window, QPoint at);
// The visible window whose title matches the pattern gets the focus.
Input FocusWindow(const QString& titlePattern);
// Nothing: the step only waits.
Input None();
} // namespace input

struct Step {
    Awaited before;
    Input then = input::None();
};

// The main window of that title taking input: given the focus once no
// dialog or menu stands over it, then, once it is active, the input.
std::vector<Step> TakingInput(const QString& titlePattern, const Input& then = input::None());

// A command from the menu bar of the main window of that title: the menu's
// key (alt+letter) once the window takes input, then the key of each item
// once the menu that shows it is open ("Soubor", then "Export" for Soubor >
// Export > DXF...).
std::vector<Step> MenuCommand(const QString& titlePattern, const QStringList& keys, const QStringList& menus);

class ProgramRoad {
public:
    // The program, started on the display in on-request mode with the
    // requests' path, and a folder for the state answers.
    ProgramRoad(const VirtualDisplay& display, QProcess& program, const QString& requests, const QString& folder);

    // Each step's state, then its input, in turn. When a state does not
    // come within VirtualDisplay::kTimeoutMs, or the program ends first, the
    // result fails with the step, what was awaited, the program's last state
    // and the path of a screenshot of the whole display, saved in the test's
    // working directory (the test's build folder) under "failed-display".
    testing::AssertionResult Go(const std::vector<Step>& steps);
    // The one step that waits for the state.
    testing::AssertionResult WaitFor(const Awaited& state) { return Go({{state}}); }
    // The program's own screenshot of its window (RequestScreenshot) into
    // "<name><n>.png" in the folder (n counts the road's screenshots: no
    // file of an earlier one is taken for it), asked for again until one
    // shows what is awaited, since the program draws as its event loop comes
    // to it. When none shows it within VirtualDisplay::kTimeoutMs, or the
    // program does not answer, the result fails as a step does, with a
    // screenshot of the whole display.
    testing::AssertionResult ShotShowing(const QString& name, const AwaitedShot& awaited);
    // The program ends (after the input that ends it) within
    // VirtualDisplay::kTimeoutMs; when it does not, the result fails with its
    // last state and a screenshot of the whole display.
    testing::AssertionResult Ended();

    // Qt's file dialog of that title: the path typed into its emptied file
    // name field once the dialog is active (also with the field's list of
    // matching files open over it), taken with the key (Return, or the
    // accept button's alt+letter) once the field shows it. The list comes
    // when the dialog has read the folder, at times only after the path is
    // typed, and takes the keys: where it is open, Return closes it first.
    // Each key is awaited until the dialog closes, a list opens or closes,
    // or the field changes; where the dialog stays, the next key follows
    // (the path typed again where the field changed), at most six keys. A
    // failure comes with a screenshot of the whole display, as a step's does.
    testing::AssertionResult ChooseFile(const QString& titlePattern, const QString& path,
                                        const QString& acceptKey = QStringLiteral("Return"));

    // The program's state now; empty when it did not answer.
    ProgramState State();
    // The state the last step found, for a test whose next input depends
    // on it.
    const ProgramState& Last() const { return m_last; }

private:
    testing::AssertionResult Failure(size_t step, const Step& awaited, const QString& why);
    // A failure of what was awaited, with the program's last state and a
    // screenshot of the whole display named after the moment.
    testing::AssertionResult Failure(const QString& moment, const std::string& what);

    const VirtualDisplay& m_display;
    QProcess& m_program;
    QString m_requests;
    QString m_folder;
    int m_asked = 0;
    int m_shots = 0;
    ProgramState m_last;
};
