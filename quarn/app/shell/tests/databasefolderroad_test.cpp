// A changed database folder through the running program: the sample project
// opened at the start choice, Nastavení > Složky > Databáze set to a folder
// holding a copy of the sample catalogue with other prices, the project
// opened again and its budget saved as CSV, which python's csv module reads
// back. No restart is needed for the new folder's prices.
#include "BuildPaths.h"
#include "CMainFrame.h"
#include "CQuarnView.h"
#include "CommandIds.h"
#include "IViewStartUp.h"
#include "ShellTestSupport.h"
#include "budget/BudgetControls.h"
#include "doc/CQuarnDoc.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

// The settings' browse button of the database folder.
constexpr int kBrowseDatabaseFolder = 1193;

// The budget's rows that name the tile, their cells joined by blanks, as
// python's csv module reads the UTF-16 table.
QString BudgetRowsNaming(const QString& csv, const QString& tile)
{
    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys\n"
                                 "for row in csv.reader(open(sys.argv[1], encoding='utf-16', newline=''), delimiter=';'):\n"
                                 "    if row and sys.argv[2] in row:\n"
                                 "        print(' '.join(row))\n"),
                  csv, tile});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

TEST(DatabaseFolderRoad, AProjectOpenedAfterTheDatabaseFolderChangedHasTheNewFoldersPrices)
{
    RunningProgram program;
    const QDir sample(QString::fromUtf8(QUARN_SAMPLE_DIR));
    const QDir data(program.runtime.filePath(QStringLiteral("data")));
    const QString newFolder = data.filePath(QStringLiteral("nove"));
    ASSERT_TRUE(QDir().mkpath(newFolder));
    for (const char* name : {"QuarnSample.xml", "QuarnSample_Metro.xml", "QuarnSample.mdb"})
        ASSERT_TRUE(QFile::copy(sample.filePath(QString::fromLatin1(name)), data.filePath(QString::fromLatin1(name))));
    const QString project = data.filePath(QStringLiteral("QuarnSample.xml"));
    // The same catalogue in the new folder, its white tile at another price.
    const QString newCatalogue = newFolder + QStringLiteral("/QuarnSample.mdb");
    ASSERT_TRUE(QFile::copy(sample.filePath(QStringLiteral("QuarnSample.mdb")), newCatalogue));
    QFile::setPermissions(newCatalogue, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(QProcess::execute(QStringLiteral("sqlite3"),
                                {newCatalogue,
                                 QStringLiteral("UPDATE tl_Tile SET Price1 = 777 WHERE Title1 = 'Bílá 200x200'")}),
              0);

    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.OpenAtStart(project, data.path()));
    platform::ScriptedUiServices& ui = program.ui;
    CMainFrame& frame = program.Frame();
    const CQuarnDoc& document = program.Document();

    // Nastavení from the menu, the folders page's database folder browsed
    // to the new one and confirmed.
    const qsizetype messages = ui.messages().size();
    ui.answerDialog(platform::kDialogOk,
                    {{QStringLiteral("CDSetupFolders/") + ControlName(kBrowseDatabaseFolder), true}},
                    QStringLiteral("CDSetup"));
    ui.answerPath(newFolder);
    frame.RunCommand(cmd::kSettings);
    ASSERT_EQ(ui.messages().size(), messages) << "no field was refused";
    ASSERT_EQ(QDir(document.Settings().defaultPaths.databaseDir).canonicalPath().toStdString(),
              QDir(newFolder).canonicalPath().toStdString());

    // The project opened again, its budget saved as CSV.
    ui.answerPath(project);
    frame.RunCommand(cmd::kFileOpen);
    const QString budget = data.filePath(QStringLiteral("rozpocet.csv"));
    ui.answerDialog(platform::kDialogOk, {{ControlName(kSaveCsvButton), true}},
                    QStringLiteral("CDialogPaveSum"));
    ui.answerPath(budget);
    frame.RunCommand(cmd::kProjectBudget);
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
    program.app->ExitInstance();

    const QString white = BudgetRowsNaming(budget, QStringLiteral("Bílá 200x200"));
    EXPECT_TRUE(white.contains(QStringLiteral("777"))) << white.toStdString();
    EXPECT_FALSE(white.contains(QStringLiteral("389"))) << white.toStdString();
}

} // namespace
