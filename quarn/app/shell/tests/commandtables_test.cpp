#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CQuarnView.h"
#include "CommandIds.h"
#include "ExportCommands.h"
#include "OfferCommand.h"
#include "PrintCommands.h"
#include "ReportCommands.h"
#include "ShellTestSupport.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One command target's table as the checks read it.
struct TableIds {
    const char* target;
    std::vector<int> ids;
    std::vector<int> duplicates;
};

template <typename Target>
TableIds Read(const char* target, const CommandTable<Target>& table)
{
    return {target, table.Ids(), table.DuplicateIds()};
}

// Every table of the chain, in the order the frame asks them.
std::vector<TableIds> AllTables()
{
    return {Read("view", CQuarnView::Commands()),         Read("frame", CMainFrame::Commands()),
            Read("application", CQuarnApp::Commands()),   Read("printing", PrintCommands::Commands()),
            Read("exports", ExportCommands::Commands()),  Read("offer", OfferCommand::Commands()),
            Read("reports", ReportCommands::Commands())};
}

TEST(CommandTablesTest, NoTableListsAnIdTwice)
{
    for (const TableIds& table : AllTables()) {
        EXPECT_TRUE(table.duplicates.empty()) << table.target << " lists " << table.duplicates.front() << " twice";
        EXPECT_TRUE(std::adjacent_find(table.ids.begin(), table.ids.end()) == table.ids.end()) << table.target;
    }
}

// With a document the view shows and hides the database and quick bars (and
// keeps their state in the project); without one the frame does. No other
// command is in two tables, so a reader finds each in one place.
TEST(CommandTablesTest, OnlyTheBarsTheViewTakesFirstStandInTwoTables)
{
    std::map<int, std::string> targetsOfId;
    for (const TableIds& table : AllTables()) {
        for (const int id : std::set<int>(table.ids.begin(), table.ids.end()))
            targetsOfId[id] += targetsOfId[id].empty() ? table.target : std::string(" and ") + table.target;
    }
    std::map<int, std::string> shared;
    for (const auto& [id, targets] : targetsOfId) {
        if (targets.find(" and ") != std::string::npos)
            shared[id] = targets;
    }
    const std::map<int, std::string> expected{{cmd::kDatabaseBar, "view and frame"}, {cmd::kQuickBar, "view and frame"}};
    for (const auto& [id, targets] : shared)
        EXPECT_EQ(targets, expected.count(id) ? expected.at(id) : std::string("one target")) << id;
    EXPECT_EQ(shared.size(), expected.size());
}

// Each command of the menus, the bars and the bars' controls has its handler
// or update rule in one of the tables: an action that none knows would stay
// disabled.
TEST(CommandTablesTest, EveryCommandOfTheMenusAndBarsHasAnEntry)
{
    platform::ResourceBundle bundle;
    ASSERT_TRUE(bundle.load(QStringLiteral("QuarnRes"), QFileInfo(BuildBundlePath()).path()));
    platform::InstallStringTable(&bundle.strings());
    QTemporaryDir folder;
    platform::ScriptedUiServices ui;
    platform::RecordingProcessLauncher launcher;
    FrameContext context;
    context.ui = &ui;
    context.launcher = &launcher;
    context.bundle = &bundle;
    context.programFolder = folder.path();
    context.runtimeFolder = folder.path();
    auto frame = std::make_unique<CMainFrame>(context);
    ASSERT_TRUE(frame->Create());

    std::set<int> known;
    for (const TableIds& table : AllTables())
        known.insert(table.ids.begin(), table.ids.end());
    int commands = 0;
    for (const QAction* action : frame->findChildren<QAction*>()) {
        const int id = action->data().toInt();
        if (id == 0)
            continue; // a pop-up menu's own action
        ++commands;
        EXPECT_TRUE(known.count(id)) << id << " " << qPrintable(action->text());
    }
    EXPECT_GT(commands, 0);
    frame.reset();
    platform::InstallStringTable(nullptr);
}

} // namespace
