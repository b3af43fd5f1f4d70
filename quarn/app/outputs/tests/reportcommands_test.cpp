// The budgets, the tiles not found, the removal of unreachable objects and
// the print commands' rules, over a design view and its document.
#include "CQuarnView.h"
#include "CommandIds.h"
#include "OutputCommands.h"
#include "ReaderOutput.h"
#include "ViewTestSupport.h"

#include "area/CRectTileArea.h"
#include "doc/DocumentSetUp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Starts with a red wall and no factories at all; a test that needs some calls SetFactories, which
// replaces the command object.
class ViewReportsTest : public CQuarnViewTest
{
protected:
    ViewReportsTest()
    {
        NewRedWall(fixture);
        SetFactories({});
    }

    // Adds a square of 400 by 400 with its top at 100: left = 200 spans 200 to 600 across and 100
    // to 500 down. release() gives up the pointer, so the area must not be used here afterwards.
    void AddArea(int left)
    {
        auto area = std::make_unique<CRectTileArea>(*fixture.document);
        area->SetCorner(true, left, 100);
        area->SetCorner(true, left + 400, 500);
        area->noWallCrop = false;
        DocumentSetUp(*fixture.document).AddTileArea(area.release(), false, false);
    }
    void SetFactories(OutputDialogFactories factories)
    {
        commands = std::make_unique<OutputCommands>(*fixture.document, *view, std::move(factories));
    }
    // Also checks that the command is known to OutputCommands, so a test can look at the returned
    // state alone.
    CommandState Update(int commandId)
    {
        CommandState state;
        EXPECT_TRUE(commands->OnUpdateCommand(commandId, state)) << commandId;
        return state;
    }

    std::unique_ptr<OutputCommands> commands;
};

struct PrinterRuleCase
{
    const char* name;
    int command;
    // The state expected once the printer is gone; with a printer, each case expects its command
    // to be enabled.
    bool enabledWithoutPrinter;
};

class PrintCommandRules : public ViewReportsTest, public ::testing::WithParamInterface<PrinterRuleCase>
{
};

