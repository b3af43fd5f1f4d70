/*
 * Builds an HTML price offer from a list of tile counts, saves copies of it, and reads the results
 * back through separate readers: an XPath query, Python's HTML parser, Qt's rich-text engine and a
 * workbook reader. The order object carries the state from step to step: CreateHtmlFolder gives it
 * an output folder, PrepareHtml writes the page there and records its path, and
 * SaveHtmlCalculation copies the page and its pictures to a chosen folder. The calls therefore
 * have to come in that order, and the main fixture makes the first one in its constructor.
 * Parameterised suites cover odd project names, VAT rounding, and journals found beside an earlier
 * offer, while another test kills a save halfway and lets the next one finish it.
 */
#include "calculation/HtmlCalculation.h"

#include "order/COrderInfo.h"
#include "text/FileHelpers.h"
#include "records/CTileCountList.h"
#include "tables/BudgetExports.h"
#include "tables/SummaryTable.h"
#include "tables/tests/ProgramTexts.h"
#include "ui/ScriptedUiServices.h"

#include "ChildProcess.h"
#include "HostileJournals.h"
#include "ReaderOutput.h"
#include "files/DiskSteps.h"
#include "files/FileSetJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <optional>
#include <string>

#include <cstdlib>
#include <iterator>

namespace {

// GoogleTest constructs a new fixture for each test, so each starts with one tile in the counts,
// an empty log and an output folder already made. Twelve pieces at 2.50 make the total of 30.00 Kč
// that several tests expect.
class HtmlCalculationTest : public ::testing::Test
{
protected:
    HtmlCalculationTest()
    {
        input.sender.applicationName = QStringLiteral("QUARN 3.1");
        // The ampersand has to be escaped in the page. A reader that gets the plain "Obklady &
        // syn" back shows that the escaping was done, and done once.
        input.sender.company = QStringLiteral("Obklady & syn");
        input.stylesheet = texts.File(QStringLiteral("xsl/4.xsl"));
        // Stands in for a tile that has no picture of its own; with tile pictures on, it appears
        // in the output folder as default_tile.jpg.
        input.defaultTilePicture = QImage(48, 48, QImage::Format_RGB888);
        input.defaultTilePicture.fill(Qt::gray);
        // A fixed day keeps the printed date the same on every run: an order without a date gets
        // "5.3.2013", without leading zeros.
        input.today = QDate(2013, 3, 5);
        // The callback holds this fixture's address, so the input must not be used after the
        // fixture is gone.
        input.log = [this](const QString& line) { log << line; };
        // The 12 is the quantity the offer shows and 2.5 the price of one piece. The 14 is a K
        // count, which must not reach the page.
        counts.AddCount("Bílá", "Keramika", "Keramika a.s.", "KER", "K-1", 300.0f, 150.0f, 12, 2, 14, 2.5f, "Kč");
        order.showPrices = true;
        order.showTilePictures = false;
        // EXPECT is used because ASSERT returns from its function and does not compile in a
        // constructor. If the folder could not be made, the test still runs on and its later steps
        // fail too.
        EXPECT_EQ(CreateHtmlFolder(temp.path(), QStringLiteral("Koupelna"), order), 0);
    }

    // A value of the offer as an HTML reader finds it.
    QString Html(const char* xpath) const { return Html(xpath, order.htmlPath); }
    // Takes any path, so that a saved copy can be queried as well as the page in the output
    // folder.
    static QString Html(const char* xpath, const QString& path)
    {
        // The queries are UTF-8 literals, so they are decoded explicitly before they are handed
        // over.
        return HtmlXPath(path, QString::fromUtf8(xpath));
    }

    // Writes a single-coloured logo of 400 x 100 pixels and returns its path. Each call overwrites
    // the same logo.png, so a second call changes the picture behind a path handed out earlier.
    QString Logo(QColor colour)
    {
        QImage logo(400, 100, QImage::Format_RGB32);
        logo.fill(colour);
        const QString path = temp.filePath(QStringLiteral("logo.png"));
        EXPECT_TRUE(logo.save(path, "PNG"));
        return path;
    }

