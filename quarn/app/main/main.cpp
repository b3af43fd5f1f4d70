// The main program Quarn.
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "ConsoleOptions.h"
#include "EndSignals.h"
#include "ProgramEnd.h"
#include "SilencedAtEndUi.h"
#include "TestHooks.h"
#include "files/DataFolders.h"
#include "numbers/NumericLocale.h"
#include "ui/QtTranslations.h"
#include "ui/QtUiServices.h"
#include "ui/SystemProcessLauncher.h"

#include <QApplication>

#include <cstdlib>
#include <optional>

namespace {

// While the main window lives: what keeps the work when the process ends
// from under the event loop. The display's platform plug-in ends the
// process with exit() once its connection to the X server or the Wayland
// compositor breaks; no event of Qt's comes first.
SilencedAtEndUi* g_ui = nullptr;
ProgramEnd* g_end = nullptr;

void KeepWorkAtExit()
{
    if (!g_end)
        return;
    // No box can show without a display.
    g_ui->Silence();
    g_end->KeepWorkAtAbruptEnd();
    g_end = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> ended = AnswerOnTheConsole(argc, argv))
        return *ended;
    QApplication application(argc, argv);
    platform::SetNumericLocaleC();
    // Cancel reads "Storno" in every box, as in the program's own dialogs.
    platform::InstallQtTranslations(QStringLiteral("cs"), QStringLiteral("Storno"));

    ProgramUi ui = MakeProgramUi();
    SilencedAtEndUi shownUi(*ui.services);
    platform::SystemProcessLauncher launcher;
    CQuarnApp app(shownUi, launcher, QCoreApplication::applicationDirPath(), platform::RuntimeFolder());
    app.SetHostConnector([](CQuarnApp& self) { return self.ConnectToHost(); });
    if (!app.InitInstance(QCoreApplication::arguments().mid(1))) {
        app.ExitInstance();
        return 1;
    }
    // From here the program's messages stand over its main window.
    if (ui.widgets)
        ui.widgets->setOwner(app.MainFrame());
    ScheduleScreenshot([&app]() -> QWidget* { return app.MainFrame(); });
    // The session's end and the display's loss keep the work as every
    // other way out does.
    EndSignals endSignals([&app] {
        if (CMainFrame* frame = app.MainFrame())
            frame->End().EndRequested();
        else
            QCoreApplication::quit();
    });
    g_ui = &shownUi;
    g_end = app.MainFrame() ? &app.MainFrame()->End() : nullptr;
    std::atexit(KeepWorkAtExit);
    const int result = QApplication::exec();
    g_end = nullptr;
    app.ExitInstance();
    return result;
}
