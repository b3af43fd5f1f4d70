// The picture importer QuarnEditImpJpg.
#include "CImportDlg.h"
#include "CatalogReadWindow.h"
#include "CQuarnEditImpJpgApp.h"
#include "TestHooks.h"
#include "numbers/NumericLocale.h"
#include "ui/QtTranslations.h"
#include "ui/QtUiServices.h"

#include <QApplication>

namespace {

constexpr uint32_t kReadingCatalogue = 901;

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::SetNumericLocaleC();
    platform::InstallQtTranslations(QStringLiteral("cs"), QStringLiteral("Storno"), QStringLiteral("Složka"));

    ProgramUi ui = MakeProgramUi();
    // A long read of a catalogue on this thread (the target's open and its
    // password check) shows its progress and can be stopped; the import's
    // worker stops by its own Storno.
    CatalogReadWindow catalogueReads(kReadingCatalogue);
    CQuarnEditImpJpgApp app(*ui.services, QCoreApplication::applicationDirPath());
    if (!app.InitInstance())
        return 1;
    if (ui.widgets)
        ui.widgets->setOwner(app.Dialog());
    ScheduleScreenshot([&app]() -> QWidget* { return app.Dialog(); });
    app.Run();
    return 0;
}