    ProgramTexts texts;
    // Removes itself with everything below it when the fixture is destroyed, including the output
    // folder and the saved copies that the tests place inside it.
    QTemporaryDir temp;
    HtmlCalculationInput input;
    // Passed on by reference through all the steps; tests change it between calls to choose what
    // the next step sees.
    COrderInfo order;
    CTileCountList counts;
    // Records the messages meant for the user, so that a test can check their number, ids and text
    // without a window.
    platform::ScriptedUiServices ui;
    QStringList log;
};

TEST_F(HtmlCalculationTest, TheOfferShowsTheTilesPricesAndHeaderUnderTheProgramsLabels)
{
    // Fills in order.htmlPath and, as it was empty, order.date; the checks below depend on both.
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    EXPECT_EQ(order.htmlPath, QDir(temp.filePath("Koupelna_HTML")).filePath("calculation.html"));
    EXPECT_EQ(order.date, "5.3.2013");
    EXPECT_EQ(Html("string(//h3)"), "Sumace dlažby a obkladů");
    // Four heading cells with prices on; the test with prices switched off expects three.
    EXPECT_EQ(Html("count(//table//th)"), "4");
    // XPath counts from 1, so tr[2] is the row after the headings, which holds the fixture's only
    // tile.
    EXPECT_EQ(Html("string(//table//tr[2]/td[1]/b)"), "Bílá");
    EXPECT_EQ(Html("string(//table//tr[2]/td[3]/b)"), "12 ks");
    // 12 pieces at 2.50 make 30.00, so this column holds the price of the whole row and not of one
    // piece.
    EXPECT_EQ(Html("string(//table//tr[2]/td[4]/b)"), "30.00 Kč");
    // The K counts never show.
    EXPECT_FALSE(Html("string(//table//tr[2]/td[3])").contains("14 ks"));
    // A fifth of 30.00 is 6.00. The rate is not set here, so this also pins the 20 percent that a
    // new order starts with.
    EXPECT_TRUE(Html("string(//p[@style='text-align: right;'])").contains("DPH (20.0%): 6.00 Kč"));
    EXPECT_TRUE(Html("string(//div[@class='box block'])").contains("Obklady & syn"));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(log.first(), "PrepareHtml - Create XML - start");
    EXPECT_EQ(log.last(), "PrepareHtml - Finished successfully");
}

// Where a text of the offer lies as the program's own rich-text viewer lays
// the page out at the width: its left and right edge; an empty range when
// no line holds it.
std::pair<qreal, qreal> LaidOutText(const QTextDocument& page, const QString& text)
{
    // Only the first block that holds the text counts, so the text searched for should occur once
    // in the page.
    for (QTextBlock block = page.begin(); block != page.end(); block = block.next()) {
        const int at = block.text().indexOf(text);
        if (at < 0)
            continue;
        // Asking for the block's place lays the page out.
        const qreal left = page.documentLayout()->blockBoundingRect(block).left();
        // A table cell's text is a block of its own, so each cell has its own layout and its own
        // place on the page.
        const QTextLayout* layout = block.layout();
        const QTextLine line = layout->lineForTextPosition(at);
        if (!line.isValid())
            break;
        // cursorToX counts in the layout's own coordinates. The difference between the block's
        // left edge on the page and the layout's left edge moves the result into page coordinates,
        // which makes texts from different cells comparable.
        const qreal shift = left - layout->boundingRect().left();
        // The second position lies just behind the last character, which gives the right edge of
        // the text.
        return {shift + line.cursorToX(at), shift + line.cursorToX(at + int(text.size()))};
    }
    // Both edges are equal here, so a caller that requires the left one to be smaller fails when
    // the text was not found.
    return {0.0, 0.0};
}

TEST_F(HtmlCalculationTest, TheViewerLaysOutQuantityAndPriceInColumnsOfTheirOwn)
{
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    QFile file(order.htmlPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    // A fixed width makes the columns come out at known places; the limits below are all meant for
    // 800.
    page.setTextWidth(800);
    const auto quantity = LaidOutText(page, QStringLiteral("12 ks"));
    const auto price = LaidOutText(page, QStringLiteral("30.00 Kč"));
    // An empty range means the text is not in the page, and the distances below would then compare
    // zeros.
    ASSERT_LT(quantity.first, quantity.second);
    ASSERT_LT(price.first, price.second);
    // The table spans the page: the price ends near its right edge and a
    // fifth of the width lies between the two right-aligned texts.
    EXPECT_GT(price.second, 700);
    // A fifth of 800 is 160, less 20 for padding and spacing: the two right edges must be more
    // than 140 apart.
    EXPECT_GT(price.second - quantity.second, 800 / 5 - 20);
    // The gap between the end of the quantity and the start of the price, so the two texts cannot
    // run into each other even if the price grows to the left.
    EXPECT_GT(price.first - quantity.second, 40);
}

// The document type declaration as Python's HTML parser hands it over.
QString DocumentType(const QString& path)
{
    QProcess reader;
    // The path travels as an argument of its own and arrives as sys.argv[1], so blanks or quotes
    // in it need no escaping. The parser hands over the declaration without its angle brackets and
    // exclamation mark.
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QStringLiteral("import sys, html.parser\n"
                                                       "class P(html.parser.HTMLParser):\n"
                                                       "    def handle_decl(self, decl): print(decl)\n"
                                                       "P().feed(open(sys.argv[1], encoding='utf-8').read())\n"),
                  path});
    // Waits up to a minute. If Python cannot be started the output stays empty, and the caller's
    // comparison fails instead of passing unnoticed.
    reader.waitForFinished(60000);
    // Removes the line end that print adds and makes a declaration spread over several lines
    // comparable with a one-line text.
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

// Each tile row of the offer as Python's HTML parser reads it: the row's
// first bold text (the tile's name) and the picture it shows.
QList<QStringList> PictureRows(const QString& path)
{
    QProcess reader;
    // Each tr opens an entry with an empty name and picture. Bold text is collected only while the
    // name is still empty, so later bold cells such as quantity and price are left out. Rows
    // without an img, such as the headings, are not printed.
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, html.parser\n"
                                 "class P(html.parser.HTMLParser):\n"
                                 "    rows, bold = [], False\n"
                                 "    def handle_starttag(self, tag, attrs):\n"
                                 "        if tag == 'tr': self.rows.append(['', ''])\n"
                                 "        elif tag == 'b' and self.rows: self.bold = not self.rows[-1][0]\n"
                                 "        elif tag == 'img' and self.rows: self.rows[-1][1] = dict(attrs)['src']\n"
                                 "    def handle_endtag(self, tag):\n"
                                 "        if tag == 'b': self.bold = False\n"
                                 "    def handle_data(self, data):\n"
                                 "        if self.bold: self.rows[-1][0] += data\n"
                                 "p = P()\n"
                                 "p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
                                 "for name, picture in p.rows:\n"
                                 "    if picture: print(name + '\\t' + picture)\n"),
                  path});
    reader.waitForFinished(60000);
    QList<QStringList> rows;
    // Each line holds a name and a picture separated by a tab. The empty part after the last line
    // end is skipped, or it would count as a row.
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        rows << line.split(u'\t');
    return rows;
}

