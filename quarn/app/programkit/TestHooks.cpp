/*
 * Lets environment variables steer the program for tests: scripted answers can replace the real
 * dialogs, and a picture of a window can be saved before the program quits.
 */
#include "TestHooks.h"

#include "files/AtomicWrite.h"
#include "ui/QtUiServices.h"
#include "ui/ScriptedAnswerFile.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

ProgramUi MakeProgramUi()
{
    ProgramUi ui;
    if (const QString script = qEnvironmentVariable("QUARN_TEST_UI_SCRIPT"); !script.isEmpty()) {
        ui.services = std::make_unique<platform::ScriptedAnswerFile>(script);
        return ui;
    }
    auto widgets = std::make_unique<platform::QtUiServices>();
    // Taken before the move below; it doesn't own the object, which lives as long as services.
    ui.widgets = widgets.get();
    ui.services = std::move(widgets);
    return ui;
}

void ScheduleScreenshot(std::function<QWidget*()> window)
{
    const QString path = qEnvironmentVariable("QUARN_TEST_SCREENSHOT");
    if (path.isEmpty())
        return;
    bool delayGiven = false;
    const int delayMs = qEnvironmentVariableIntValue("QUARN_TEST_SCREENSHOT_DELAY_MS", &delayGiven);
    // The window is asked for only when the timer fires, so it may be created after this call.
    QTimer::singleShot(delayGiven ? delayMs : 1500, qApp, [window = std::move(window), path] {
        if (QWidget* widget = window()) {
            widget->grab().save(path, "PNG");
            platform::WriteFileAtomically(path + QStringLiteral(".title"), widget->windowTitle().toUtf8());
        }
        QCoreApplication::quit();
    });
}
