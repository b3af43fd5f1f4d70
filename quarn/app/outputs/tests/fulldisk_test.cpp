// Every output written onto a full disk: the files of the earlier output stay
// as they were to the byte, nothing else is left in their folder, and the
// user reads which file could not be written and why, in Czech.
#include "BuildPaths.h"
#include "CQuarnView.h"
#include "CommandIds.h"
#include "OutputCommands.h"
#include "WhiteTiledArea.h"
#include "doc/tests/DocumentTestSupport.h"

#include "CTablePrint.h"
#include "calculation/HtmlCalculation.h"
#include "files/DiskSteps.h"
#include "order/COrderInfo.h"
#include "strings/ResourceBundle.h"
#include "tables/BudgetExports.h"
#include "tests/PdfPrinterChoice.h"
#include "doc/DocumentSetUp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

const QString kNoSpace = QStringLiteral("na disku není dost volného místa");

int RefuseEveryWrite(platform::DiskStep step) { return step == platform::DiskStep::Write ? ENOSPC : 0; }

class FullDiskTest;

struct FullDiskCase
{
    const char* name;
    // What an earlier run of the writer left in the folder.
    QStringList oldFiles;
    // The writer as the user runs it into the folder, on the full disk; the
    // text the user is shown.
    QString (*write)(FullDiskTest& test, const QString& folder);
    // The message's string id; 0: no message, the text goes into the
    // caller's (the offer dialog shows it after string 141).
    uint32_t messageId;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class FullDiskTest : public testing::TestWithParam<FullDiskCase>
{
public:
    FullDiskTest()
    {
        // The program's own texts: the sheet names and the messages.
        EXPECT_TRUE(bundle.load(QStringLiteral("QuarnRes"), QString::fromUtf8(QUARN_BUNDLE_FOLDER)));
        platform::InstallStringTable(&bundle.strings());
        doc.SetTitle(QStringLiteral("Koupelna"));
        DocumentSetUp(doc).AddTileArea(WhiteTiledArea(doc).release(), false, false);
        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->resize(800, 600);
        view->SetWorkspaceSize(4040, 2640);
        OutputDialogFactories dialogs;
        dialogs.dxfExportSettings = [] { return true; };
        commands = std::make_unique<OutputCommands>(doc, *view, std::move(dialogs));
    }

    // The last message's text.
    QString Shown() { return ui().messages().isEmpty() ? QString() : ui().messages().last().text; }
    platform::ScriptedUiServices& ui() { return fixture.ui; }

    static BudgetExport Budget()
    {
        BudgetExport budget;
        budget.projectText = QStringLiteral("koupelna.xml");
        budget.summary.captions = QStringList{"", "Kusů", "Dlaždice"};
        budget.summary.rows = {{"", "240", "Bílá"}};
        return budget;
    }

    // The offer as the build leaves it in its own folder, copied by the
    // offer dialog's save.
    QString SaveOffer(const QString& folder)
    {
        COrderInfo order;
        order.projectName = QStringLiteral("Koupelna");
        order.outputFolder = scratch.filePath(QStringLiteral("Koupelna_HTML")) + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(order.outputFolder));
        for (const QString& name : {QStringLiteral("calculation.html"), QStringLiteral("preview.jpg"),
                                    QStringLiteral("default_tile.jpg")})
            EXPECT_TRUE(WriteAll(order.outputFolder + name, "new " + name.toUtf8()));
        order.writtenFiles = {QStringLiteral("preview.jpg"), QStringLiteral("default_tile.jpg")};
        QString errors;
        platform::SetDiskStepObserver(RefuseEveryWrite);
        EXPECT_EQ(SaveHtmlCalculation(order, folder, errors, ui()), 3);
        platform::SetDiskStepObserver(nullptr);
        return errors;
    }

    QString PrintTable(const QString& folder)
    {
        ShownTable table;
        table.captions = QStringList{"Dlaždice", "Kusů"};
        table.widths = {100, 50};
        table.alignments = {Qt::AlignLeft, Qt::AlignRight};
        table.rows = {{"Bílá", "240"}};
        PdfPrinterChoice choice(QDir(folder).filePath(QStringLiteral("tabulka.pdf")));
        CTablePrint job(ui(), choice);
        job.m_pList = &table;
        job.m_strTitle = QStringLiteral("Koupelna");
        job.m_strPageFormat = QStringLiteral("%d/%d");
        platform::SetDiskStepObserver(RefuseEveryWrite);
        job.Print();
        platform::SetDiskStepObserver(nullptr);
        return Shown();
    }

