/*
 * Runs the HTML offer of a host project from tile count to closed dialog.
 * RunHostProjectCalculation counts the tiles, makes a scratch folder, has InitHtmlPreviews list
 * the possible pictures and PrepareHtml build the pages, then shows the dialog. The dialog works
 * through two callbacks: one builds the pages again, the other calls UpdateHtmlPreviews to make
 * the selected pictures that have no file yet. All steps share the project's COrderInfo, whose
 * folder and path are valid only during the run. A scope guard clears them, empties the counts and
 * saves the list on every way out.
 */
#include "HostProjectCalculation.h"

#include "CQuarnDomalProject.h"
#include "HostProjectFiles.h"
#include "IHostProjectLink.h"
#include "QuietLoading.h"
#include "StoredTileCounts.h"

#include "calculation/HtmlCalculation.h"
#include "calculation/HtmlCalculationRun.h"
#include "calculation/OfferScratchFolder.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentOffer.h"
#include "order/COrderInfo.h"
#include "strings/ResStrings.h"
#include "text/PathText.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"
#include "OutputStringIds.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr char kCurrentViewFile[] = "dm_default.jpg";
// The host fills in its own text; each call starts from what the last one left.
constexpr char kDescriptionPlaceholder[] = "TOTO JE POPISKA VYGENEROVANEHO POHLEDU";

// One kind of picture as UpdateList handles it. The references reach into the order, so changes to
// records and selection stay there after the call.
struct PictureList
{
    std::vector<CImageRecord>& records;
    // A position is not a view index: the current view holds position 0, so host view 0 sits at
    // position 1 if the host described it.
    std::vector<int32_t>& selection; // 0-based positions in records
    const char* kind; // "Domal" or "QUARN"
    const char* maker;
    // Fills the record's picture and returns 0, or another code when there is none.
    std::function<int32_t(CImageRecord&)> make;
};

void UpdateList(const COrderInfo& order, const PictureList& list, const CalculationLog& log)
{
    const QString kind = QString::fromLatin1(list.kind);
    // A picture that cannot be made leaves the selection, so the offer built
    // next does not name a file that is not there. The dialog reads the
    // user's choice again before each rebuild, so it is tried again then.
    const auto leaveOut = [&list](size_t position) { std::erase(list.selection, int32_t(position)); };
    // The loop runs over the records and not over the selection, because leaveOut erases from the
    // selection on the way.
    for (size_t position = 0; position < list.records.size(); ++position) {
        if (std::ranges::find(list.selection, int32_t(position)) == list.selection.end())
            continue;
        CImageRecord& record = list.records[position];
        log(QStringLiteral("UpdateHtmlPreviews - Selected %1 view %2 %3").arg(kind, record.caption, record.fileName));
        // A file already in the output folder settles the matter, so a second refresh makes only
        // the pictures newly selected.
        if (QFileInfo::exists(QDir(order.outputFolder).filePath(record.fileName))) {
            log(QStringLiteral("UpdateHtmlPreviews - Reusing existing %1 view image %2").arg(kind, record.fileName));
            continue;
        }
        // A picture still held in memory is not made again; only its file is written.
        if (record.picture.isNull()) {
            log(QStringLiteral("UpdateHtmlPreviews - Get %1 view %2").arg(kind, record.caption));
            if (const int32_t code = list.make(record); code != 0) {
                log(QStringLiteral("UpdateHtmlPreviews - Image not available for %1 view %2, %3 code: %4")
                        .arg(kind, record.caption, QString::fromLatin1(list.maker))
                        .arg(code));
                leaveOut(position);
                continue;
            }
        }
        log(QStringLiteral("UpdateHtmlPreviews - Save %1 view %2").arg(kind, record.caption));
        // A picture that was made but could not be saved leaves the selection too, as there is no
        // file to show.
        if (!order.SavePreview(record))
            leaveOut(position);
    }
}

} // namespace

