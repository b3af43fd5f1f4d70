// The offer command over a real document: the offer built in
// a folder of its own, shown in the offer dialog, and the folder gone after.
#include "BuildPaths.h"
#include "offer/CDPrintHtml.h"

#include "CQuarnView.h"
#include "CommandIds.h"
#include "OutputCommands.h"
#include "WhiteTiledArea.h"
#include "DocumentTestSupport.h"
#include "IPrinterChoice.h"
#include "doc/DocumentSetUp.h"
#include "doc/parts/DocumentOffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Refuses every choice and leaves the printer and the numbers passed to it as they were, so the
// dialog under test never waits for a real printer.
class NoPrinter : public IPrinterChoice
{
public:
    bool ChoosePrinter(QPrinter&, int32_t&, int32_t&, int32_t, int32_t) override { return false; }
};

// Members are destroyed in reverse order: commands goes before the view and the document it was
// built on, and the temporary folder goes last. Keep that order when adding members.
class ViewOfferTest : public ::testing::Test
{
protected:
    ViewOfferTest()
    {
        CQuarnDoc& doc = *fixture.document;
        doc.SetTitle(QStringLiteral("Koupelna"));
        // The offer is built below this folder, so Left() sees exactly what a command leaves
        // behind.
        doc.ChangeSettings([&](CQuarnSettings& settings) { settings.defaultPaths.tempDir = temp.path(); });
        DocumentSetUp(doc).AddTileArea(WhiteTiledArea(doc).release(), false, false);

        // The stylesheet is the one from the program's resources. A constructor can't use the
        // ASSERT macros, so a file that doesn't open is recorded as a failure and the setup goes
        // on.
        QFile stylesheet(QString::fromUtf8(QUARN_RES_DIR) + QStringLiteral("/xsl/4.xsl"));
        EXPECT_TRUE(stylesheet.open(QIODevice::ReadOnly));
        input.stylesheet = stylesheet.readAll();
        input.defaultTilePicture = QImage(48, 48, QImage::Format_RGB32);
        input.defaultTilePicture.fill(Qt::gray);
        input.log = [](const QString&) {};

        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->resize(800, 600);
        view->SetWorkspaceSize(4040, 2640);
        OutputDialogFactories dialogs;
        // Returns a copy of input when the command asks for it, so a test can still change input
        // after the constructor has run.
        dialogs.offer.input = [this] { return input; };
        // Notes the folder and the header while the run exists; the folder itself is gone by the
        // time the test can look.
        dialogs.offer.dialog = [this](const HtmlCalculationRun& run) {
            offerFolder = run.order->outputFolder;
            header = run.printHeader;
            return std::unique_ptr<platform::ModalDialog>(
                std::make_unique<CDPrintHtml>(fixture.ui, run, std::make_unique<NoPrinter>()));
        };
        SetFactories(std::move(dialogs));
    }

    // The factories are handed over at construction, so other factories need a new command object.
    void SetFactories(OutputDialogFactories dialogs)
    {
        commands = std::make_unique<OutputCommands>(*fixture.document, *view, std::move(dialogs));
    }

