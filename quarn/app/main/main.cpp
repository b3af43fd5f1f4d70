// The main program Quarn.
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "ScriptedAnswerFile.h"
#include "files/DataFolders.h"
#include "numbers/NumericLocale.h"
#include "ui/QtUiServices.h"
#include "ui/SystemProcessLauncher.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

// Test-only: QUARN_TEST_SCREENSHOT names a PNG file; once the window has
// settled, it is saved there and the program ends.
void ScheduleScreenshot(CQuarnApp& app)
{
    const QString path = qEnvironmentVariable("QUARN_TEST_SCREENSHOT");
    if (path.isEmpty())
        return;
    QTimer::singleShot(1500, qApp, [&app, path] {
        if (CMainFrame* frame = app.MainFrame())
            frame->grab().save(path, "PNG");
        QCoreApplication::quit();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::SetNumericLocaleC();

    std::unique_ptr<platform::UiServices> ui;
    platform::QtUiServices* qtUi = nullptr;
    if (const QString script = qEnvironmentVariable("QUARN_TEST_UI_SCRIPT"); !script.isEmpty()) {
        ui = std::make_unique<ScriptedAnswerFile>(script);
    } else {
        auto services = std::make_unique<platform::QtUiServices>();
        qtUi = services.get();
        ui = std::move(services);
    }
    platform::SystemProcessLauncher launcher;
    CQuarnApp app(*ui, launcher, QCoreApplication::applicationDirPath(), platform::RuntimeFolder());
    if (!app.InitInstance(QCoreApplication::arguments().mid(1))) {
        app.ExitInstance();
        return 1;
    }
    // From here the program's messages stand over its main window.
    if (qtUi)
        qtUi->setOwner(app.MainFrame());
    ScheduleScreenshot(app);
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
