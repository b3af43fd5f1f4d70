/*
 * Checks the CSV files and .xlsx workbooks written for a budget and for a list of missing tiles,
 * and the save commands that ask for a path first. The tests change one sample budget as they
 * need, write it into a temporary folder and compare the file read back as text; one group has
 * Python's csv module do the reading. The save tests give the scripted dialog its answer before
 * each call, then look at the messages shown and at what lies on the disk. Several of them put
 * something in the way at the target path and check that a failed save leaves it there.
 */
#include "tables/BudgetExports.h"
#include "tables/TableWorkbook.h"

#include "tables/tests/ProgramTexts.h"
#include "tables/tests/Utf16File.h"
#include "text/CBrandLinkList.h"
#include "ui/ScriptedUiServices.h"

#include "NonRegularFiles.h"
#include "ReaderOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// The program's own texts: captions, sheet names and messages.
class BudgetExportsTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test's body from running, so no test writes without its
    // folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A budget of one area with one tile, a brand and a note with a ";".
    BudgetExport Budget()
    {
        BudgetExport budget;
        budget.projectText = QStringLiteral("/projekty/koupelna.xml");
        // The day and the month come out without leading zeros: 7 March 2026 is "7.3.2026" in the
        // files below.
        budget.date = ExportDateText(QDate(2026, 3, 7));
        budget.company = QStringLiteral("Obklady s.r.o.");
        budget.note = QStringLiteral("zadní stěna; bez soklu");
        budget.detailed.captions = QStringList{"Plocha", "Typ", "Obsah (m2)", "Dlaždice", "Série", "Program", "Značka",
                                               "Výrobce", "Katalogové číslo", "Kusů", "Kusů K", "Kusů Ř",
                                               "Cena dlaždice", "Cena", "Cena K", "Měna"};
        // An area's own row fills the first three columns, and its tile's row repeats only the
        // area number and goes on from the fourth. The prices agree with the counts: 240 × 2.50 =
        // 600.00 and 264 × 2.50 = 660.00.
        budget.detailed.rows = {
            {"1", "Obdélník", "2.400000", "", "", "", "", "", "", "", "", "", "", "", "", ""},
            {"1", "", "", "Bílá", "Řada", "Rodina", "KER", "Keramika a.s.", "K-100", "240", "264", "12", "2.50",
             "600.00", "660.00", "Kč"}};
        // The first column has no caption. Both the CSV and the workbook leave it out, so the
        // summary's columns there start with Kusů and stand one place further left than in the
        // table.
        budget.summary.captions = QStringList{"", "Kusů", "Kusů K", "Kusů Ř", "Dlaždice", "Šířka (mm)", "Výška (mm)",
                                              "Výrobce", "Katalogové číslo", "Cena dlaždice", "Cena", "Cena K", "Měna"};
        budget.summary.rows = {{"", "240", "264", "12", "Bílá", "100", "100", "Keramika a.s.", "K-100", "2.50",
                                "600.00", "660.00", "Kč"}};
        // This brand ends up without a web address: its Internet cell is blank in the CSV and None
        // in the workbook.
        brands.AddBrandFrom(QStringLiteral("Keramika"), QStringLiteral("KER"), QStringLiteral("Keramika a.s."));
        // Only a pointer goes into the budget, so the returned value is usable no longer than this
        // fixture lives.
        budget.brands = &brands;
        budget.brandSection = true;
        return budget;
    }

    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    ProgramTexts texts;
    QTemporaryDir folder;
    CBrandLinkList brands;
    // Answers the file dialog with the path set by answerPath and records the requests and
    // messages. The records add up over a whole test.
    platform::ScriptedUiServices ui;
};