// Starts the picture lists afresh with captions and file names only; no picture is made here.
// previews gets the current view and the host's viewpoints, previews2 one plan for each list
// entry.
void InitHtmlPreviews(CQuarnDomalProject& project, COrderInfo& order, const CalculationLog& log)
{
    log(QStringLiteral("InitHtmlPreviews - Clear old previews"));
    // The plan switch is carried over FreePreviews, so clearing the old lists does not change it.
    const bool plansOn = order.previews2On;
    order.FreePreviews();
    order.previews2On = plansOn;
    CImageRecord current;
    // The negative index makes ViewPicture leave the host's view as it is instead of selecting a
    // viewpoint.
    current.viewIndex = -1;
    current.caption = platform::LoadStr(kStrCurrentView);
    current.fileName = QString::fromLatin1(kCurrentViewFile);
    order.previews.push_back(current);

    if (IHostProjectLink* link = project.Link()) {
        QString description = QString::fromLatin1(kDescriptionPlaceholder);
        log(QStringLiteral("InitHtmlPreviews - Get Domal view count"));
        const int32_t count = link->PredefinedViewpointCount();
        log(QStringLiteral("InitHtmlPreviews - Domal view count: %1").arg(count));
        for (int32_t i = 0; i < count; ++i) {
            log(QStringLiteral("InitHtmlPreviews - Get Domal view %1 info").arg(i));
            // A viewpoint without a description is left out, but the numbering keeps the host's
            // index. If view 1 fails, view 2 lands at position 2 after the current view and view
            // 0, and its file is still dm_2.jpg.
            if (!link->PredefinedViewpoint(i, description)) {
                log(QStringLiteral("InitHtmlPreviews - Get Domal view %1 info failed").arg(i));
                continue;
            }
            log(QStringLiteral("InitHtmlPreviews - Add Domal view %1").arg(i));
            CImageRecord viewpoint;
            viewpoint.viewIndex = i;
            viewpoint.caption = description;
            viewpoint.fileName = QStringLiteral("dm_%1.jpg").arg(i);
            order.previews.push_back(viewpoint);
        }
    }
    // Position 0 exists even without a link, as the current view was added before the link was
    // tested. No plan is selected here.
    order.selection.push_back(0);

    log(QStringLiteral("InitHtmlPreviews - QUARN views"));
    const QList<CQuarnDomalProject::Entry> entries = project.Entries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        CImageRecord plan;
        // The plan remembers its place in the list, and GetQuarnViewImage looks the entry up by it
        // later. The entries must keep their order until then.
        plan.viewIndex = int32_t(i);
        plan.caption = PathGetTitle(entries[i].fileName);
        plan.fileName = plan.caption + QStringLiteral(".jpg");
        order.previews2.push_back(plan);
        log(QStringLiteral("InitHtmlPreviews - Add QUARN view %1").arg(plan.caption));
    }
}

// Makes the files for the selected pictures, each kind only if its switch is on; the host's views
// also need a link. The host saves into scratchFolder, apart from the order's output folder where
// the finished previews go.
void UpdateHtmlPreviews(CQuarnDomalProject& project, COrderInfo& order, const QString& scratchFolder,
                        const CalculationLog& log)
{
    IHostProjectLink* link = project.Link();
    if (order.previewsOn && link) {
        log(QStringLiteral("UpdateHtmlPreviews - Domal 3D views"));
        UpdateList(order,
                   {order.previews, order.selection, "Domal", "GetDomalViewImage",
                    [&](CImageRecord& record) {
                        // The index keeps the bitmaps apart: dmview3.bmp for view 3, dmview-1.bmp
                        // for the current view.
                        const QString bitmap =
                            QDir(scratchFolder).filePath(QStringLiteral("dmview%1.bmp").arg(record.viewIndex));
                        return link->ViewPicture(record.viewIndex, bitmap, record.picture);
                    }},
                   log);
    }
    if (order.previews2On) {
        log(QStringLiteral("UpdateHtmlPreviews - QUARN 2D views"));
        UpdateList(order,
                   {order.previews2, order.selection2, "QUARN", "GetQuarnViewImage",
                    [&project](CImageRecord& record) { return GetQuarnViewImage(project, record); }},
                   log);
    }
}

// Loads the entry's file into the project's own document and has the view draw it, so afterwards
// the document holds that entry and not what was there before. Returns -2 when the entry, its
// path, the load or the renderPlan callback is missing.
int32_t GetQuarnViewImage(CQuarnDomalProject& project, CImageRecord& record)
{
    const QList<CQuarnDomalProject::Entry> entries = project.Entries();
    // Valid places are 0 to size - 1; the entries are fetched anew, so the stored index is checked
    // against the list as it is now.
    if (record.viewIndex < 0 || record.viewIndex >= entries.size())
        return -2;
    const QString fileName = entries[record.viewIndex].fileName;
    CQuarnDoc& document = project.Document();
    const std::optional<QString> path =
        ListedDocumentPath(document.Ui(), project.projectFolder, fileName, project.listPath);
    if (!path)
        return -2;
    const HostProjectViews& views = project.Views();
    // The plan is made while the offer dialog is open: the document's notices
    // go into its messages, not into boxes over the dialog.
    const QuietLoading quiet(views.setQuietLoading);
    // The document is tied to its entry before the load, while path and title change only after
    // the load has succeeded.
    document.Host().BindToHostEntry(fileName);
    if (!document.LoadDocument(*path, false, nullptr))
        return -2;
    document.SetPathName(*path);
    document.SetTitle(PathGetTitle(*path));
    return views.renderPlan ? views.renderPlan(record.picture) : -2;
}

