/*
 * Builds the set of callbacks through which a host project opens the program's windows, draws its
 * plan and ends the link. They capture the application and the document by reference, so both must
 * outlive the returned set. The dialogs built here are run before their callback returns, which
 * lets them work on local objects and on pointers into the caller's data. The link and the view
 * are looked up at each call and checked for their type, as either may be absent.
 */
#include "HostProjectWindows.h"

#include "BudgetDialogLink.h"
#include "CDomalEventHandler.h"
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "ProjectSummary.h"
#include "QtPrinterChoice.h"

#include "CQuarnView.h"
#include "budget/CDialogDomalPaveSum.h"
#include "budget/DocumentBrandAddresses.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentAutoSave.h"
#include "doc/parts/DocumentHost.h"
#include "offer/OfferDialogs.h"
#include "print/CDMsgSummary.h"
#include "print/CDialogProjectInfo.h"
#include "project/CDialogMacroProjects.h"
#include "settings/CDSetup.h"
#include "strings/ResStrings.h"
#include "PrintStringIds.h"

#include <utility>

HostProjectViews MakeHostProjectViews(CQuarnApp& app, CQuarnDoc& document)
{
    HostProjectViews views;
    // Returns the manager's own result code, so the caller decides what follows from the user's
    // choice.
    views.runManager = [&app](bool projectOpen, const QString& hostProjectFile, const QString& listTitle) {
        AboutBoxContext about;
        about.hostMacroMode = app.IsHostMacroMode();
        about.picture = [&app](int id) {
            return QImage::fromData(app.Bundle().readFile(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
        };
        CDialogMacroProjects manager(app.Ui(), projectOpen, std::move(about), app.MainFrame());
        manager.SetProjects(hostProjectFile, listTitle);
        return manager.Run();
    };
    views.runHostSettings = [&app, &document] {
        SetupContext context;
        context.hostMode = true;
        context.restartAutoSave = [&document] { document.AutoSaving().StartAutoSaveTimer(); };
        CDSetup setup(app.Ui(), document, std::move(context), app.MainFrame());
        // Anything but a cancel counts as confirmed.
        return setup.RunSetup() != platform::kDialogCancel;
    };
    views.showBudget = [&app, &document](const QString& file, const CTileCountList& counts) {
        // Captures everything by reference, the caller's file and counts included, so it must run
        // before RunBudgetDialog returns.
        RunBudgetDialog(app, document, [&](const BudgetDialogContext& context) {
            DocumentBrandAddresses addresses(document);
            ShowTileCountBudget(context, &addresses, file, std::as_const(document).Settings().userInfo.company,
                                &counts, app.MainFrame());
        });
    };
    views.showSummary = [&app, &document](const HostProjectSummary& summary) {
        // Null when there is no link or it is of another type; the dialog is then given no host
        // application but is still shown.
        const auto* link = dynamic_cast<const CDomalEventHandler*>(document.Host().HostLink());
        CDialogProjectInfo dialog(app.Ui(), app.MainFrame());
        // The documents and databases are passed as addresses inside the summary, which has to
        // stay in place until DoModal returns.
        dialog.SetProject(link ? &link->Application() : nullptr, summary.listPath, summary.hostProjectFile,
                          &summary.documents, &summary.databases);
        dialog.DoModal();
    };
    views.showLoadMessages = [&app, &document](const QString& listTitle, const QStringList& messages) {
        // Declared before the dialog because the dialog is given its address; locals are destroyed
        // in reverse order, so the printers outlast it.
        QtPrinterChoice printers(app.MainFrame());
        CDMsgSummary dialog(app.Ui(), std::as_const(document).Settings(), document.Time(),
                            TablePrinting{&printers, &app.PrinterSettings()}, app.MainFrame());
        dialog.SetData(platform::LoadStr(kStrLoadMessagesTitle), listTitle, &messages);
        dialog.DoModal();
    };
    // The offer's inputs and dialog are those of the open project's offer.
    OfferDialogs offer =
        MakeOfferDialogs(app.Ui(), document, app.Bundle(), [&app](const QString& line) { app.Log(line); },
                         app.MainFrame());
    // Only the input and the dialog are taken over from the offer callbacks; moving them leaves
    // the local object spent.
    views.offerInput = std::move(offer.input);
    views.offerDialog = std::move(offer.dialog);
    views.renderPlan = [&document](QImage& picture) {
        auto* view = dynamic_cast<CQuarnView*>(document.View());
        // -2 tells the caller that there is no design view to draw; otherwise the result is
        // RenderImage's own.
        if (!view)
            return -2;
        // Comes before the drawing so that the picture is made with the whole plan in sight. The
        // view's former zoom is not restored here.
        view->ZoomAll();
        return view->RenderImage(picture);
    };
    // Returns the former value so that the caller can put it back: with the flag at false, a call
    // with true returns false, and passing that false later restores it.
    views.setQuietLoading = [&app](bool quiet) { return std::exchange(app.quietFlag, quiet); };
    views.quit = [&document] {
        // Runs whether or not a link exists; only the disconnecting below depends on one.
        document.AutoSaving().DeleteAutoSaveFiles();
        if (auto* link = dynamic_cast<CDomalEventHandler*>(document.Host().HostLink()))
            link->Disconnect();
    };
    return views;
}