    // The command with the file dialog answered.
    QString RunCommand(int command, const QString& path)
    {
        ui().answerPath(path);
        platform::SetDiskStepObserver(RefuseEveryWrite);
        EXPECT_TRUE(commands->OnCommand(command));
        platform::SetDiskStepObserver(nullptr);
        return Shown();
    }

    // A save of the tables through its file dialog.
    template <typename Exported>
    QString SaveTable(void (*save)(platform::UiServices&, const Exported&), const Exported& exported,
                      const QString& path)
    {
        ui().answerPath(path);
        platform::SetDiskStepObserver(RefuseEveryWrite);
        save(ui(), exported);
        platform::SetDiskStepObserver(nullptr);
        return Shown();
    }

    // Outlives the document, which reads it to its end.
    platform::ResourceBundle bundle;
    DocumentFixture fixture{false, {}, 0, QString::fromUtf8(QUARN_DRAWPORT_LIBRARY)};
    CQuarnDoc& doc = *fixture.document;
    std::unique_ptr<CQuarnView> view;
    std::unique_ptr<OutputCommands> commands;
    QTemporaryDir scratch;
    QTemporaryDir target;
};

// Every file of the folder with the digest of its bytes.
QMap<QString, QString> Digests(const QString& folder)
{
    QMap<QString, QString> digests;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        digests.insert(name, QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()));
    }
    return digests;
}

TEST_P(FullDiskTest, LeavesTheEarlierFilesAndTellsWhyInCzech)
{
    const QString folder = target.path();
    for (const QString& name : GetParam().oldFiles)
        ASSERT_TRUE(WriteAll(QDir(folder).filePath(name), "earlier " + name.toUtf8()));
    const QMap<QString, QString> before = Digests(folder);

    const QString shown = GetParam().write(*this, folder);

    EXPECT_EQ(Digests(folder), before);
    EXPECT_TRUE(shown.contains(kNoSpace)) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(folder)) << qPrintable(shown);
    if (GetParam().messageId != 0) {
        ASSERT_EQ(ui().messageIds().size(), 1);
        EXPECT_EQ(ui().messageIds().last(), GetParam().messageId);
    } else {
        EXPECT_TRUE(ui().messages().isEmpty());
    }
}

const FullDiskCase kFullDiskCases[] = {
    {"OfferWithItsPictures",
     {"Koupelna.html", "preview.jpg", "default_tile.jpg", "jiny_soubor.txt"},
     [](FullDiskTest& t, const QString& folder) { return t.SaveOffer(folder); },
     0},
    {"BudgetCsv",
     {"rozpocet.csv"},
     [](FullDiskTest& t, const QString& folder) {
         return t.SaveTable(&SaveBudgetCsv, FullDiskTest::Budget(), QDir(folder).filePath("rozpocet.csv"));
     },
     25},
    {"BudgetWorkbook",
     {"rozpocet.xlsx"},
     [](FullDiskTest& t, const QString& folder) {
         return t.SaveTable(&SaveBudgetWorkbook, FullDiskTest::Budget(), QDir(folder).filePath("rozpocet.xlsx"));
     },
     27},
    {"MissingTilesCsv",
     {"chybi.csv"},
     [](FullDiskTest& t, const QString& folder) {
         return t.SaveTable(&SaveMissingTilesCsv, MissingTilesExport(), QDir(folder).filePath("chybi.csv"));
     },
     25},
    {"MissingTilesWorkbook",
     {"chybi.xlsx"},
     [](FullDiskTest& t, const QString& folder) {
         return t.SaveTable(&SaveMissingTilesWorkbook, MissingTilesExport(), QDir(folder).filePath("chybi.xlsx"));
     },
     34},
    {"TablePrintedIntoAFile",
     {"tabulka.pdf"},
     [](FullDiskTest& t, const QString& folder) { return t.PrintTable(folder); },
     191},
    {"DxfDrawing",
     {"plan.dxf"},
     [](FullDiskTest& t, const QString& folder) {
         return t.RunCommand(cmd::kExportDxf, QDir(folder).filePath("plan.dxf"));
     },
     87},
    {"ProjectPicture",
     {"plan.jpg"},
     [](FullDiskTest& t, const QString& folder) {
         return t.RunCommand(cmd::kExportJpg, QDir(folder).filePath("plan.jpg"));
     },
     2901},
    {"AreaPictures",
     {"1.jpg"},
     [](FullDiskTest& t, const QString& folder) { return t.RunCommand(cmd::kExportAreasJpg, folder); },
     88},
};

INSTANTIATE_TEST_SUITE_P(Outputs, FullDiskTest, testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