TEST_F(BudgetExportsTest, TheBudgetCsvRepeatsTheTablesAsShownWithTheMakersLast)
{
    // The expected text shows the file's layout: the header's captions and values, then the
    // detailed table, the summary and the makers, with a line holding a single "-" between the
    // sections and CR LF after every line.
    ASSERT_TRUE(WriteBudgetCsv(Path("rozpocet.csv"), Budget()));
    // The note's ";" is quoted, so that it stays one cell.
    EXPECT_EQ(Utf16FileText(Path("rozpocet.csv")),
              QStringLiteral("Projekt;Datum;Společnost;Poznámka\r\n"
                             "/projekty/koupelna.xml;7.3.2026;Obklady s.r.o.;\"zadní stěna; bez soklu\"\r\n"
                             "-\r\n"
                             "Plocha;Typ;Obsah (m2);Dlaždice;Série;Program;Značka;Výrobce;Katalogové číslo;Kusů;"
                             "Kusů K;Kusů Ř;Cena dlaždice;Cena;Cena K;Měna\r\n"
                             "1;Obdélník;2.400000;;;;;;;;;;;;;\r\n"
                             "1;;;Bílá;Řada;Rodina;KER;Keramika a.s.;K-100;240;264;12;2.50;600.00;660.00;Kč\r\n"
                             "-\r\n"
                             "Kusů;Kusů K;Kusů Ř;Dlaždice;Šířka (mm);Výška (mm);Výrobce;Katalogové číslo;"
                             "Cena dlaždice;Cena;Cena K;Měna\r\n"
                             "240;264;12;Bílá;100;100;Keramika a.s.;K-100;2.50;600.00;660.00;Kč\r\n"
                             "-\r\n"
                             "Výrobce;Značka;Internet\r\n"
                             "Keramika a.s.;KER;\r\n"));
}

TEST_F(BudgetExportsTest, AnEmptyBudgetWithoutTheMakersEndsAfterTheSummaryCaptions)
{
    BudgetExport budget = Budget();
    budget.detailed.rows.clear();
    budget.summary.rows.clear();
    // Drops the makers from both formats: the CSV loses its last section and the workbook its
    // Internet sheet.
    budget.brandSection = false;
    ASSERT_TRUE(WriteBudgetCsv(Path("prazdny.csv"), budget));
    const QStringList lines = Utf16FileText(Path("prazdny.csv")).split(QStringLiteral("\r\n"));
    // Two header lines, a dash, the detailed captions, a dash and the summary captions make six
    // lines. The seventh is the empty text that split() leaves after the last line break.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], "-");
    EXPECT_EQ(lines[4], "-");
    EXPECT_TRUE(lines[5].startsWith("Kusů;Kusů K;"));
    EXPECT_EQ(lines[6], "");

    ASSERT_TRUE(WriteBudgetWorkbook(Path("prazdny.xlsx"), budget));
    // In the text read back, "#" starts a sheet's name and "|" parts the cells. Column names lose
    // the round brackets of the captions, so "Šířka (mm)" becomes "Šířka mm". With no records to
    // carry them, the project, date and company appear on the Info sheet alone.
    EXPECT_EQ(WorkbookText(Path("prazdny.xlsx")),
              QStringLiteral("#Souhrn\n"
                             "Projekt|Datum|Společnost|Kusů|Kusů K|Kusů Ř|Dlaždice|Šířka mm|Výška mm|Výrobce|"
                             "Katalogové číslo|Cena dlaždice|Cena|Cena K|Měna\n"
                             "#Rozpočet\n"
                             "Projekt|Datum|Společnost|Plocha|Typ|Obsah m2|Dlaždice|Série|Program|Značka|Výrobce|"
                             "Katalogové číslo|Kusů|Kusů K|Kusů Ř|Cena dlaždice|Cena|Cena K|Měna\n"
                             "#Info\n"
                             "Projekt|Datum|Společnost|Poznámka\n"
                             "/projekty/koupelna.xml|7.3.2026|Obklady s.r.o.|zadní stěna; bez soklu\n"));
}

