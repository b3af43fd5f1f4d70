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
// takes a screenshot whenever the test asks: each time "<file>.request"
// appears, the window is saved as above into the PNG file that the request
// names; then the request goes.
void ScheduleScreenshot(std::function<QWidget*()> window);
