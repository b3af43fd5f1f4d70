// The picture importer QuarnEditImpJpg.
#include "CImportDlg.h"
#include "CQuarnEditImpJpgApp.h"
#include "TestHooks.h"
#include "numbers/NumericLocale.h"
#include "ui/QtTranslations.h"
#include "ui/QtUiServices.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::SetNumericLocaleC();
    platform::InstallQtTranslations(QStringLiteral("cs"), QStringLiteral("Storno"), QStringLiteral("Složka"));

    ProgramUi ui = MakeProgramUi();
    CQuarnEditImpJpgApp app(*ui.services, QCoreApplication::applicationDirPath());
    if (!app.InitInstance())
        return 1;
    if (ui.widgets)
        ui.widgets->setOwner(app.Dialog());
    ScheduleScreenshot([&app]() -> QWidget* { return app.Dialog(); });
    app.Run();
    return 0;
}