    // What the offer left in the temporary folder.
    QStringList Left() const { return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir temp;
    DocumentFixture fixture;
    HtmlCalculationInput input;
    std::unique_ptr<CQuarnView> view;
    std::unique_ptr<OutputCommands> commands;
    QString offerFolder;
    QString header;
};

TEST_F(ViewOfferTest, TheOfferIsShownSavedAndItsFolderDeletedAfterwards)
{
    CommandState state;
    ASSERT_TRUE(commands->OnUpdateCommand(cmd::kOfferBudget, state));
    EXPECT_TRUE(state.enabled);
    QTemporaryDir kept;
    // The answers are laid ready before the command runs: OK with the save box ticked, then the
    // folder to save into.
    fixture.ui.answerDialog(platform::kDialogOk, {{platform::ControlName(CDPrintHtml::kSave), true}},
                            QStringLiteral("CDPrintHtml"));
    fixture.ui.answerPath(kept.path());
    ASSERT_TRUE(commands->OnCommand(cmd::kOfferBudget));

    EXPECT_TRUE(fixture.ui.problems().isEmpty()) << fixture.ui.problems().join(u'\n').toStdString();
    // The offer's folder lies in a folder only the user can enter.
    EXPECT_TRUE(offerFolder.endsWith(QStringLiteral("/Koupelna_HTML/"))) << offerFolder.toStdString();
    // cleanPath drops the closing slash, without which path() would return the same folder and not
    // its parent. From "<temp>/x/Koupelna_HTML/" this gives "<temp>/x", whose own parent must be
    // the configured folder.
    const QFileInfo scratch(QFileInfo(QDir::cleanPath(offerFolder)).path());
    EXPECT_EQ(scratch.path(), QDir::cleanPath(temp.path()));
    EXPECT_TRUE(header.endsWith(QStringLiteral(" : Koupelna &b&b&p"))) << header.toStdString();
    QFile offer(kept.filePath(QStringLiteral("Koupelna.html")));
    ASSERT_TRUE(offer.open(QIODevice::ReadOnly));
    // The Czech text, read back as UTF-8, shows that the accented letters survive the build and
    // the save.
    EXPECT_TRUE(QString::fromUtf8(offer.readAll()).contains(QStringLiteral("Bílá")));
    // The plan preview went with it.
    EXPECT_TRUE(QFile::exists(kept.filePath(QStringLiteral("preview.jpg"))));
    EXPECT_TRUE(Left().isEmpty());
    // Showing and saving an offer must leave no records in the document's offer counts.
    EXPECT_TRUE(std::as_const(*fixture.document).Offer().OfferCounts().Records().empty());
}

// The command still returns true, as it was handled; the failure shows as one message and no
// dialog.
TEST_F(ViewOfferTest, AFailedBuildShowsNoDialogAndStillDeletesTheFolder)
{
    // An unclosed tag is not well-formed XML, so the stylesheet can't be read. The input factory
    // picks the change up without a new SetFactories call.
    input.stylesheet = QByteArrayLiteral("<neni");
    ASSERT_TRUE(commands->OnCommand(cmd::kOfferBudget));
    EXPECT_TRUE(fixture.ui.modalDialogsRun().isEmpty());
    EXPECT_EQ(fixture.ui.messages().size(), 1);
    EXPECT_TRUE(Left().isEmpty());
}

// Whatever the settings name (a folder of the user's, none, a relative
// one), the offer is built in a new folder of mode 0700.
struct TempSettingCase
{
    const char* name;
    // True takes the fixture's own folder, whose path is known only at run time and so can't stand
    // in the table.
    bool configured;
    const char* relative; // used when not configured
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes. It has to stay in the namespace of TempSettingCase.
void PrintTo(const TempSettingCase& c, std::ostream* os) { *os << c.name; }

class OfferFolderPrivacy : public ViewOfferTest, public testing::WithParamInterface<TempSettingCase>
{
};

TEST_P(OfferFolderPrivacy, IsInsideAFolderOnlyTheUserCanEnter)
{
    const TempSettingCase& c = GetParam();
    QTemporaryDir system;
    // On Unix, Qt takes the system's temporary folder from TMPDIR, so a fallback lands in this
    // test's folder, where it can be checked. The folder is created before the variable points to
    // it.
    qputenv("TMPDIR", system.path().toUtf8());
    fixture.document->ChangeSettings([&](CQuarnSettings& settings) {
        settings.defaultPaths.tempDir = c.configured ? temp.path() : QString::fromUtf8(c.relative);
    });
    QFile::Permissions permissions;
    QString parent;
    OutputDialogFactories dialogs;
    dialogs.offer.input = [this] { return input; };
    // The permissions are read here because the folder exists only while the command runs. No
    // dialog is returned, since the checks need only the folder.
    dialogs.offer.dialog = [&](const HtmlCalculationRun& run) {
        const QFileInfo scratch(QFileInfo(QDir::cleanPath(run.order->outputFolder)).path());
        permissions = QFile::permissions(scratch.filePath());
        parent = scratch.path();
        return std::unique_ptr<platform::ModalDialog>();
    };
    SetFactories(std::move(dialogs));
    ASSERT_TRUE(commands->OnCommand(cmd::kOfferBudget));
    qunsetenv("TMPDIR");

    // With no folder or a relative one such as "tmp", the system's folder is expected, not one
    // below the current directory.
    EXPECT_EQ(parent, QDir::cleanPath(c.configured ? temp.path() : system.path()));
    // Keeps only the six group and other bits; mode 0700 has none of them set, so the result must
    // be empty.
    EXPECT_EQ(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                             | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(permissions & QFile::ExeOwner);
    EXPECT_TRUE(QDir(system.path()).isEmpty()) << "nothing left behind";
}

const TempSettingCase kTempSettingCases[] = {
    {"Configured", true, ""},
    {"NoneConfigured", false, ""},
    {"RelativeConfigured", false, "tmp"},
};

INSTANTIATE_TEST_SUITE_P(ViewOffer, OfferFolderPrivacy, testing::ValuesIn(kTempSettingCases),
                         [](const testing::TestParamInfo<TempSettingCase>& info) { return info.param.name; });

} // namespace