// Does nothing unless the view supplies both the input and the dialog. Blocks until the dialog is
// closed.
void RunHostProjectCalculation(CQuarnDomalProject& project)
{
    const HostProjectViews& views = project.Views();
    if (!views.offerInput || !views.offerDialog)
        return;
    CQuarnDoc& document = project.Document();
    platform::UiServices& ui = document.Ui();
    HtmlCalculationInput input = views.offerInput();
    // An empty function stands in for a missing log, so the calls below need no test.
    const CalculationLog log = input.log ? input.log : [](const QString&) {};
    COrderInfo& order = project.order;
    // A reference, not a copy: the recount below and each rebuild see the document's present
    // counts.
    const CTileCountList& counts = std::as_const(document).Offer().OfferCounts();

    // The offer's folder and the host's bitmaps live in a folder of this run
    // alone; it goes with all it holds on every way out, and the counts are
    // emptied and the list saved as well.
    const CQuarnSettings& settings = std::as_const(document).Settings();
    const std::unique_ptr<QTemporaryDir> scratch = MakeOfferScratchFolder(settings.defaultPaths.tempDir);
    // Declared after the scratch folder, so it runs while the folder object still exists. It
    // covers the early return after PrepareHtml as well as the normal end.
    const auto cleanUp = qScopeGuard([&] {
        log(QStringLiteral("HtmlCalculation - Cleanup"));
        document.Offer().ClearOfferCounts();
        log(QStringLiteral("HtmlCalculation - Remove HTML folder"));
        scratch->remove();
        order.outputFolder.clear();
        order.htmlPath.clear();
        log(QStringLiteral("Save project"));
        project.SaveProjectList(project.listPath);
    });

    log(QStringLiteral("HtmlCalculation - Count tiles"));
    document.Offer().RecountCalculationTiles(
        [&project](CTileCountList& recounted) { CollectProjectTileCounts(project, recounted); });
    log(QStringLiteral("HtmlCalculation - Create temp folder"));
    const QString hostProject = project.Link() ? project.Link()->GetCurrentProjectName() : project.hostProjectName;
    // A folder that could not be made does not end the run here. The order gets a path below the
    // scratch folder, and the result of PrepareHtml decides whether the dialog opens.
    if (!scratch->isValid() || CreateHtmlFolder(scratch->path(), hostProject, order) != 0)
        order.outputFolder = QDir(scratch->path()).filePath(QStringLiteral("missing")) + QLatin1Char('/');
    log(QStringLiteral("HtmlCalculation - Initialize previews"));
    InitHtmlPreviews(project, order, log);
    log(QStringLiteral("HtmlCalculation - Prepare HTML folder contents"));
    input.today = document.Time().now().date();
    const int32_t prepared = PrepareHtml(input, order, counts, ui);
    log(QStringLiteral("HtmlCalculation - Init dialog"));
    // Any result but 0 ends the run without a dialog; the guard still cleans up and saves the
    // list.
    if (prepared != 0)
        return;
    HtmlCalculationRun run;
    run.order = &order;
    run.hostMode = true;
    run.printHeader =
        QCoreApplication::applicationName() + QStringLiteral(" : ") + hostProject + QStringLiteral(" &b&b&p");
    // Captures locals by reference, so it must not be called after this function returns; the
    // modal dialog below keeps it within that time.
    run.rebuild = [&input, &order, &counts, &ui] { return PrepareHtml(input, order, counts, ui); };
    const QString scratchFolder = scratch->path();
    run.refreshPreviews = [&project, &order, scratchFolder, log] {
        UpdateHtmlPreviews(project, order, scratchFolder, log);
    };
    run.startFolder = settings.defaultPaths.projectDir;
    run.today = input.today;
    run.log = log;
    // A null dialog skips the display. A real one is destroyed at the end of this block, before
    // the guard removes the folder it shows.
    if (const std::unique_ptr<platform::ModalDialog> dialog = views.offerDialog(run)) {
        log(QStringLiteral("HtmlCalculation - Show dialog"));
        ui.runModal(*dialog);
    }
}
