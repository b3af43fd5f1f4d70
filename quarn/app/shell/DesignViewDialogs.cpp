/*
 * Fills two tables of callbacks through which the design view and the output commands open the
 * program's dialogs. The lambdas set here capture the application, the document or the view by
 * reference, so those objects must outlive the tables. They build a dialog when they are called
 * and pass it the main frame of that moment. The tile search, the area import and the DXF settings
 * run their dialog and return an empty optional or false when it was not confirmed, while the
 * databases dialog is handed to the caller. The budgets go through RunBudgetDialog, which gives an
 * inner lambda the context to show the dialog with.
 */
#include "DesignViewDialogs.h"

#include "BudgetDialogLink.h"
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CQuarnView.h"
#include "StoredTileCounts.h"
#include "VornikModule.h"
#include "ViewDialogs.h"
#include "budget/BudgetDialogContext.h"
#include "budget/CDialogAreaPaveSum.h"
#include "budget/CDialogDomalPaveSum.h"
#include "budget/CDialogPaveSum.h"
#include "budget/DocumentBrandAddresses.h"
#include "databases/CDFindTile.h"
#include "databases/ProjectDatabasesRun.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentAutoSave.h"
#include "OutputDialogs.h"
#include "export/CDExportDXF.h"
#include "files/FileLookup.h"
#include "offer/OfferDialogs.h"
#include "project/CDImportQuarnAreas.h"
#include "settings/CDSetup.h"
#include "ui/UiServices.h"

#include <memory>
#include <utility>

