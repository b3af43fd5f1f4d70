#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class QtUiServices;
class UiServices;
} // namespace platform

// What every program shows its messages and dialogs through: the widgets
// (QtUiServices), or, for tests, the answer file named by the environment
// variable QUARN_TEST_UI_SCRIPT (platform::ScriptedAnswerFile).
struct ProgramUi {
    std::unique_ptr<platform::UiServices> services;
    // The widgets' services, to be given the main window as owner; null in
    // a scripted run.
    platform::QtUiServices* widgets = nullptr;
};
ProgramUi MakeProgramUi();

// Test-only: when QUARN_TEST_SCREENSHOT names a PNG file, the main window
// (as `window` gives it once the program has settled: after 1.5 s, or after
// QUARN_TEST_SCREENSHOT_DELAY_MS milliseconds) is saved there, its title
// into "<file>.title" (UTF-8), a main window's central widget as "x y width
// height" in the window into "<file>.central", the texts of its status line,
// one pane a line, into "<file>.status" (written last), and the program ends.
// With QUARN_TEST_SCREENSHOT_ON_REQUEST set the program goes on running and
// answers whenever the test asks: each time "<file>.request" appears, the
// request goes and the window is saved as above into the PNG file that the
// request names; a name ending in ".state" gets the program's state instead,
// cheaply, for a test that waits for it before its next input: one
// "name<tab>value" a line, "main" (the main window's title), "window" (the
// active window's title, while a popup is open the title of the window the
// popup belongs to; empty when a closed dialog left the focus nowhere),
// "modal" (the modal window's title), "popup" (the open popup menu's title
// without its '&', or an untitled popup's class), "focus" (the focus
// widget's object name or class, a tab, and its text or current row),
// "focusAt" ("x y" in the focus widget's window: the middle of a list's
// current row, else of the widget),
// "enabled" and "checked" (the main window's command ids, separated by
// spaces), "popups" (how many popups the program has opened); an empty
// value where there is none. The answer comes from whichever event loop
// runs: during a laying that lets events through, the modal progress
// window's title stands in "modal".
void ScheduleScreenshot(std::function<QWidget*()> window);