// Every serie folder of a catalogue may hold a "200x200.jpg": each tile row
// must still show its own picture.
TEST_F(HtmlCalculationTest, TilePicturesOfTheSameFileNameInOtherFoldersEachShowTheirOwnTile)
{
    const std::pair<const char*, QColor> tiles[] = {
        {"Červená", Qt::red}, {"Modrá", Qt::blue}, {"Zelená", Qt::green}};
    // The first two names are equal and the third differs only in case, so they would also collide
    // on a file system that ignores case.
    const QString folders[] = {QStringLiteral("Keramika/Rodina/A/dlazba.jpg"),
                               QStringLiteral("Keramika/Rodina/B/dlazba.jpg"),
                               QStringLiteral("Obklady/Rodina/C/DLAZBA.jpg")};
    for (size_t i = 0; i < std::size(tiles); ++i) {
        const QString source = temp.filePath(folders[i]);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(source).path()));
        QImage picture(60, 60, QImage::Format_RGB32);
        // One plain colour per tile, so a single pixel is enough to tell whose picture a row
        // shows.
        picture.fill(tiles[i].second);
        ASSERT_TRUE(picture.save(source, "JPG"));
        counts.AddCount(QString::fromUtf8(tiles[i].first), "Keramika", "Keramika a.s.", "KER", "K-2", 200.0f, 200.0f,
                        1, 0, 1, 1.0f, "Kč");
        // Follows its AddCount directly, because it gives the picture to the tile that was added
        // last.
        counts.SetCurrentNames("Rodina", "Řada", source);
    }
    // The first tile again under another name: one picture, one file.
    counts.AddCount("Červená 2", "Keramika", "Keramika a.s.", "KER", "K-3", 200.0f, 200.0f, 1, 0, 1, 1.0f, "Kč");
    // Same source file as the first tile, so the row checked at the end must refer to the very
    // file name that the first one uses.
    counts.SetCurrentNames("Rodina", "Řada", temp.filePath(folders[0]));
    order.showTilePictures = true;

    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);

    // The rows come in the order the tiles were added: the fixture's own, the three coloured ones,
    // then the repeated picture.
    const QList<QStringList> rows = PictureRows(order.htmlPath);
    // The fixture's own tile has no picture and shows the default one.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], QStringList({"Bílá", "default_tile.jpg"}));
    QStringList names;
    for (size_t i = 0; i < std::size(tiles); ++i) {
        // Shifted by one because row 0 belongs to the fixture's tile.
        const QStringList& row = rows[qsizetype(i) + 1];
        ASSERT_EQ(row.size(), 2);
        EXPECT_EQ(row[0], QString::fromUtf8(tiles[i].first));
        // The page refers to its pictures relative to its own folder, so the name is resolved
        // against the output folder.
        const QImage shown(QDir(order.outputFolder).filePath(row[1]));
        ASSERT_FALSE(shown.isNull()) << row[1].toStdString();
        const QColor colour = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        const QColor expected = tiles[i].second;
        // JPEG changes colours slightly, so the three channel differences may add up to just under
        // 60. A wrong tile is far outside that: pure red against pure blue gives 510.
        EXPECT_LT(std::abs(colour.red() - expected.red()) + std::abs(colour.green() - expected.green())
                      + std::abs(colour.blue() - expected.blue()),
                  60)
            << row[1].toStdString() << " shows " << colour.name().toStdString();
        // Lower case makes two names that differ only in case count as one, so such a pair would
        // bring the number below three.
        names << row[1].toLower();
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 3);
    EXPECT_EQ(rows[4], QStringList({"Červená 2", rows[1][1]}));
}

// The lines of the offer's right-aligned price paragraphs as Python's HTML
// parser reads them, blanks made single, a line each.
std::string PriceLines(const QString& path)
{
    QProcess reader;
    // Text is gathered only inside paragraphs whose style aligns them right. A br ends a line and
    // the closing p ends the last one. Splitting and rejoining also turns non-breaking spaces into
    // plain ones, so the expected texts can use ordinary blanks.
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, html.parser\n"
                                 "class P(html.parser.HTMLParser):\n"
                                 "    lines, line, inside = [], '', False\n"
                                 "    def handle_starttag(self, tag, attrs):\n"
                                 "        if tag == 'p':\n"
                                 "            self.inside = 'text-align: right' in (dict(attrs).get('style') or '')\n"
                                 "        elif tag == 'br' and self.inside: self.end()\n"
                                 "    def handle_endtag(self, tag):\n"
                                 "        if tag == 'p' and self.inside: self.end(); self.inside = False\n"
                                 "    def handle_data(self, data):\n"
                                 "        if self.inside: self.line += data\n"
                                 "    def end(self):\n"
                                 "        self.lines.append(' '.join(self.line.split())); self.line = ''\n"
                                 "p = P()\n"
                                 "p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
                                 "for line in p.lines: print(line)\n"),
                  path});
    reader.waitForFinished(60000);
    // The bytes are handed on as UTF-8, the encoding of the literals they are compared with.
    return reader.readAllStandardOutput().toStdString();
}