namespace {

// The settings dialog opens on the page it was left on.
void AddSettingsDialog(ViewDialogFactories& dialogs, CQuarnApp& app, CQuarnDoc& document, CQuarnView& view)
{
    // The page number lives in memory that the callback owns, so it outlasts the single dialog and
    // is shared by copies of the callback. It starts at 0; the context gets a plain pointer to it,
    // valid as long as a copy of the callback exists.
    dialogs.settings = [&app, &document, &view, page = std::make_shared<int>(0)] {
        SetupContext context;
        context.patternMode = view.IsPatternMode();
        context.rememberedPage = page.get();
        context.restartAutoSave = [&document] { document.AutoSaving().StartAutoSaveTimer(); };
        context.recreateDrawingObjects = [&view] { view.CreateDrawingObjects(false); };
        CDSetup dialog(app.Ui(), document, std::move(context), app.MainFrame());
        dialog.RunSetup();
    };
}

void AddPrinterChoice(OutputDialogFactories& dialogs, CQuarnApp& app)
{
    // The printer settings are fetched from the application at each call, so the output commands
    // work on the application's one set and hold none of their own.
    dialogs.printerAvailable = [&app] { return app.IsPrinterAvailable(); };
    dialogs.applyPrinterSettings = [&app](QPrinter& printer) { app.PrinterSettings().ApplyTo(printer); };
    dialogs.keepPrinterChoice = [&app](const QPrinter& printer) { app.PrinterSettings().KeepChoice(printer); };
}

// The project's and the area's budgets, and the budget of a chosen host
// project read from its stored files.
void AddBudgetDialogs(OutputDialogFactories& dialogs, CQuarnApp& app, CQuarnDoc& document)
{
    // The document is named twice on purpose: RunBudgetDialog needs it to prepare the context, and
    // the inner lambda needs it again to show the budget.
    dialogs.projectBudget = [&app, &document] {
        RunBudgetDialog(app, document, [&app, &document](const BudgetDialogContext& context) {
            ShowProjectBudget(context, document, app.MainFrame());
        });
    };
    dialogs.areaBudget = [&app, &document] {
        RunBudgetDialog(app, document, [&app, &document](const BudgetDialogContext& context) {
            ShowAreaBudget(context, document, app.MainFrame());
        });
    };
    // DomalProjectBudget works from the list path and calls the inner lambda with a file and its
    // tile counts; its own result goes back to the caller unchanged.
    dialogs.hostProjectBudget = [&app, &document](const QString& listPath) {
        return DomalProjectBudget(app.Ui(), listPath, [&app, &document](const QString& file,
                                                                        const CTileCountList& counts) {
            // Captures the file and the counts by reference, so this lambda must run before
            // RunBudgetDialog returns and must not be stored.
            RunBudgetDialog(app, document, [&](const BudgetDialogContext& context) {
                // A local object passed by address: it has to stand until ShowTileCountBudget
                // returns.
                DocumentBrandAddresses addresses(document);
                ShowTileCountBudget(context, &addresses, file, std::as_const(document).Settings().userInfo.company,
                                    &counts, app.MainFrame());
            });
        });
    };
}

// The project's databases, converting an older catalogue where the program
// has the converter.
void AddProjectDatabasesDialog(ViewDialogFactories& dialogs, CQuarnApp& app, CQuarnDoc& document)
{
    // The module is made once, when the callback is set up, and later openings reuse it. The
    // callback owns it, and the conversion below gets a plain pointer, so a dialog returned from
    // here must not use it after the last copy of the callback is gone.
    dialogs.projectDatabases = [&app, &document, vornik = std::make_shared<VornikModule>(app.OlderCatalogueLibrary())] {
        ProjectDatabasesContext context;
        context.launcher = &app.Launcher();
        context.picture = [&app](int id) {
            // Picture 12, for example, is read from "bitmaps/12.png"; data that is not a readable
            // PNG gives a null image.
            return QImage::fromData(app.Bundle().readFile(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
        };
        // Without the converter the context's conversion stays as it was built, and the dialog
        // opens all the same.
        if (app.IsConversionAvailable()) {
            FliesenConversionContext conversion;
            conversion.clock = &document.Time();
            conversion.vornik = vornik.get();
            // A template that is not found gives an empty path here and does not keep the dialog
            // from opening.
            conversion.templatePath =
                platform::FindInFolder(app.ProgramFolder(), QStringLiteral("QuarnEdit.dbt")).value_or(QString());
            conversion.logFolder = app.DataFolder();
            conversion.createdBy = app.ShortTitle();
            context.conversion = std::move(conversion);
        }
        // The base type is spelled out because the lambda's return type is deduced from this
        // statement. The dialog is built but not run: the caller owns it and decides when to show
        // it.
        return std::unique_ptr<ProjectDatabasesDialog>(
            std::make_unique<ProjectDatabasesRun>(app.Ui(), document, std::move(context), app.MainFrame()));
    };
}

void AddFindAreaTileDialog(ViewDialogFactories& dialogs, CQuarnApp& app, CQuarnDoc& document)
{
    dialogs.findAreaTile = [&app, &document]() -> std::optional<CatalogueTileChoice> {
        CDFindTile dialog(app.Ui(), document, app.MainFrame());
        if (dialog.Choose() != platform::kDialogOk)
            return std::nullopt;
        // Refers into the dialog, so the choice has to be built before the dialog goes out of
        // scope at the end of the lambda.
        const FoundTile& tile = dialog.Result();
        // The values are matched by position: a change in the order of CatalogueTileChoice's
        // fields must be repeated here.
        return CatalogueTileChoice{tile.databaseIndex, tile.brand, tile.family, tile.serie,
                                   tile.name, tile.supplyNumber, tile.width, tile.height};
    };
}

void AddImportAreasDialog(ViewDialogFactories& dialogs, CQuarnApp& app, CQuarnDoc& document)
{
    dialogs.importAreas = [&app, &document]() -> std::optional<ImportAreasChoice> {
        CDImportQuarnAreas dialog(app.Ui(), std::as_const(document).Settings().defaultPaths.projectDir,
                                  app.MainFrame());
        if (dialog.Run() != platform::kDialogOk)
            return std::nullopt;
        const ImportAreasValues& values = dialog.Values();
        // The second value is a yes or no: placement with the mouse gives true, and any other
        // placement gives false.
        return ImportAreasChoice{values.sourcePath, values.placement == ImportAreasValues::kPlacedWithMouse,
                                 values.deleteAreas};
    };
}

void AddDxfExportSettingsDialog(OutputDialogFactories& dialogs, CQuarnApp& app, CQuarnDoc& document)
{
    dialogs.dxfExportSettings = [&app, &document] {
        // The dialog stores its choices only when confirmed.
        CQuarnSettings::DxfDrawing drawing = std::as_const(document).Settings().dxfDrawing;
        // Works on the local copy, so a cancelled dialog leaves the document's settings untouched.
        CDExportDXF dialog(app.Ui(), drawing, app.MainFrame());
        if (dialog.Run() != platform::kDialogOk)
            return false;
        // Puts the confirmed copy back as a whole, replacing the DXF drawing settings in one
        // change; the true that follows tells the caller they were confirmed.
        document.ChangeSettings([&drawing](CQuarnSettings& settings) { settings.dxfDrawing = drawing; });
        return true;
    };
}

} // namespace

ViewDialogFactories ProgramDialogs(CQuarnApp& app, CQuarnDoc& document, CQuarnView& view)
{
    // The four steps fill different members, so their order does not matter. Only the settings
    // dialog needs the view, for its pattern mode and its drawing objects.
    ViewDialogFactories dialogs;
    AddSettingsDialog(dialogs, app, document, view);
    AddProjectDatabasesDialog(dialogs, app, document);
    AddFindAreaTileDialog(dialogs, app, document);
    AddImportAreasDialog(dialogs, app, document);
    return dialogs;
}

OutputDialogFactories ProgramOutputDialogs(CQuarnApp& app, CQuarnDoc& document)
{
    OutputDialogFactories dialogs;
    AddPrinterChoice(dialogs, app);
    // The main frame is read here, while the table is filled, and not when an offer is opened: the
    // offer dialogs get the frame that stands at this call.
    dialogs.offer = MakeOfferDialogs(app.Ui(), document, app.Bundle(), [&app](const QString& line) { app.Log(line); },
                                     app.MainFrame());
    AddBudgetDialogs(dialogs, app, document);
    AddDxfExportSettingsDialog(dialogs, app, document);
    // A plain pointer to the application's launcher; the table does not own it.
    dialogs.launcher = &app.Launcher();
    return dialogs;
}