TEST_F(BudgetExportsTest, TheWorkbookCarriesTheHeaderOnTheFirstRecordAndTheSameSummaryValuesAsTheCsv)
{
    BudgetExport budget = Budget();
    ASSERT_TRUE(WriteBudgetWorkbook(Path("rozpocet.xlsx"), budget));
    const QStringList lines = WorkbookText(Path("rozpocet.xlsx")).split(QLatin1Char('\n'));
    // Gives the line of a sheet's name; one line below it are the column names and two below it
    // the first record. indexOf() returns -1 for a missing sheet, so each sheet is asserted before
    // its lines are read.
    const auto sheet = [&](const char* name) { return lines.indexOf(QStringLiteral("#") + QString::fromUtf8(name)); };
    ASSERT_GE(sheet("Souhrn"), 0);
    EXPECT_EQ(lines[sheet("Souhrn") + 2], "/projekty/koupelna.xml|7.3.2026|Obklady s.r.o.|240|264|12|Bílá|100|100|"
                                          "Keramika a.s.|K-100|2.50|600.00|660.00|Kč");
    ASSERT_GE(sheet("Rozpočet"), 0);
    // After the three header cells the area's row has its number, type and surface, and its 13
    // empty tile cells read as None.
    EXPECT_EQ(lines[sheet("Rozpočet") + 2],
              "/projekty/koupelna.xml|7.3.2026|Obklady s.r.o.|1|Obdélník|2.400000|None|None|None|None|None|None|"
              "None|None|None|None|None|None|None");
    EXPECT_EQ(lines[sheet("Rozpočet") + 3], "None|None|None|1|None|None|Bílá|Řada|Rodina|KER|Keramika a.s.|K-100|"
                                            "240|264|12|2.50|600.00|660.00|Kč");
    ASSERT_GE(sheet("Internet"), 0);
    EXPECT_EQ(lines[sheet("Internet") + 1], "Výrobce|Značka|Internet");
    EXPECT_EQ(lines[sheet("Internet") + 2], "Keramika a.s.|KER|None");
}

TEST_F(BudgetExportsTest, TheMissingTilesGoIntoOneTableOfThirteenColumns)
{
    MissingTilesExport tiles;
    tiles.projectText = QStringLiteral("koupelna");
    tiles.date = QStringLiteral("1.12.2026");
    tiles.company = QStringLiteral("Obklady");
    tiles.tiles.captions = QStringList{"ID", "Dlaždice", "Katalogové číslo", "Šířka (mm)", "Výška (mm)", "Série",
                                       "Program", "Značka", "Výrobce", "MDB", "Umístění", "ID umístění", "Důvod"};
    // The second record has just 2 of the 13 cells, to show that a short row is filled up. In the
    // CSV its one separator and the 11 added ones make the 12 that 13 cells need.
    tiles.tiles.rows = {{"17", "Bílá", "K-100", "100", "100", "Řada", "Rodina", "KER", "Keramika a.s.",
                         "Keramika.mdb", "primární", "3", "ID nenalezeno "},
                        {"18", QString(300, QLatin1Char('x'))}};
    ASSERT_TRUE(WriteMissingTilesCsv(Path("chybi.csv"), tiles));
    const QStringList lines = Utf16FileText(Path("chybi.csv")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Projekt;Datum;Společnost");
    EXPECT_EQ(lines[1], "koupelna;1.12.2026;Obklady");
    // The space at the end of the reason belongs to the cell and must not be trimmed.
    EXPECT_EQ(lines[4], "17;Bílá;K-100;100;100;Řada;Rodina;KER;Keramika a.s.;Keramika.mdb;primární;3;ID nenalezeno ");
    // A long cell goes out whole.
    EXPECT_EQ(lines[5], "18;" + QString(300, QLatin1Char('x')) + QString(11, QLatin1Char(';')));

    ASSERT_TRUE(WriteMissingTilesWorkbook(Path("chybi.xlsx"), tiles));
    const QStringList sheet = WorkbookText(Path("chybi.xlsx")).split(QLatin1Char('\n'));
    // Covers the indexes 0 to 3 used below: the sheet's name, the column names and the two
    // records.
    ASSERT_GE(sheet.size(), 4);
    EXPECT_EQ(sheet[0], "#Nenačtené");
    EXPECT_EQ(sheet[1], "Projekt|Datum|Společnost|ID|Dlaždice|Katalogové číslo|Šířka mm|Výška mm|Série|Program|"
                        "Značka|Výrobce|MDB|Umístění|ID umístění|Důvod");
    EXPECT_TRUE(sheet[2].startsWith("koupelna|1.12.2026|Obklady|17|Bílá|"));
    EXPECT_TRUE(sheet[3].startsWith("None|None|None|18|" + QString(300, QLatin1Char('x')) + "|"));
}

TEST_F(BudgetExportsTest, SavingAsksForTheFileAndReportsOnlyFailures)
{
    // Cancelled: nothing written, nothing shown.
    ui.answerPath(QString());
    SaveBudgetCsv(ui, Budget());
    EXPECT_TRUE(ui.messageIds().isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());

    // A folder that does not exist: string 25.
    ui.answerPath(Path("chybi/rozpocet.csv"));
    SaveBudgetCsv(ui, Budget());
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>({25}));

    // A workbook saved over an old one replaces it whole.
    QFile old(Path("rozpocet.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // These bytes are no workbook, so the sheet read back after the save can only come from the
    // new file.
    old.write("old bytes, no workbook");
    old.close();
    ui.answerPath(Path("rozpocet.xlsx"));
    SaveBudgetWorkbook(ui, Budget());
    // Still the one message of the failed CSV: saving the workbook succeeded and showed nothing.
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>({25}));
    EXPECT_TRUE(WorkbookText(Path("rozpocet.xlsx")).startsWith("#Souhrn\n"));

    // What cannot be deleted stays: string 26.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("slozka.xlsx/obsah")));
    // The target is a folder that has another folder in it. The save must report it and leave the
    // inner folder in place.
    ui.answerPath(Path("slozka.xlsx"));
    SaveMissingTilesWorkbook(ui, MissingTilesExport());
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>({25, 26}));
    EXPECT_TRUE(QFileInfo(Path("slozka.xlsx/obsah")).isDir());
    // One request for each of the four saves, the cancelled one included.
    EXPECT_EQ(ui.dialogRequests().size(), 4);
}