TEST_F(HtmlCalculationTest, TilesPricedInTwoCurrenciesGetATotalInEach)
{
    // Without this the fixture's tile in "Kč" would add a third currency to the totals.
    counts.RemoveAll();
    // 10 pieces at 10.00 make 100.00 CZK and 2 at 5.00 make 10.00 EUR. With 20 percent added that
    // gives 120.00 and 12.00, and the amounts are never summed across currencies.
    counts.AddCount("Dlažba", "Keramika", "Keramika a.s.", "KER", "K-1", 300.0f, 300.0f, 10, 0, 10, 10.0f, "CZK");
    counts.AddCount("Obklad", "Keramika", "Keramika a.s.", "KER", "K-2", 200.0f, 200.0f, 2, 0, 2, 5.0f, "EUR");
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    const QString saved = temp.filePath(QStringLiteral("ulozeno"));
    ASSERT_TRUE(QDir().mkpath(saved));
    QString errors;
    ASSERT_EQ(SaveHtmlCalculation(order, saved, errors, ui), 0) << errors.toStdString();

    const QStringList totals{"Celková cena: 100.00 CZK", "DPH (20.0%): 20.00 CZK", "Celková cena vč. DPH: 120.00 CZK",
                             "Celková cena: 10.00 EUR",  "DPH (20.0%): 2.00 EUR",  "Celková cena vč. DPH: 12.00 EUR"};
    // The comparison covers the whole text, so an extra block or another order of the currencies
    // fails as well. The last line end is there because print closes each line with one.
    EXPECT_EQ(PriceLines(QDir(saved).filePath(QStringLiteral("Koupelna.html"))),
              (totals.join(u'\n') + u'\n').toStdString());

    // The program's own viewer shows each of them too.
    QFile file(order.htmlPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument page;
    // Goes through the unsaved page in the output folder, while the check above reads the saved
    // copy.
    page.setHtml(QString::fromUtf8(file.readAll()));
    QStringList shown;
    for (const QString& line : page.toPlainText().split(u'\n'))
        shown << line.trimmed();
    for (const QString& total : totals)
        EXPECT_TRUE(shown.contains(total)) << total.toStdString();
}

// A tile without a price (and so without a currency) added a fourth block
// "DPH (20.0%): 0.00" with no currency after the real ones.
TEST_F(HtmlCalculationTest, ATileWithoutAPriceAddsNoTotalBlock)
{
    // Four pieces at a price of 0.0 with an empty currency: the totals must stay those of the
    // fixture's tile, 30.00 and 6.00, together 36.00.
    counts.AddCount("Dekor", "Keramika", "Keramika a.s.", "KER", "K-9", 100.0f, 100.0f, 4, 0, 4, 0.0f, "");
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    const QString saved = temp.filePath(QStringLiteral("ulozeno"));
    ASSERT_TRUE(QDir().mkpath(saved));
    QString errors;
    ASSERT_EQ(SaveHtmlCalculation(order, saved, errors, ui), 0) << errors.toStdString();
    EXPECT_EQ(PriceLines(QDir(saved).filePath(QStringLiteral("Koupelna.html"))),
              "Celková cena: 30.00 Kč\nDPH (20.0%): 6.00 Kč\nCelková cena vč. DPH: 36.00 Kč\n");
}

// ---- A save of the offer that was cut off ----

int g_renames = 0;

int KillAtTheFirstRename(platform::DiskStep step)
{
    // The counter moves only for rename steps, because the second condition is not evaluated for
    // others. SIGKILL cannot be caught, so no destructor or cleanup runs and the disk stays as it
    // was at that moment.
    if (step == platform::DiskStep::Rename && ++g_renames == 1)
        ::raise(SIGKILL);
    return 0;
}

// A save killed at its first rename is finished by the next save into the
// folder, which tells the user so, as a project's save does.
TEST_F(HtmlCalculationTest, ASaveCutOffIsFinishedByTheNextAndTheUserTold)
{
    // The page is prepared before the child starts, so the save that is killed and the one that
    // follows work from the same offer.
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    const QString saved = temp.filePath(QStringLiteral("ulozeno"));
    ASSERT_TRUE(QDir().mkpath(saved));
    const quarntest::ChildEnd end = quarntest::RunInChild([&] {
        // Installed inside the child only; the parent's save below must run through its renames
        // undisturbed.
        platform::SetDiskStepObserver(KillAtTheFirstRename);
        QString ignored;
        return SaveHtmlCalculation(order, saved, ignored, ui);
    });
    ASSERT_TRUE(end.KilledBy(SIGKILL)) << end;
    const QString offer = QDir(saved).filePath(QStringLiteral("Koupelna.html"));
    // The journal must still be there after the kill, since it is what the next save recovers
    // from. Without this check the test could pass with nothing left to finish.
    ASSERT_TRUE(QFile::exists(platform::FileSetJournal::PathOf(offer)));

    QString errors;
    ASSERT_EQ(SaveHtmlCalculation(order, saved, errors, ui), 0) << errors.toStdString();

    // Exactly one message is expected, and its text has to name the offer's path in the platform's
    // own notation.
    ASSERT_EQ(ui.messageIds(), QList<uint32_t>({1697}));
    EXPECT_TRUE(ui.messages()[0].text.contains(QDir::toNativeSeparators(offer))) << qPrintable(ui.messages()[0].text);
    // Once the work is finished the journal has to go, or a later save would try to recover again.
    EXPECT_FALSE(QFile::exists(platform::FileSetJournal::PathOf(offer)));
}

// Joins the fixture with a parameter, so each journal case gets its own temporary folder and its
// own prepared offer.
class HostileOfferJournal : public HtmlCalculationTest, public ::testing::WithParamInterface<hostilejournal::Case>
{
};

// An offer's folder received with a journal made by hand beside the offer:
// the save refuses it whole, says why, writes nothing, and changes neither
// the folder nor a decoy folder beside it.
TEST_P(HostileOfferJournal, IsRefusedAndTouchesNothing)
{
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    const QString saved = temp.filePath(QStringLiteral("ulozeno"));
    const QString decoy = temp.filePath(QStringLiteral("decoy"));
    ASSERT_TRUE(QDir().mkpath(saved) && QDir().mkpath(decoy));
    hostilejournal::Write(QDir(decoy).filePath(QStringLiteral("victim.txt")), "the user's other file");
    const QString offer = QDir(saved).filePath(QStringLiteral("Koupelna.html"));
    // An offer already in place gives the refused save something it could overwrite; the
    // fingerprint below would show it.
    hostilejournal::Write(offer, "the earlier offer");
    GetParam().build({platform::FileSetJournal::PathOf(offer), saved, decoy});
    // Both fingerprints are taken after the journal is written, so the journal counts as part of
    // the folder and must survive the refusal too.
    const std::map<QString, QByteArray> decoyBefore = FolderFingerprint(decoy);
    const std::map<QString, QByteArray> folderBefore = FolderFingerprint(saved);

    // A journal could also make the save run without end. The watchdog then gives back no value,
    // and the test fails instead of hanging.
    const std::optional<std::string> failures = quarntest::RunWithWatchdog([&] {
        QString told;
        const int32_t failures = SaveHtmlCalculation(order, saved, told, ui);
        // The callback can return only one string, so the number of failures and the message are
        // joined by a blank, as in "1 " followed by the text.
        return std::to_string(failures) + ' ' + told.toStdString();
    });

    ASSERT_TRUE(failures) << "the save did not end";
    const QString answer = QString::fromStdString(*failures);
    // The refusal counts as one failure for the whole save, not as one for each file.
    EXPECT_TRUE(answer.startsWith(u"1 ")) << qPrintable(answer);
    EXPECT_TRUE(answer.contains(u"Ukládání nabídky")) << qPrintable(answer);
    EXPECT_EQ(FolderFingerprint(decoy), decoyBefore);
    EXPECT_EQ(FolderFingerprint(saved), folderBefore);
}

// The case's name becomes part of the test's name, so names must be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostileOfferJournal, ::testing::ValuesIn(hostilejournal::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A journal found beside the offer names one picture there: the recovery
// acts on the pictures this save writes, by their very names, and on
// nothing else of the folder (the user's own photos, a numbered name the
// offer did not make, another offer's picture).
struct OfferPictureCase
{
    const char* name;
    // A bare file name; the test puts it into the folder the offer is saved to.
    const char* picture;
    // True when the save itself writes a picture of this name, in which case the recovery may act
    // on it.
    bool offers;
};

// GoogleTest calls this to print a parameter, so a failed case shows its name and not the bytes of
// the struct.
void PrintTo(const OfferPictureCase& c, std::ostream* os) { *os << c.name; }

const OfferPictureCase kOfferPictureCases[] = {
    {"TheUsersPhotoBesideTheOffer", "dovolena.jpg", false},
    {"ANumberedNameTheOfferDidNotMake", "default_tile_2.jpg", false},
    {"AnotherOffersLogo", "Loznice_company.jpg", false},
    {"ThePictureTheOfferWrites", "default_tile.jpg", true},
};

class OfferPicture : public HtmlCalculationTest, public ::testing::WithParamInterface<OfferPictureCase>
{
};

TEST_P(OfferPicture, IsTouchedByTheRecoveryOnlyWhenTheSaveWritesIt)
{
    // With tile pictures on, the fixture's tile brings in default_tile.jpg. The last case needs
    // that name among the files the save writes, which is checked before going on.
    order.showTilePictures = true;
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    ASSERT_TRUE(order.writtenFiles.contains(QStringLiteral("default_tile.jpg")));
    const QString saved = temp.filePath(QStringLiteral("ulozeno"));
    ASSERT_TRUE(QDir().mkpath(saved));
    const QString offer = QDir(saved).filePath(QStringLiteral("Koupelna.html"));
    const QString picture = QDir(saved).filePath(QString::fromUtf8(GetParam().picture));
    hostilejournal::Write(picture, "a picture of the user's");
    // The saved folder also takes the place of the decoy, because here the file at risk lies right
    // beside the offer.
    const hostilejournal::Setting setting{platform::FileSetJournal::PathOf(offer), saved, saved};
    // The journal asks for one step only, the removal of the picture just written, so the outcome
    // depends on nothing but that picture's name.
    hostilejournal::Write(setting.journal,
                          hostilejournal::OwnJournal(setting, hostilejournal::Removal(GetParam().picture, picture)));
    const std::map<QString, QByteArray> before = FolderFingerprint(saved);

    QString errors;
    const int32_t failures = SaveHtmlCalculation(order, saved, errors, ui);

    // For a picture of the offer's own, the recovery goes through, the user is told, and the save
    // then ends without failures.
    if (GetParam().offers) {
        EXPECT_EQ(failures, 0) << errors.toStdString();
        EXPECT_EQ(ui.messageIds(), QList<uint32_t>({1697}));
    } else {
        // For a foreign picture the save stops with one failure. The equal fingerprints show that
        // the picture, the journal and the rest of the folder stayed as they were.
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(errors.contains(u"Ukládání nabídky")) << errors.toStdString();
        EXPECT_EQ(FolderFingerprint(saved), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OfferPicture, ::testing::ValuesIn(kOfferPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OfferVatCase
{
    const char* name;
    // Price of the single piece in the offer, so it is also the total before VAT.
    float price;
    // In percent, and printed with one decimal: 21.0 appears as "21.0%".
    float rate;
    const char* total;
    // The rate's share of the total, rounded to whole cents with halves going up: 21 percent of
    // 7.50 is 1.575 and must show as 1.58, and 21 percent of 33.33 is 6.9993 and shows as 7.00.
    const char* vat;
    // The sum of the two printed amounts, as in 7.50 + 1.58 = 9.08, so a customer who adds up the
    // lines gets the same result.
    const char* totalWithVat;
};

void PrintTo(const OfferVatCase& c, std::ostream* os) { *os << c.name; }

// One piece at each price: the VAT of an exact half cent was rounded down
// (1.575 is 1.57499... in double).
const OfferVatCase kOfferVatCases[] = {
    {"HalfCentAt21", 7.50f, 21.0f, "7.50", "1.58", "9.08"},
    {"HalfCentOfSmallAmountAt21", 0.50f, 21.0f, "0.50", "0.11", "0.61"},
    {"OneAt21", 1.00f, 21.0f, "1.00", "0.21", "1.21"},
    {"ThirdsAt21", 33.33f, 21.0f, "33.33", "7.00", "40.33"},
    {"JustBelowHundredAt21", 99.99f, 21.0f, "99.99", "21.00", "120.99"},
    {"HalfCentPriceAt20", 7.50f, 20.0f, "7.50", "1.50", "9.00"},
    {"SmallAmountAt20", 0.50f, 20.0f, "0.50", "0.10", "0.60"},
    {"OneAt20", 1.00f, 20.0f, "1.00", "0.20", "1.20"},
    {"ThirdsAt20", 33.33f, 20.0f, "33.33", "6.67", "40.00"},
    {"JustBelowHundredAt20", 99.99f, 20.0f, "99.99", "20.00", "119.99"},
};

// Each price and rate runs in its own fixture, so neither the counts nor the rate carry over to
// the next case.
class OfferVat : public HtmlCalculationTest, public ::testing::WithParamInterface<OfferVatCase>
{
};

// The saved offer as an HTML reader finds it, and the budget workbook of the
// same counts as openpyxl reads it: the workbook's price is the offer's
// total.
TEST_P(OfferVat, IsTheTotalsShareInWholeCentsInTheSavedOfferAndTheWorkbook)
{
    const OfferVatCase& c = GetParam();
    // The fixture's tile would add its 30.00 Kč to the same total.
    counts.RemoveAll();
    counts.AddCount("Dlažba", "Keramika", "Keramika a.s.", "KER", "K-1", 300.0f, 300.0f, 1, 0, 1, c.price, "Kč");
    order.vatRate = c.rate;
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    const QString saved = temp.filePath(QStringLiteral("ulozeno"));
    ASSERT_TRUE(QDir().mkpath(saved));
    QString errors;
    ASSERT_EQ(SaveHtmlCalculation(order, saved, errors, ui), 0) << errors.toStdString();
    const QString offer = QDir(saved).filePath(QStringLiteral("Koupelna.html"));
    const QString rate = QString::number(c.rate, 'f', 1);
    // In "%2%" the first part is replaced by the rate and the second percent sign stays as text.
    // All four values go in with one call, so none of them is searched for placeholders again.
    EXPECT_EQ(PriceLines(offer), QStringLiteral("Celková cena: %1 Kč\nDPH (%2%): %3 Kč\nCelková cena vč. DPH: %4 Kč\n")
                                     .arg(QString::fromLatin1(c.total), rate, QString::fromLatin1(c.vat),
                                          QString::fromLatin1(c.totalWithVat))
                                     .toStdString());
    EXPECT_EQ(Html("string(//table//tr[2]/td[4]/b)", offer), QString::fromLatin1(c.total) + QStringLiteral(" Kč"));

    BudgetExport budget;
    // Leaves the detailed table out, as only the summary is read back below.
    budget.detailedTable = false;
    budget.summary = EmptySummaryTable();
    AppendSummaryRows(budget.summary, counts, SummarySize::Rounded);
    const QString workbook = temp.filePath(QStringLiteral("rozpocet.xlsx"));
    ASSERT_TRUE(WriteBudgetWorkbook(workbook, budget));
    const QStringList lines = WorkbookText(workbook).split(u'\n');
    // The sheet's name stands in a line of its own, and the tile's row is two lines below it.
    // indexOf gives -1 when the sheet is not there, which the next check catches.
    const qsizetype sheet = lines.indexOf(QStringLiteral("#Souhrn"));
    ASSERT_GE(sheet, 0) << lines.join(u'\n').toStdString();
    // Guards the access to the second line below the name, which would otherwise run past the end
    // of the list.
    ASSERT_GT(lines.size(), sheet + 2);
    const QStringList row = lines[sheet + 2].split(u'|');
    // The row ends with Cena, Cena K and Měna.
    ASSERT_GE(row.size(), 3);
    // Counted from the end, so columns added at the front do not move it. With one piece, the
    // row's price equals the offer's total.
    EXPECT_EQ(row[row.size() - 3], QString::fromLatin1(c.total)) << lines[sheet + 2].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Offer, OfferVat, ::testing::ValuesIn(kOfferVatCases),
                         [](const ::testing::TestParamInfo<OfferVatCase>& info) { return info.param.name; });

TEST_F(HtmlCalculationTest, TheDocumentTypeIsOneTheHtmlRecommendationDefines)
{
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    // The public identifiers of HTML 4.01 with the address of their own DTD.
    const QStringList defined{
        R"(DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN" "http://www.w3.org/TR/html4/strict.dtd")",
        R"(DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd")",
        R"(DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Frameset//EN" "http://www.w3.org/TR/html4/frameset.dtd")"};
    const QString declared = DocumentType(order.htmlPath);
    // The whole declaration has to match one entry, so a public identifier paired with the address
    // of another variant fails.
    EXPECT_TRUE(defined.contains(declared, Qt::CaseInsensitive)) << declared.toStdString();
}

TEST_F(HtmlCalculationTest, ATypedDateStaysAndWithoutPricesTheTableHasThreeColumns)
{
    // A date already in the order is free text and is kept; only an empty one is replaced by the
    // input's day.
    order.date = QStringLiteral("1. dubna");
    order.showPrices = false;
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    EXPECT_EQ(order.date, "1. dubna");
    EXPECT_EQ(Html("count(//table//th)"), "3");
    // XPath turns an empty set of nodes into an empty string, so this holds when there is no price
    // paragraph at all.
    EXPECT_EQ(Html("string(//p[@style='text-align: right;'])"), "");
}

TEST_F(HtmlCalculationTest, TheLogoIsMadeOncePerFolderAndAMissingPathMakesNone)
{
    input.sender.companyLogo = true;
    input.logoPath = Logo(Qt::red);
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    const QString logo = QDir(order.outputFolder).filePath("company.jpg");
    // The source of 400 x 100 comes out at half its size with its proportions kept.
    EXPECT_EQ(QImage(logo).size(), QSize(200, 50));
    EXPECT_EQ(order.logoSize, QSize(200, 50));
    EXPECT_TRUE(log.contains("PrepareHtml - Company image successfully saved to " + logo));

    // A refresh in the same folder keeps the first picture.
    input.logoPath = Logo(Qt::blue);
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    // The middle of the 200 x 50 logo. Red stays above 200 there even after JPEG compression,
    // while a blue logo would have almost none.
    EXPECT_GT(QImage(logo).pixelColor(100, 25).red(), 200);

    // A second order with its own folder is needed, because the first folder already holds a logo
    // that would hide the missing one.
    COrderInfo other;
    ASSERT_EQ(CreateHtmlFolder(temp.path(), QStringLiteral("Kuchyne"), other), 0);
    input.logoPath.clear();
    // The first build has already logged a "Company image" line, which would spoil the check
    // further down.
    log.clear();
    ASSERT_EQ(PrepareHtml(input, other, counts, ui), 0);
    EXPECT_FALSE(QFile::exists(QDir(other.outputFolder).filePath("company.jpg")));
    EXPECT_FALSE(log.join('\n').contains("Company image"));
    // The offer refers to the logo all the same.
    EXPECT_EQ(Html("string(//img/@src)", other.htmlPath), "company.jpg");
}

struct FolderCase
{
    // Serves as the name of the test and must therefore be plain letters and digits.
    const char* name;
    QString projectName;
    // Folders left by earlier runs, relative to the temporary folder.
    QStringList taken;
    // Ends with a slash, because the output folder is stored with one.
    QString expected; // relative to the temporary folder
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

// The name is the project's plus "_HTML". If that is taken, a number follows: with Koupelna_HTML
// and Koupelna_HTML_2 present it becomes Koupelna_HTML_3. Slashes turn into underscores, and an
// empty title is replaced by one, which gives "__HTML".
const FolderCase kFolderCases[] = {
    {"FreeName", QStringLiteral("Koupelna"), {}, QStringLiteral("Koupelna_HTML/")},
    {"TakenNamesAreNumbered", QStringLiteral("Koupelna"), {QStringLiteral("Koupelna_HTML"), QStringLiteral("Koupelna_HTML_2")},
     QStringLiteral("Koupelna_HTML_3/")},
    {"SeparatorsStayInTheName", QStringLiteral("../a/b"), {}, QStringLiteral(".._a_b_HTML/")},
    {"EmptyTitle", QString(), {}, QStringLiteral("__HTML/")},
};

class HtmlFolderTest : public ::testing::TestWithParam<FolderCase>
{
protected:
    // New for each case, so folders made by one case cannot push the numbering of another.
    QTemporaryDir temp;
};

// The caller deletes the folder with everything in it: it must be made by
// this run, inside the temporary folder.
TEST_P(HtmlFolderTest, EachRunMakesAFolderOfItsOwn)
{
    const FolderCase& c = GetParam();
    for (const QString& taken : c.taken)
        ASSERT_TRUE(QDir(temp.path()).mkdir(taken));
    COrderInfo order;
    EXPECT_EQ(CreateHtmlFolder(temp.path(), c.projectName, order), 0);
    EXPECT_EQ(order.outputFolder, temp.filePath(c.expected));
    EXPECT_TRUE(QFileInfo(order.outputFolder).isDir());
    // The order keeps the project's name as given; only the folder's name has its separators
    // replaced.
    EXPECT_EQ(order.projectName, c.projectName);
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlFolderTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlFolderPlaceTest, ARelativeTempFolderMeansTheSystemsOne)
{
    COrderInfo order;
    ASSERT_EQ(CreateHtmlFolder(QStringLiteral("relativ"), QStringLiteral("Koupelna"), order), 0);
    // Only the beginning is compared, because a folder of that name may already exist there and
    // the new one would then carry a number.
    EXPECT_TRUE(order.outputFolder.startsWith(QDir::tempPath() + QLatin1Char('/')));
    // This folder lies in the system's shared temporary place, where no fixture removes it, so the
    // test does it itself.
    EXPECT_EQ(DeleteFolderTree(order.outputFolder), 0);
}

TEST(HtmlFolderPlaceTest, AFolderThatCannotBeMadeLeavesNoOutputFolder)
{
    QTemporaryDir temp;
    COrderInfo order;
    // The parent "chybi" does not exist and is not created along the way, so making the folder
    // fails.
    EXPECT_EQ(CreateHtmlFolder(temp.filePath(QStringLiteral("chybi/hloubeji")), QStringLiteral("Koupelna"), order), -1);
    // Left empty so that a caller who deletes the output folder afterwards has no path to delete.
    EXPECT_TRUE(order.outputFolder.isEmpty());
}

TEST_F(HtmlCalculationTest, AStylesheetThatCannotBeReadEndsTheBuildWithAMessage)
{
    // Not well-formed XML, as the tag is never closed, so reading it fails before the page can be
    // transformed.
    input.stylesheet = QByteArrayLiteral("<not a stylesheet");
    EXPECT_EQ(PrepareHtml(input, order, counts, ui), -1);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(log.last().startsWith("PrepareHtml - _com_error: "));
    // A failed build must leave no page behind that could be taken for a finished offer.
    EXPECT_FALSE(QFile::exists(QDir(order.outputFolder).filePath("calculation.html")));
}

TEST_F(HtmlCalculationTest, SavingCopiesThePicturesAndTheOfferNamedAfterTheProject)
{
    order.showTilePictures = true;
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    // The target folder is given here with a slash at its end and further down without one; both
    // forms have to lead to the same file names.
    const QString withSlash = temp.filePath(QStringLiteral("kopie")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(withSlash));
    QFile old(withSlash + QStringLiteral("Koupelna.html"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // An earlier offer of the same name is in the way and has to be replaced without an error.
    old.write("old offer");
    old.close();
    QString errors;
    EXPECT_EQ(SaveHtmlCalculation(order, withSlash, errors, ui), 0) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(withSlash + QStringLiteral("default_tile.jpg")));
    QFile copied(withSlash + QStringLiteral("Koupelna.html"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copied.readAll().contains("Sumace dlažby a obkladů"));

    const QString withoutSlash = temp.filePath(QStringLiteral("kopie2"));
    ASSERT_TRUE(QDir().mkpath(withoutSlash));
    // Names a file that does not exist in the output folder. The save counts it as one failure and
    // reports it, yet still writes the offer itself.
    order.writtenFiles << QStringLiteral("chybi.jpg");
    EXPECT_EQ(SaveHtmlCalculation(order, withoutSlash, errors, ui), 1);
    EXPECT_TRUE(QFile::exists(withoutSlash + QStringLiteral("/Koupelna.html")));
    EXPECT_TRUE(errors.endsWith('\n'));
}

// The offer's file name comes from the project's name, which the host or a
// received file gives: whatever it holds, the offer is one file of the
// chosen folder, or is refused with a message and nothing written.
struct OfferNameCase
{
    const char* name;
    // Taken as it is, including separators, line ends and dots.
    QString projectName;
    // Compared with the complete list of files in the chosen folder, so it has to be the whole
    // file name with its extension.
    const char* savedAs; // nullptr: refused
};

void PrintTo(const OfferNameCase& c, std::ostream* os) { *os << c.name; }

const OfferNameCase kOfferNameCases[] = {
    {"BackslashesUpTwoFolders", QStringLiteral("..\\..\\unik"), ".._.._unik.html"},
    {"SlashesUpTwoFolders", QStringLiteral("../../unik"), ".._.._unik.html"},
    {"BackslashAsAFolder", QStringLiteral("byt\\plan"), "byt_plan.html"},
    {"LineFeed", QStringLiteral("byt\nplan"), "byt_plan.html"},
    {"TooLongForTheFileSystem", QString(260, QLatin1Char('a')), nullptr},
    // Nothing of the name would show: a hidden ".html" or "..html".
    {"Empty", QString(), nullptr},
    {"Dot", QStringLiteral("."), nullptr},
    {"TwoDots", QStringLiteral(".."), nullptr},
    {"OnlyDots", QStringLiteral("..."), nullptr},
};

class OfferName : public HtmlCalculationTest, public ::testing::WithParamInterface<OfferNameCase>
{
};

TEST_P(OfferName, StaysOneFileOfTheChosenFolder)
{
    ASSERT_EQ(PrepareHtml(input, order, counts, ui), 0);
    const QString home = temp.filePath(QStringLiteral("home"));
    // Two levels below home, so a name that climbs two folders would land in home, where the
    // checks at the end look.
    const QString chosen = home + QStringLiteral("/projekty/nabidky");
    ASSERT_TRUE(QDir().mkpath(chosen));
    // Changed only after the page was built, so the output folder keeps its plain name and just
    // the naming of the saved file is tested.
    order.projectName = GetParam().projectName;
    QString errors;
    const int32_t result = SaveHtmlCalculation(order, chosen, errors, ui);
    if (GetParam().savedAs) {
        EXPECT_EQ(result, 0) << errors.toStdString();
        // Hidden files are listed too, because a name such as ".._.._unik.html" begins with a dot.
        // It also shows that the save leaves no helper file beside the offer.
        EXPECT_EQ(QDir(chosen).entryList(QDir::Files | QDir::Hidden), QStringList {QString::fromUtf8(GetParam().savedAs)});
    } else {
        EXPECT_EQ(result, 1);
        // The message quotes the project's name unchanged, so the user can see which name was
        // refused.
        EXPECT_EQ(errors.toStdString(), QStringLiteral("Nabídku nelze uložit: z názvu projektu „%1“ nelze vytvořit "
                                                       "název souboru (je prázdný nebo delší než 255 bajtů).\n")
                                            .arg(GetParam().projectName)
                                            .toStdString());
        EXPECT_TRUE(QDir(chosen).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // Lists files only, so the folder "projekty" does not count; a file here would have escaped by
    // two levels, and one in the next check by one.
    EXPECT_TRUE(QDir(home).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(home + QStringLiteral("/projekty")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OfferName, ::testing::ValuesIn(kOfferNameCases),
                         [](const testing::TestParamInfo<OfferNameCase>& info) { return info.param.name; });

} // namespace
