/*
 * Runs HtmlCalculation and the preview helpers against a fake host and a project folder on disk,
 * and checks the pictures, the log and the state left behind. The first fixture gives the project
 * callbacks for the offer's input, its dialog and the drawing of plans. Tests do their work in
 * onDialog, which the dialog callback runs while the offer's folder still exists, and read the
 * recorded members once HtmlCalculation has returned. The second fixture supplies the
 * quiet-loading flag instead and loads single plans through GetQuarnViewImage.
 */
#include "HostProjectCalculation.h"
#include "HostProjectFixture.h"

#include "ui/ModalDialog.h"
#include "doc/parts/DocumentOffer.h"
#include "doc/parts/DocumentHost.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QFileInfo>
#include <QVariant>

#include <optional>
#include <utility>

namespace {

// A stylesheet that lists the preview pictures the offer names.
const QByteArray kStylesheet =
    R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)"
    R"(<xsl:template match="/"><html><body><xsl:for-each select="//preview"><p><xsl:value-of select="image"/></p>)"
    R"(</xsl:for-each></body></html></xsl:template></xsl:stylesheet>)";

// The offer dialog: while it is "shown" the test looks at the offer's folder
// and lets the dialog rebuild its pictures as the user's choice would.
class OfferDialog : public platform::ModalDialog
{
public:
    QString dialogName() const override { return QStringLiteral("CDPrintHtml"); }
    // Returns at once, so the run goes straight on to its cleanup; the test's checks have already
    // run in the callback that creates this dialog.
    int execModal() override { return 0; }
    bool setFieldValue(const QString&, const QVariant&) override { return false; }
};

class HostProjectCalculation : public HostProjectTestBase
{
protected:
    HostProjectCalculation()
    {
        // A folder of the fixture's own, so a test can demand that it is empty after a run.
        const QString temp = fixture.FilePath(QStringLiteral("temp"));
        fixture.document->ChangeSettings([&temp](CQuarnSettings& settings) { settings.defaultPaths.tempDir = temp; });
        QDir().mkpath(temp);
        HostProjectViews views;
        views.offerInput = [this] {
            HtmlCalculationInput input;
            // Read when the offer is prepared, not when the fixture is built, so a test can still
            // exchange the stylesheet before it starts the calculation.
            input.stylesheet = stylesheet;
            input.log = [this](const QString& line) { log << line; };
            return input;
        };
        views.offerDialog = [this](const HtmlCalculationRun& run) {
            ++dialogs;
            offerFolder = run.order->outputFolder;
            EXPECT_TRUE(run.hostMode);
            EXPECT_TRUE(QFileInfo::exists(run.order->htmlPath));
            // The folder above the offer's is this run's alone.
            EXPECT_EQ(QFileInfo(QFileInfo(QDir::cleanPath(offerFolder)).path()).permissions()
                          & (QFile::ReadGroup | QFile::ReadOther),
                      0);
            if (onDialog)
                onDialog(run);
            return std::make_unique<OfferDialog>();
        };
        views.renderPlan = [this](QImage& picture) {
            // Notes which document is bound at the moment of drawing, which shows whose plan was
            // loaded.
            plansDrawn << Doc().Host().Binding().fileName;
            picture = QImage(30, 20, QImage::Format_RGB32);
            picture.fill(Qt::white);
            return 0;
        };
        project.SetViews(std::move(views));
        // The second viewpoint has no name, so a test can tell skipped entries from renumbered
        // ones.
        host.viewpoints = {"Jih", "", "Sever"};
    }

    // If the line is missing, the result cannot equal an expected list that begins with it, so the
    // comparison fails as it should.
    QStringList LogFrom(const QString& first) const { return log.mid(log.indexOf(first)); }

    QByteArray stylesheet = kStylesheet;
    QStringList log;
    QStringList plansDrawn;
    int dialogs = 0;
    QString offerFolder;
    std::function<void(const HtmlCalculationRun&)> onDialog;
};

TEST_F(HostProjectCalculation, ThePictureListsNameTheHostsViewsAndTheDocuments)
{
    WriteList({{"byt_0.xml", 2}, {"byt_1.xml", 3}});
    COrderInfo order;
    order.previewsOn = true;
    order.previews2On = true;
    // Both switches go in as true, so a switch that comes out false was cleared by this call.
    InitHtmlPreviews(project, order, [](const QString&) {});

    QStringList files;
    QStringList captions;
    for (const CImageRecord& record : order.previews) {
        files << record.fileName;
        captions << record.caption;
    }
    // The default view comes first, then the named viewpoints under their host index: "Sever"
    // stays dm_2 although the nameless viewpoint 1 is left out.
    EXPECT_EQ(files, QStringList({"dm_default.jpg", "dm_0.jpg", "dm_2.jpg"}));
    EXPECT_EQ(captions.mid(1), QStringList({"Jih", "Sever"}));
    // The default view is preselected while its group is switched off; the documents' group stays
    // on with nothing selected.
    EXPECT_EQ(order.selection, std::vector<int32_t>{0});
    EXPECT_FALSE(order.previewsOn);
    EXPECT_TRUE(order.previews2On);
    files.clear();
    for (const CImageRecord& record : order.previews2)
        files << record.fileName;
    EXPECT_EQ(files, QStringList({"byt_0.jpg", "byt_1.jpg"}));
    EXPECT_TRUE(order.selection2.empty());
}