// What may lie where the user saves a workbook, and the words that tell it.
struct NotAFileCase
{
    const char* name;
    // Puts the object at path and tells whether that worked; the test stops if it did not.
    std::function<bool(const QString& path)> make;
    // 26 where something other than a file lies at the path, 27 where the path itself cannot be
    // followed, as with a loop of links.
    uint32_t messageId;
    // A part of the message's text, in UTF-8, that names the obstacle.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

bool Make(quarntest::NonRegularFile kind, const QString& path) { return quarntest::MakeNonRegularFile(kind, path); }

// Opening a pipe for writing normally waits for a reader, so the pipe case also shows that the
// save comes back instead of hanging. The loop is a link whose target is its own file name.
const NotAFileCase kNotAFileCases[] = {
    {"Folder", [](const QString& path) { return Make(quarntest::NonRegularFile::Folder, path); }, 26,
     "je to složka, ne soubor"},
    {"PipeNobodyReads", [](const QString& path) { return Make(quarntest::NonRegularFile::Pipe, path); }, 26,
     "roura"},
    {"Socket", [](const QString& path) { return Make(quarntest::NonRegularFile::Socket, path); }, 26, "soket"},
    {"LinkToADevice", [](const QString& path) { return Make(quarntest::NonRegularFile::LinkToDevZero, path); }, 26,
     "zařízení"},
    {"LinkLoop",
     [](const QString& path) { return QFile::link(QFileInfo(path).fileName(), path); }, 27,
     "smyčku symbolických odkazů"},
};

class WorkbookOverNotAFile : public BudgetExportsTest, public ::testing::WithParamInterface<NotAFileCase>
{
};

// The box names the file and says what lies there instead of a file the
// workbook could replace, and leaves it as it was.
TEST_P(WorkbookOverNotAFile, SaysWhatLiesThere)
{
    const QString path = Path("rozpocet.xlsx");
    ASSERT_TRUE(GetParam().make(path));
    ui.answerPath(path);

    SaveBudgetWorkbook(ui, Budget());

    // Exactly one box, which also makes index 0 valid for the checks below.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].stringId, GetParam().messageId);
    EXPECT_TRUE(ui.messages()[0].text.contains(path)) << qPrintable(ui.messages()[0].text);
    EXPECT_TRUE(ui.messages()[0].text.contains(QString::fromUtf8(GetParam().reason)))
        << qPrintable(ui.messages()[0].text);
    // isFile() follows links and is true for regular files only, so it would turn true if a
    // workbook had taken the object's place.
    EXPECT_FALSE(QFileInfo(path).isFile());
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkbookOverNotAFile, ::testing::ValuesIn(kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A note and what the reader must print for it: the number of cells on the header values' line,
// the note as Python's repr, and the first cell of the next line.
struct CsvCellCase
{
    const char* name;
    const char* note;
    // The cells Python's csv module reads on the header values' line.
    const char* read;
};

class CsvCells : public BudgetExportsTest, public ::testing::WithParamInterface<CsvCellCase>
{
};

TEST_P(CsvCells, StayOneCellForAnIndependentReader)
{
    BudgetExport budget = Budget();
    budget.note = QString::fromUtf8(GetParam().note);
    ASSERT_TRUE(WriteBudgetCsv(Path("poznamka.csv"), budget));
    QProcess reader;
    // The utf-16 codec takes the byte order from the file's mark, and newline='' passes line
    // breaks on unchanged, so that the csv module itself decides which of them lie inside a quoted
    // cell. rows[1][3] is the note, the fourth header cell.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, csv\n"
                                 "with open(sys.argv[1], encoding='utf-16', newline='') as f:\n"
                                 "    rows = list(csv.reader(f, delimiter=';'))\n"
                                 "print(len(rows[1]), repr(rows[1][3]), rows[2][0], sep='|')\n"),
                  Path("poznamka.csv")});
    // Also false when Python could not be started, so a machine without it fails here rather than
    // passing unnoticed.
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), QString::fromUtf8(GetParam().read));
}