TEST_P(PrintCommandRules, FollowWhetherAPrinterCanBeUsed)
{
    bool available = true;
    OutputDialogFactories factories;
    // Captured by reference: changing the variable changes the next answer without building the
    // commands again. The variable must outlive those calls.
    factories.printerAvailable = [&available] { return available; };
    SetFactories(std::move(factories));
    EXPECT_TRUE(Update(GetParam().command).enabled);
    available = false;
    // A second query has to ask for the printer anew; an answer kept from the first would leave
    // the three dependent commands enabled.
    EXPECT_EQ(Update(GetParam().command).enabled, GetParam().enabledWithoutPrinter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintCommandRules,
                         ::testing::Values(PrinterRuleCase{"Print", cmd::kFilePrint, false},
                                           PrinterRuleCase{"Preview", cmd::kFilePrintPreview, false},
                                           PrinterRuleCase{"PreviewFromTheMenu", cmd::kFilePrintPreviewMenu, false},
                                           PrinterRuleCase{"DirectPrintHasNoRule", cmd::kFilePrintDirect, true}),
                         [](const auto& info) { return info.param.name; });

// startsWith fixes the order of the parts and the " : " between them, which a search for each part
// would not.
TEST_F(ViewReportsTest, TheHeaderLineJoinsCompanyTitleAndDate)
{
    fixture.document->ChangeSettings(
        [](CQuarnSettings& settings) { settings.userInfo.company = QStringLiteral("Firma"); });
    fixture.document->SetTitle(QStringLiteral("Koupelna"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    fixture.ui.answerDialog(platform::kDialogOk, {{QStringLiteral("OutputFile"), pdf}}, QStringLiteral("Print"));
    ASSERT_TRUE(commands->OnCommand(cmd::kFilePrintDirect));
    const QString page = PdfText(pdf).trimmed();
    EXPECT_TRUE(page.startsWith(QStringLiteral("Firma : Koupelna : 14.12.2026"))) << page.toStdString();
}

// A budget command is enabled only when its factory is set, and running it calls that factory.
TEST_F(ViewReportsTest, BudgetsRunTheProgramsDialogsAndAreOffOtherwise)
{
    EXPECT_FALSE(Update(cmd::kProjectBudget).enabled);
    EXPECT_FALSE(Update(cmd::kAreaBudget).enabled);
    QStringList shown;
    OutputDialogFactories factories;
    factories.projectBudget = [&shown] { shown << QStringLiteral("project"); };
    factories.areaBudget = [&shown] { shown << QStringLiteral("area"); };
    SetFactories(std::move(factories));
    EXPECT_TRUE(Update(cmd::kProjectBudget).enabled);
    ASSERT_TRUE(commands->OnCommand(cmd::kProjectBudget));
    ASSERT_TRUE(commands->OnCommand(cmd::kAreaBudget));
    // Each factory ran once, in the order of the commands; the queries before them ran neither.
    EXPECT_EQ(shown, (QStringList{"project", "area"}));
}

struct HostBudgetCase
{
    const char* name;
    const char* chosen; // empty: the file dialog cancelled
    // What the budget factory returns for the path; the invalid case uses -1, which must lead to
    // message 91.
    int32_t result;
    QList<uint32_t> messages;
    // How many times the budget factory is expected to be called.
    int budgets;
};

class HostProjectBudget : public ViewReportsTest, public ::testing::WithParamInterface<HostBudgetCase>
{
};

// Follows the command from the file dialog to the budget factory and on to the message that
// depends on its result.
TEST_P(HostProjectBudget, OpensTheChosenListAndRefusesAnInvalidOne)
{
    const HostBudgetCase& c = GetParam();
    fixture.document->ChangeSettings(
        [](CQuarnSettings& settings) { settings.defaultPaths.domalProjectDir = QStringLiteral("/data/domal"); });
    QStringList read;
    OutputDialogFactories factories;
    factories.hostProjectBudget = [&](const QString& path) {
        read << path;
        return c.result;
    };
    SetFactories(std::move(factories));
    // An empty path stands for a cancelled dialog.
    fixture.ui.answerPath(QString::fromUtf8(c.chosen));
    ASSERT_TRUE(commands->OnCommand(cmd::kHostProjectBudget));
    // The file dialog is asked for exactly once, in the cancelled case too, and opens in the
    // folder from the settings.
    ASSERT_EQ(fixture.ui.dialogRequests().size(), 1);
    const platform::FileDialogOptions& options = fixture.ui.dialogRequests()[0].options;
    EXPECT_EQ(options.folder, QStringLiteral("/data/domal"));
    EXPECT_EQ(options.defaultSuffix, QStringLiteral("xml"));
    // A cancelled choice calls no factory and gives no message. An invalid list is still passed to
    // the factory, as only its result tells that it is invalid.
    EXPECT_EQ(read.size(), c.budgets);
    EXPECT_EQ(fixture.ui.messageIds(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostProjectBudget,
                         ::testing::Values(HostBudgetCase{"Valid", "/data/domal/byt.xml", 0, {}, 1},
                                           HostBudgetCase{"Invalid", "/data/domal/jiny.xml", -1, {91}, 1},
                                           HostBudgetCase{"Cancelled", "", 0, {}, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ViewReportsTest, RemovingUnreachableAreasAsksFirst)
{
    EXPECT_FALSE(Update(cmd::kRemoveUnreachable).enabled) << "nothing to check";
    AddArea(200);
    // Spans 3600 to 4000, wholly to the right of the wall, so it is the one area to be removed.
    AddArea(3600); // beside the wall, which ends at 3020, and not cut to it
    EXPECT_TRUE(Update(cmd::kRemoveUnreachable).enabled);

    // Answering No must leave both areas in place; Yes then removes one and keeps the one on the
    // wall.
    fixture.ui.answerMessage(platform::MessageAnswer::No);
    ASSERT_TRUE(commands->OnCommand(cmd::kRemoveUnreachable));
    EXPECT_EQ(fixture.document->Project().tileAreas.areaCount, 2);
    fixture.ui.answerMessage(platform::MessageAnswer::Yes);
    ASSERT_TRUE(commands->OnCommand(cmd::kRemoveUnreachable));
    EXPECT_EQ(fixture.document->Project().tileAreas.areaCount, 1);
    // The question comes up on each run, so a refusal is not remembered.
    EXPECT_EQ(fixture.ui.messageIds(), (QList<uint32_t>{89, 89}));
}

// In pattern mode the wall's area no longer enables the command. Running it all the same asks
// question 90, not the 89 used for the wall, and leaves the wall's area alone.
TEST_F(ViewReportsTest, InPatternDesignTheActivePatternIsChecked)
{
    AddArea(200);
    view->SetPatternMode(true);
    EXPECT_FALSE(Update(cmd::kRemoveUnreachable).enabled) << "no pattern, or an empty one";
    fixture.ui.answerMessage(platform::MessageAnswer::No);
    ASSERT_TRUE(commands->OnCommand(cmd::kRemoveUnreachable));
    EXPECT_EQ(fixture.ui.messageIds(), QList<uint32_t>{90});
    EXPECT_EQ(fixture.document->Project().tileAreas.areaCount, 1);
}

// No factory is set here, so the command must work without one; for this document it gives message
// 69 and nothing else.
TEST_F(ViewReportsTest, TilesNotFoundAreListedByTheDocument)
{
    ASSERT_TRUE(commands->OnCommand(cmd::kTilesNotLoaded));
    EXPECT_EQ(fixture.ui.messageIds(), QList<uint32_t>{69});
}

} // namespace
