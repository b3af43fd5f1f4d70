// The catalogue editor QuarnEdit.
#include "CMainFrame.h"
#include "CatalogReadWindow.h"
#include "CQuarnEditApp.h"
#include "TestHooks.h"
#include "files/DataFolders.h"
#include "numbers/NumericLocale.h"
#include "ui/QtTranslations.h"
#include "ui/QtUiServices.h"

#include <QApplication>

namespace {

constexpr uint32_t kReadingCatalogue = 2100;

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::SetNumericLocaleC();
    platform::InstallQtTranslations(QStringLiteral("cs"), QStringLiteral("Storno"), QStringLiteral("Složka"));

    ProgramUi ui = MakeProgramUi();
    // A long read of a catalogue (its check at the open included) shows its
    // progress and can be stopped.
    CatalogReadWindow catalogueReads(kReadingCatalogue);
    CQuarnEditApp app(*ui.services, QCoreApplication::applicationDirPath(), platform::RuntimeFolder());
    if (!app.InitInstance()) {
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