TEST_F(HostProjectCalculation, SelectedPicturesAreMadeOnceAndAPictureInTheFolderIsKept)
{
    WriteList({{"byt_0.xml", 2}, {"byt_1.xml", 3}});
    Write(InFolder("byt_0.xml"), kFloorDocument);
    Write(InFolder("byt_1.xml"), kFloorDocument);
    onDialog = [this](const HtmlCalculationRun& run) {
        COrderInfo& order = *run.order;
        order.previewsOn = order.previews2On = true;
        // Selections are positions in the picture lists, not host indexes: 0 is dm_default.jpg and
        // 2 is dm_2.jpg, and in the second list 1 is byt_1.jpg.
        order.selection = {0, 2};
        order.selection2 = {1};
        // A picture of an earlier rebuild.
        Write(QDir(order.outputFolder).filePath("dm_2.jpg"), "kept");
        // The second call must find everything in place: the single ViewPicture entry and the
        // single drawn plan checked below would otherwise be doubled.
        run.refreshPreviews();
        run.refreshPreviews();
        EXPECT_TRUE(QFileInfo::exists(QDir(order.outputFolder).filePath("dm_default.jpg")));
        EXPECT_TRUE(QFileInfo::exists(QDir(order.outputFolder).filePath("byt_1.jpg")));
        EXPECT_FALSE(QFileInfo::exists(QDir(order.outputFolder).filePath("byt_0.jpg")));
    };
    project.HtmlCalculation();

    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(host.journal.filter("ViewPicture"), QStringList({"ViewPicture -1 dmview-1.bmp"}));
    EXPECT_EQ(plansDrawn, QStringList({"byt_1.xml"}));
    // Drawing a plan loads its document into the project's one document, and it stays there after
    // the run.
    EXPECT_EQ(fixture.document->PathName(), InFolder("byt_1.xml"));
    EXPECT_TRUE(log.contains("UpdateHtmlPreviews - Reusing existing Domal view image dm_2.jpg"));
}

// The offer names only pictures that were made: the host does not save the
// picture of its second viewpoint, and the second document is not there to
// draw its plan.
TEST_F(HostProjectCalculation, APictureThatCannotBeMadeIsNotNamedInTheOffer)
{
    host.viewpoints = {"Jih", "Západ", "Sever"};
    // Index 1 is "Západ". It has a name, so it is listed and can be selected, and fails only when
    // its picture is made.
    host.unsavedViews = {1};
    WriteList({{"byt_0.xml", 2}, {"byt_1.xml", 3}});
    // Only the first document is written; byt_1.xml is in the list but not on disk.
    Write(InFolder("byt_0.xml"), kFloorDocument);
    QStringList named;
    onDialog = [&named](const HtmlCalculationRun& run) {
        COrderInfo& order = *run.order;
        order.previewsOn = order.previews2On = true;
        order.selection = {0, 1, 2, 3};
        order.selection2 = {0, 1};
        // The pictures come before the page, because the page may name only those that were made.
        run.refreshPreviews();
        // A failed ASSERT leaves only this lambda; the list of names then stays empty and the
        // comparison after the run fails.
        ASSERT_EQ(run.rebuild(), 0);
        QFile html(order.htmlPath);
        ASSERT_TRUE(html.open(QIODevice::ReadOnly));
        // Matches the paragraphs kStylesheet writes, one for each preview in the offer.
        const QRegularExpression image(QStringLiteral("<p>([^<]*)</p>"));
        for (const QRegularExpressionMatch& match : image.globalMatch(QString::fromUtf8(html.readAll())))
            named << match.captured(1);
        for (const QString& file : named)
            EXPECT_TRUE(QFileInfo::exists(QDir(order.outputFolder).filePath(file))) << file.toStdString();
    };
    project.HtmlCalculation();

    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(named, QStringList({"dm_default.jpg", "dm_0.jpg", "dm_2.jpg", "byt_0.jpg"}));
    EXPECT_TRUE(log.contains("UpdateHtmlPreviews - Image not available for Domal view Západ, GetDomalViewImage code: -1"));
    EXPECT_TRUE(log.contains("UpdateHtmlPreviews - Image not available for QUARN view byt_1, GetQuarnViewImage code: -2"));
}

