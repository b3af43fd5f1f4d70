// The design view's offer command over a real document: the offer built in
// a folder of its own, shown in the offer dialog, and the folder gone after.
#include "offer/CDPrintHtml.h"

#include "CQuarnView.h"
#include "CommandIds.h"
#include "DocumentTestSupport.h"
#include "IPrinterChoice.h"
#include "area/CRectTileArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Turns down every request for a printer; these tests save the offer and never print it.
class NoPrinter : public IPrinterChoice
{
public:
    bool ChoosePrinter(QPrinter&, int32_t&, int32_t&, int32_t, int32_t) override { return false; }
};

class ViewOfferTest : public ::testing::Test
{
protected:
    ViewOfferTest()
    {
        CQuarnDoc& doc = *fixture.document;
        doc.SetTitle(QStringLiteral("Koupelna"));
        // Points the build at the test's own folder, so that OfferFolders() can tell whether the
        // offer's folder was deleted.
        doc.m_settings.defaultPaths.tempDir = temp.path();
        auto* area = new CRectTileArea(doc);
        // The two corners are 400 by 200 apart, leaving room for tiles of 100 by 100.
        area->SetCorner(true, 120, 120);
        area->SetCorner(true, 520, 320);
        area->SetPrimaryTile(*pattern_test::MakeTile(doc, 100, 100), false);
        // The title is looked for in the saved offer, as proof that the area's tile got into it.
        area->primaryTile->title = QStringLiteral("Bílá");
        area->isTiled = true;
        doc.m_tileAreas.Add(area, false, false);

        // The program's own stylesheet is used, so the test covers the real transformation and not
        // a simplified one.
        QFile stylesheet(QStringLiteral(QUARN_RES_DIR "/xsl/4.xsl"));
        EXPECT_TRUE(stylesheet.open(QIODevice::ReadOnly));
        input.stylesheet = stylesheet.readAll();
        input.defaultTilePicture = QImage(48, 48, QImage::Format_RGB32);
        input.defaultTilePicture.fill(Qt::gray);
        input.log = [](const QString&) {};

        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->resize(800, 600);
        view->SetWorkspaceSize(4040, 2640);
        ViewDialogFactories dialogs;
        // Copies the input at the time of the call, so a test can still change it after the
        // fixture is built.
        dialogs.htmlCalculationInput = [this] { return input; };
        dialogs.htmlCalculation = [this](const HtmlCalculationRun& run) {
            // Noted while the dialog is being made, because the run and the offer's folder last
            // only as long as the command.
            offerFolder = run.order->outputFolder;
            header = run.printHeader;
            return std::unique_ptr<platform::ModalDialog>(
                std::make_unique<CDPrintHtml>(fixture.ui, run, std::make_unique<NoPrinter>()));
        };
        view->SetDialogFactories(std::move(dialogs));
    }

    QStringList OfferFolders() const
    {
        // The pattern also matches names with something after _HTML, so a folder left under a
        // varied name would be found too.
        return QDir(temp.path()).entryList({QStringLiteral("*_HTML*")}, QDir::Dirs);
    }

    QTemporaryDir temp;
    DocumentFixture fixture;
    HtmlCalculationInput input;
    std::unique_ptr<CQuarnView> view;
    QString offerFolder;
    QString header;
};

TEST_F(ViewOfferTest, TheOfferIsShownSavedAndItsFolderDeletedAfterwards)
{
    CommandState state;
    ASSERT_TRUE(view->OnUpdateCommand(cmd::kOfferBudget, state));
    EXPECT_TRUE(state.enabled);
    // Apart from the temporary folder, so the saved copy remains when the offer's folder is
    // deleted.
    QTemporaryDir kept;
    // Both answers are queued before the command runs, since it shows the dialog and returns only
    // after it: the script presses Save, which takes the path below, and then ends the dialog with
    // OK.
    fixture.ui.answerDialog(platform::kDialogOk, {{platform::ControlName(CDPrintHtml::kSave), true}},
                            QStringLiteral("CDPrintHtml"));
    fixture.ui.answerPath(kept.path());
    ASSERT_TRUE(view->OnCommand(cmd::kOfferBudget));

    EXPECT_TRUE(fixture.ui.problems().isEmpty()) << fixture.ui.problems().join(u'\n').toStdString();
    EXPECT_EQ(offerFolder, temp.filePath(QStringLiteral("Koupelna_HTML/")));
    // Only the end is compared; what stands before the colon is left open.
    EXPECT_TRUE(header.endsWith(QStringLiteral(" : Koupelna &b&b&p"))) << header.toStdString();
    QFile offer(kept.filePath(QStringLiteral("Koupelna.html")));
    ASSERT_TRUE(offer.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(offer.readAll()).contains(QStringLiteral("Bílá")));
    // The plan preview went with it.
    EXPECT_TRUE(QFile::exists(kept.filePath(QStringLiteral("preview.jpg"))));
    EXPECT_TRUE(OfferFolders().isEmpty());
    // The tile counts gathered for the offer must not stay behind in the document.
    EXPECT_TRUE(fixture.document->m_calculationTileCounts.Records().empty());
}

TEST_F(ViewOfferTest, AFailedBuildShowsNoDialogAndStillDeletesTheFolder)
{
    // An unclosed tag is not well-formed XML, so the build fails at the stylesheet. The user gets
    // one message in place of the dialog, and the cleanup must still happen.
    input.stylesheet = QByteArrayLiteral("<neni");
    ASSERT_TRUE(view->OnCommand(cmd::kOfferBudget));
    EXPECT_TRUE(fixture.ui.modalDialogsRun().isEmpty());
    EXPECT_EQ(fixture.ui.messages().size(), 1);
    EXPECT_TRUE(OfferFolders().isEmpty());
}

} // namespace
