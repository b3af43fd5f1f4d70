// The main program Quarn.
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "ConsoleOptions.h"
#include "TestHooks.h"
#include "files/DataFolders.h"
#include "numbers/NumericLocale.h"
#include "ui/QtTranslations.h"
#include "ui/QtUiServices.h"
#include "ui/SystemProcessLauncher.h"

#include <QApplication>

#include <optional>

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
    platform::SystemProcessLauncher launcher;
    CQuarnApp app(*ui.services, launcher, QCoreApplication::applicationDirPath(), platform::RuntimeFolder());
    app.SetHostConnector([](CQuarnApp& self) { return self.ConnectToHost(); });
    if (!app.InitInstance(QCoreApplication::arguments().mid(1))) {
        app.ExitInstance();
        return 1;
    }
    // From here the program's messages stand over its main window.
    if (ui.widgets)
        ui.widgets->setOwner(app.MainFrame());
    ScheduleScreenshot([&app]() -> QWidget* { return app.MainFrame(); });
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