TEST_F(HostProjectCalculation, TheFolderGoesAndTheListIsSavedWhetherOrNotTheOfferWasShown)
{
    struct Case
    {
        const char* name;
        QByteArray stylesheet;
        int dialogs;
        // The expected log from "Init dialog" to the end; the broken stylesheet loses only the
        // "Show dialog" line, and the cleanup steps stay in the same order.
        QStringList logAfterInit;
    };
    const QList<Case> cases = {
        {"shown", kStylesheet, 1,
         {"HtmlCalculation - Init dialog", "HtmlCalculation - Show dialog", "HtmlCalculation - Cleanup",
          "HtmlCalculation - Remove HTML folder", "Save project"}},
        {"stylesheet broken", "<not a stylesheet", 0,
         {"HtmlCalculation - Init dialog", "HtmlCalculation - Cleanup", "HtmlCalculation - Remove HTML folder",
          "Save project"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        dialogs = 0;
        WriteList({{"byt_0.xml", 2}});
        // Removed so that its presence after the run proves that the run saved it.
        QFile::remove(project.listPath);
        stylesheet = c.stylesheet;
        // Gives the offer a tile count, so that the empty counts afterwards show they were cleared
        // and not merely unused.
        fixture.document->Offer().RecountCalculationTiles([](CTileCountList& counts) {
            counts.AddCount("Bílá", "Keramika", "Keramika a.s.", "KER", "K-1", 300.0f, 150.0f, 12, 2, 14, 2.5f, "Kč");
        });
        project.HtmlCalculation();

        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(LogFrom("HtmlCalculation - Init dialog"), c.logAfterInit);
        // The run's own folder above the offer's must be gone too, not only the offer's.
        EXPECT_TRUE(QDir(Doc().Settings().defaultPaths.tempDir).isEmpty());
        EXPECT_TRUE(std::as_const(Doc()).Offer().OfferCounts().Records().empty());
        EXPECT_TRUE(QFileInfo::exists(project.listPath));
    }
}

// A plan's document is loaded in host-macro mode with the application's
// quiet-loading flag set: its notices are collected, none is shown, and the
// flag is as it was afterwards, however the loading ended.
class QuietPlanLoading : public HostProjectTestBase
{
protected:
    QuietPlanLoading() : HostProjectTestBase(true)
    {
        HostProjectViews views;
        // Returns the former value while setting the new one, which is what the caller needs to
        // put the flag back.
        views.setQuietLoading = [this](bool quiet) { return std::exchange(fixture.quiet, quiet); };
        views.renderPlan = [this](QImage& picture) {
            quietWhileDrawn = fixture.quiet;
            picture = QImage(30, 20, QImage::Format_RGB32);
            return 0;
        };
        project.SetViews(std::move(views));
    }

    // Stays empty if no plan is drawn, which a plain bool could not show.
    std::optional<bool> quietWhileDrawn;
};

TEST_F(QuietPlanLoading, NoNoticeIsShownAndTheFlagIsPutBack)
{
    // The floor names no tile database: string 59 while it loads.
    const QString noDatabases = QStringLiteral("byt_0.xml : Projekt neobsahuje databáze. Použijte Správce databází.");
    struct Case
    {
        const char* name;
        QByteArray document; // empty: no file
        bool quietBefore;
        int32_t code;
        QStringList collected; // of a document that loads
    };
    // The case that starts quiet would fail if the flag were simply switched off at the end
    // instead of being restored.
    const QList<Case> cases = {
        {"loads", kFloorDocument, false, 0, {noDatabases}},
        {"loads while already quiet", kFloorDocument, true, 0, {noDatabases}},
        {"missing", {}, false, -2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteList({{"byt_0.xml", 1}});
        // The cases share one folder, so a document written by an earlier case has to go before
        // the "missing" case can be what it says.
        QFile::remove(InFolder("byt_0.xml"));
        if (!c.document.isEmpty())
            Write(InFolder("byt_0.xml"), c.document);
        fixture.quiet = c.quietBefore;
        fixture.document->Host().ClearLoadNotices();
        // The fixture's messages add up over the cases, so only the growth since here is compared.
        const qsizetype shownBefore = fixture.ui.messages().size();
        quietWhileDrawn.reset();
        CImageRecord record;
        // The first document of the list, byt_0.xml.
        record.viewIndex = 0;

        EXPECT_EQ(GetQuarnViewImage(project, record), c.code);
        EXPECT_EQ(fixture.quiet, c.quietBefore);
        if (c.code == 0) {
            EXPECT_EQ(Doc().Host().Binding().messages, c.collected);
            // An empty optional is not equal to true, so this also proves that the plan was drawn.
            EXPECT_EQ(quietWhileDrawn, true);
            EXPECT_EQ(fixture.ui.messages().size(), shownBefore);
        }
    }
}

} // namespace