// Each case expects 4 cells and then "-", the separator line. A note that broke out of its cell
// would change the count or push the separator down. repr writes a line break as visible
// characters, which is why the backslashes are doubled in LineBreak.
const CsvCellCase kCsvCellCases[] = {
    {"Semicolon", "a;b", "4|'a;b'|-"},
    {"Quotes", "dlažba \"Bílá\"", "4|'dlažba \"Bílá\"'|-"},
    {"LineBreak", "první\r\ndruhá", "4|'první\\r\\ndruhá'|-"},
    {"Plain", "bez soklu", "4|'bez soklu'|-"},
};

INSTANTIATE_TEST_SUITE_P(Budget, CsvCells, ::testing::ValuesIn(kCsvCellCases),
                         [](const ::testing::TestParamInfo<CsvCellCase>& info) { return info.param.name; });

TEST_F(BudgetExportsTest, ALongNoteAndAFormulaLikeTitleComeBackWholeAsText)
{
    BudgetExport budget = Budget();
    budget.note = QString(300, QLatin1Char('n'));
    // Index 4 is the tile's name. A spreadsheet takes a text that starts with "=" for a formula,
    // so such a name has to come back unchanged.
    budget.summary.rows[0][4] = QStringLiteral("=1+1");
    ASSERT_TRUE(WriteBudgetCsv(Path("dlouha.csv"), budget));
    // The note is the last header cell, hence the ";" before it and the line break after it. It
    // holds nothing that needs quotes.
    EXPECT_TRUE(Utf16FileText(Path("dlouha.csv")).contains(";" + budget.note + "\r\n"));
    ASSERT_TRUE(WriteBudgetWorkbook(Path("dlouha.xlsx"), budget));
    const QString read = WorkbookText(Path("dlouha.xlsx"));
    // The note is the last column of the Info sheet too, so a line end follows it directly.
    EXPECT_TRUE(read.contains("|" + budget.note + "\n")) << read.toStdString();
    EXPECT_TRUE(read.contains("|=1+1|")) << read.toStdString();
}

TEST_F(BudgetExportsTest, AFailedWorkbookLeavesTheOldFileAsItWas)
{
    // A folder that does not exist: string 27 with the file and why.
    ui.answerPath(Path("chybi/rozpocet.xlsx"));
    SaveBudgetWorkbook(ui, Budget());
    ASSERT_EQ(ui.messages().size(), 1);
    // A missing folder is reported by 27 for a workbook, while the CSV save reports the same case
    // by 25.
    EXPECT_EQ(ui.messages()[0].stringId, 27u);
    EXPECT_TRUE(ui.messages()[0].text.contains(u"složka neexistuje")) << qPrintable(ui.messages()[0].text);
    EXPECT_TRUE(ui.messages()[0].text.contains(Path("chybi/rozpocet.xlsx"))) << qPrintable(ui.messages()[0].text);

    // A sheet the writer refuses half way: the old file keeps its bytes and
    // no part of the new one is left.
    QFile old(Path("rozpocet.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old bytes");
    old.close();
    // The first sheet is good and the second has square brackets in its name, which workbooks do
    // not allow, so the failure comes after writing has begun.
    const QList<WorkbookSheet> sheets{{QStringLiteral("Souhrn"), {QStringLiteral("A")}, {{QStringLiteral("1")}}},
                                      {QStringLiteral("bad[name]"), {QStringLiteral("B")}, {}}};
    QString error;
    // The writer is called directly, because this case needs sheet names chosen by the test.
    EXPECT_FALSE(WriteTableWorkbook(Path("rozpocet.xlsx"), sheets, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old bytes");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"rozpocet.xlsx"}));
}

} // namespace
