// The main program Quarn.
#include "CMainFrame.h"
#include "CatalogReadWindow.h"
#include "CatalogueStringIds.h"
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

#include <cstdio>
#include <optional>
#include <utility>

namespace {

// While the main window lives: what keeps the work when the process ends
// from under the event loop. The display's platform plug-in ends the
// process with exit() once its connection to the X server or the Wayland
// compositor breaks; no event of Qt's comes first, only its warning, while
// the program is still whole (exit's handlers run after static objects the
// work needs are gone).
SilencedAtEndUi* g_ui = nullptr;
ProgramEnd* g_end = nullptr;
QtMessageHandler g_shownMessages = nullptr;

bool TellsDisplayLoss(QtMsgType type, const QString& message)
{
    return type == QtWarningMsg
           && (message.startsWith(QLatin1String("The X11 connection broke"))
               || message.startsWith(QLatin1String("The Wayland connection broke")));
}

void WatchDisplayLoss(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_end && TellsDisplayLoss(type, message)) {
        // No box can show without a display.
        g_ui->Silence();
        std::exchange(g_end, nullptr)->KeepWorkAtAbruptEnd();
    }
    if (g_shownMessages)
        g_shownMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> ended = AnswerOnTheConsole(argc, argv))
        return *ended;
    QApplication application(argc, argv);
    platform::SetNumericLocaleC();
    // Cancel reads "Storno" in every box, as in the program's own dialogs;
    // the file dialog names a folder "Složka".
    platform::InstallQtTranslations(QStringLiteral("cs"), QStringLiteral("Storno"), QStringLiteral("Složka"));

    ProgramUi ui = MakeProgramUi();
    SilencedAtEndUi shownUi(*ui.services);
    // A long read of a catalogue (its check at the open included) shows its
    // progress and can be stopped.
    CatalogReadWindow catalogueReads(kStrReadingCatalogue);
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
    g_shownMessages = qInstallMessageHandler(WatchDisplayLoss);
    const int result = QApplication::exec();
    g_end = nullptr;
    qInstallMessageHandler(g_shownMessages);
    app.ExitInstance();
    return result;
}
