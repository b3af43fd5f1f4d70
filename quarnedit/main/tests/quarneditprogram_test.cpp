// The catalogue editor started as a program: on a virtual X display for the
// window, with the test-only answer file in place of the message boxes.
#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"
#include "EditorHandOver.h"
#include "FolderCopy.h"
#include "ProgramRoad.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <string>
#include <cmath>
#include <vector>

namespace {

constexpr int kTimeoutMs = 180000;

// The editor's title with the sample catalogue open, and with none.
const QString kCatalogue = QStringLiteral("^QuarnSample");
const QString kNoCatalogue = QStringLiteral("^žádná databáze");

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class QuarnEditProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Runs the program to its end; its exit code, -1 when it crashed.
    int Run(const QString& program, const QStringList& wrapper)
    {
        const QString script = folder.filePath(QStringLiteral("answers"));
        QFile(script).open(QIODevice::WriteOnly);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUARN_TEST_UI_SCRIPT"), script);
        environment.insert(QStringLiteral("QUARN_TEST_SCREENSHOT"), Screenshot());
        // The X client libraries keep memory until the end; a sanitised
        // build must not fail on them.
        environment.insert(QStringLiteral("LSAN_OPTIONS"), VirtualDisplay::LeakCheckOptions());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        if (wrapper.isEmpty())
            process.start(program, QStringList());
        else
            process.start(wrapper.first(), wrapper.mid(1) + QStringList{program});
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString Screenshot() const { return folder.filePath(QStringLiteral("window.png")); }

    QTemporaryDir folder;
};

TEST_F(QuarnEditProgramTest, AHandedOverDatabaseOpensInTheWindow)
{
    const QString sample = folder.filePath(QStringLiteral("QuarnSample.mdb"));
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), sample, error)) << error.toStdString();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    ASSERT_TRUE(WriteEditorHandOver(runtime, {sample, folder.filePath(QStringLiteral("textures"))}));

    const int code = Run(QString::fromUtf8(QUARNEDIT_PROGRAM),
                         {QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                          QStringLiteral("-screen 0 1280x1024x24"), QStringLiteral("env"),
                          QStringLiteral("QT_QPA_PLATFORM=xcb")});
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFile::exists(EditorHandOverPath(runtime)));
    EXPECT_TRUE(Read(Screenshot() + QStringLiteral(".title")).startsWith(QStringLiteral("QuarnSample - ")));
    const QImage window(Screenshot());
    ASSERT_FALSE(window.isNull());
    EXPECT_GT(window.width(), 600);
    EXPECT_GT(window.height(), 400);
    // No message box was needed.
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("answers.shown"))), QString());
}

TEST_F(QuarnEditProgramTest, WithoutItsBundleTheThreeLanguageMessageAndNoWindow)
{
    const QString lonely = folder.filePath(QStringLiteral("quarnedit"));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUARNEDIT_PROGRAM), lonely));
    QFile(lonely).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(Run(lonely, {}), 1);
    const QString shown = Read(folder.filePath(QStringLiteral("answers.shown")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\\nCZ> Nepodařilo se načíst zdrojový modul QuarnEditRes.rcc!"
                                              "\\nEN> Cannot load QuarnEditRes.rcc resource module!"
                                              "\\nDE> Es is nicht möglich Quellenmodul QuarnEditRes.rcc einlesen!")))
        << shown.toStdString();
    EXPECT_FALSE(QFile::exists(Screenshot()));
}

// The line the answer file recorded for a message with that text, waiting
// until there is one or the program ended.
QString WaitForShownLine(const QString& shownFile, const QString& text, const QProcess& program)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QFile file(shownFile);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
                if (line.contains(text))
                    return line;
        }
        if (program.state() == QProcess::NotRunning || timer.hasExpired(VirtualDisplay::kTimeoutMs))
            return {};
        QThread::msleep(100);
    }
}

// A copy of the sample catalogue and its pictures handed over to the editor,
// which runs on a virtual display and is used with keys and clicks.
class QuarnEditOnDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
        sample = folder.filePath(QStringLiteral("QuarnSample.mdb"));
        textures = folder.filePath(QStringLiteral("textures"));
        QString error;
        ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_DIR) + QStringLiteral("/QuarnSample.mdb"), sample, error));
        ASSERT_TRUE(CopyFolderTree(QString::fromUtf8(QUARN_SAMPLE_DIR) + QStringLiteral("/textures"), textures));
    }

    // Starts the editor in the environment.
    static void Launch(QProcess& program, const QProcessEnvironment& environment)
    {
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QString::fromUtf8(QUARNEDIT_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted());
    }
    // The answer file of that name with the answers in it.
    QString Answers(const QString& name, const QByteArray& answers)
    {
        const QString answerFile = folder.filePath(name);
        QFile file(answerFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(answers);
        return answerFile;
    }
    // Starts the editor with the answers given; it runs until its window is
    // closed, and answers the requests named after the run for screenshots
    // and its state.
    void StartUntilClosed(QProcess& program, const QString& name, const QByteArray& answers)
    {
        ASSERT_TRUE(WriteEditorHandOver(qEnvironmentVariable("XDG_RUNTIME_DIR"), {sample, textures}));
        Launch(program, display.ProgramEnvironmentOnRequest(Answers(name, answers), Requests(name)));
    }
    QString Requests(const QString& name) const { return folder.filePath(name + u's'); }
    // The road of the run of that name.
    ProgramRoad Road(QProcess& program, const QString& name) const
    {
        return ProgramRoad(display, program, Requests(name), folder.path());
    }
    // The main window, with the keyboard focus; empty when it did not come.
    QString MainWindow() const
    {
        const QString window = display.WaitForWindow(kCatalogue);
        if (!window.isEmpty())
            display.Focus(window);
        return window;
    }
    // "&Soubor", then "&Export XML...": the catalogue into the file; once
    // the editor has told that the export is done, "&Soubor", "&Konec".
    void ExportThroughTheMenu(const QString& file)
    {
        QProcess program;
        StartUntilClosed(program, QStringLiteral("export"), "Path " + file.toUtf8() + "\n");
        ASSERT_FALSE(MainWindow().isEmpty());
        ProgramRoad road = Road(program, QStringLiteral("export"));
        ASSERT_TRUE(road.Go(MenuCommand(kCatalogue, {"alt+s", "e"}, {"Soubor"})));
        ASSERT_TRUE(road.WaitFor(awaited::Written(file)));
        ASSERT_FALSE(WaitForShownLine(folder.filePath(QStringLiteral("export.shown")), QStringLiteral("639\t"), program)
                         .isEmpty());
        ASSERT_TRUE(road.Go(MenuCommand(kCatalogue, {"alt+s", "k"}, {"Soubor"})));
        ASSERT_TRUE(road.Ended());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    }
    // A screenshot of the editor's window into the PNG file of that name,
    // its image (null when it did not come).
    QImage Shot(const QProcess& program, const QString& run, const QString& name) const
    {
        const QString png = folder.filePath(name + QStringLiteral(".png"));
        return VirtualDisplay::RequestScreenshot(Requests(run), png, program) ? QImage(png) : QImage();
    }
    // Ends a program started to run until closed, once what it did has been
    // read: its catalogue is written in transactions, so an end from outside
    // changes nothing the test compares.
    static void End(QProcess& program)
    {
        program.kill();
        program.waitForFinished(VirtualDisplay::kTimeoutMs);
    }

    QTemporaryDir folder;
    VirtualDisplay display;
    QString sample;
    QString textures;
};

// The blank areas of the window at least `size` pixels wide and high: runs
// of the colour of a field's background that stand on the same columns row
// after row.
std::vector<QRect> BlankAreas(const QImage& image, int size)
{
    const QRgb blank = qRgb(255, 255, 255);
    std::vector<QRect> areas;
    std::vector<QRect> open;
    for (int y = 0; y < image.height(); ++y) {
        std::vector<QRect> row;
        for (int x = 0; x < image.width();) {
            int end = x;
            while (end < image.width() && image.pixel(end, y) == blank)
                ++end;
            if (end - x >= size)
                row.emplace_back(QPoint(x, y), QPoint(end - 1, y));
            x = end + 1;
        }
        std::vector<QRect> next;
        for (const QRect& run : row) {
            QRect grown = run;
            for (const QRect& area : open) {
                if (area.left() == run.left() && area.right() == run.right())
                    grown = area.united(run);
            }
            next.push_back(grown);
        }
        for (const QRect& area : open) {
            const bool continues = std::any_of(next.begin(), next.end(), [&](const QRect& r) { return r.topLeft() == area.topLeft(); });
            if (!continues && area.height() >= size)
                areas.push_back(area);
        }
        open = next;
    }
    return areas;
}

TEST_F(QuarnEditOnDisplayTest, DownInTheTileListFillsTheFormAndDrawsBothPreviews)
{
    // Untouched, the form is empty: its two previews are blank squares
    // right of the list.
    QProcess program;
    StartUntilClosed(program, QStringLiteral("down"), {});
    const QString window = MainWindow();
    ASSERT_FALSE(window.isEmpty());
    ProgramRoad road = Road(program, QStringLiteral("down"));
    ASSERT_TRUE(road.WaitFor(awaited::Idle(kCatalogue)));
    const QImage before = Shot(program, QStringLiteral("down"), QStringLiteral("untouched"));
    ASSERT_FALSE(before.isNull());
    std::vector<QRect> previews = BlankAreas(before, 150);
    ASSERT_GE(previews.size(), 2u);
    std::sort(previews.begin(), previews.end(), [](const QRect& a, const QRect& b) { return a.left() > b.left(); });
    previews.resize(2);

    // The list has no focus at start: a click into it, below its rows,
    // gives it the focus without choosing a row; Down chooses the row after
    // its current one.
    const QString list = QStringLiteral("ctl_1000");
    ASSERT_TRUE(road.Go({{awaited::Idle(kCatalogue), input::Click(window, QPoint(100, before.height() - 60))},
                         {awaited::Focus(list)}}));
    const QString current = road.State().focusText;
    const Awaited moved{QStringLiteral("another row current"),
                        [&](const ProgramState& state) { return state.focusText != current; }};
    ASSERT_TRUE(road.Go({{awaited::Focus(list), input::Keys({"Down"})}, {awaited::Focus(list) && moved}}));
    const QImage after = Shot(program, QStringLiteral("down"), QStringLiteral("after"));
    End(program);
    ASSERT_EQ(after.size(), before.size());
    for (const QRect& preview : previews)
        EXPECT_GT(DrawnShare(after, preview), 0.1) << preview.x() << "," << preview.y();
    EXPECT_EQ(DrawnShare(before, previews[0]), 0.0);
}

// A tile the preview test shows: its title, size and cut corners.
struct PreviewTile {
    const char* title;
    float width;
    float height;
    float cut; // the legs of a 45-degree cut at all four corners; 0 none
};

const PreviewTile kPreviewTiles[] = {{"1 čtverec", 300, 300, 0},
                                     {"2 obdélník", 300, 250, 0},
                                     {"3 pás", 600, 100, 0},
                                     {"4 osmiúhelník", 300, 300, 60}};

// A catalogue of the preview tiles, one flat picture for all, beside its
// texture folder.
bool MakePreviewCatalogue(const QString& path, const QString& textures)
{
    QString error;
    if (!CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), path, error))
        return false;
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(QColor(190, 70, 40));
    if (!QDir().mkpath(textures + QStringLiteral("/B")) || !picture.save(textures + QStringLiteral("/B/plocha.png")))
        return false;
    CatalogDatabase file;
    if (file.Open(path, QString()) != CatalogDatabase::OpenResult::Opened)
        return false;
    QSqlDatabase connection = file.Connection();
    connection.transaction();
    const auto insert = [&](const char* table, const CatalogRecord& record) {
        return file.InsertRow(QString::fromLatin1(table), record).value_or(-1);
    };
    insert("tl_Database", {{"Version", "1"}, {"Languages", 1}});
    insert("tl_Language", {{"Language", "CZ"}, {"Code", 1}});
    const int32_t type = insert("tl_Type", {{"Type1", "Obklad"}});
    const int32_t material = insert("tl_Material", {{"Material1", "Keramika"}});
    const int32_t structure = insert("tl_Structure", {{"Structure1", "Hladká"}});
    const int32_t gloss = insert("tl_Gloss", {{"Gloss1", "Lesklá"}});
    insert("tl_Lighting", {{"StructureID", structure}, {"GlossID", gloss}});
    const int32_t brand = insert("tl_Brand", {{"ShortName", "Značka"}, {"FullName", "Značka a.s."}});
    const int32_t family = insert("tl_Family", {{"BrandID", brand}, {"Family1", "Program"}});
    const int32_t serie = insert("tl_Serie", {{"FamilyID", family}, {"Serie1", "Série"}});
    for (const PreviewTile& tile : kPreviewTiles) {
        TileGeometry geometry;
        geometry.folderPart = QStringLiteral("B\\");
        geometry.fileName = QStringLiteral("plocha.png");
        geometry.fileNameOrigin = 1;
        geometry.width = tile.width;
        geometry.height = tile.height;
        geometry.shape = tile.cut > 0 ? 1 : 0;
        geometry.xy = tile.cut;
        XyToChamfer(geometry);
        geometry.cornerUL = geometry.cornerUR = geometry.cornerBL = geometry.cornerBR = tile.cut > 0 ? 1 : 0;
        BuildTileOutline(geometry);
        if (insert("tl_Tile", {{"SerieID", serie},
                               {"TypeID", type},
                               {"MaterialID", material},
                               {"StructureID", structure},
                               {"GlossID", gloss},
                               {"Title1", QString::fromUtf8(tile.title)},
                               {"Geometry", SerializeTileGeometry(geometry)}})
            < 0)
            return false;
    }
    return connection.commit();
}

// The smallest rectangle around every pixel of the area that is not its
// background (its first pixel).
QRect DrawnBounds(const QImage& image, const QRect& area)
{
    const QRgb background = image.pixel(area.topLeft());
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// How many pixels of the row (or column) inside the bounds are drawn:
// the length of an outline's straight edge there.
int DrawnRun(const QImage& image, const QRect& bounds, const QRgb background, bool row, int at)
{
    int drawn = 0;
    const int length = row ? bounds.width() : bounds.height();
    for (int i = 0; i < length; ++i) {
        const QPoint point = row ? QPoint(bounds.left() + i, at) : QPoint(at, bounds.top() + i);
        if (image.pixel(point) != background)
            ++drawn;
    }
    return drawn;
}

// The tile preview of the running editor, its real canvas (wider than
// tall): every tile keeps its proportions and lies whole inside it.
// Measured from the window's pixels: the outline's extent less its one-pixel
// pen, and for the octagon its straight edges at the top and the left.
TEST_F(QuarnEditOnDisplayTest, TheTilePreviewKeepsEveryTilesProportionsWholeInside)
{
    sample = folder.filePath(QStringLiteral("Nahled.mdb"));
    textures = folder.filePath(QStringLiteral("nahled-textures"));
    ASSERT_TRUE(MakePreviewCatalogue(sample, textures));
    QProcess program;
    StartUntilClosed(program, QStringLiteral("preview"), {});
    const QString title = QStringLiteral("^Nahled");
    const QString window = display.WaitForWindow(title);
    ASSERT_FALSE(window.isEmpty());
    display.Focus(window);
    ProgramRoad road = Road(program, QStringLiteral("preview"));
    ASSERT_TRUE(road.WaitFor(awaited::Idle(title)));
    const QImage untouched = Shot(program, QStringLiteral("preview"), QStringLiteral("untouched"));
    ASSERT_FALSE(untouched.isNull());
    // The two blank canvases, the tile preview left of the laying preview.
    std::vector<QRect> previews = BlankAreas(untouched, 150);
    ASSERT_GE(previews.size(), 2u);
    std::sort(previews.begin(), previews.end(), [](const QRect& a, const QRect& b) { return a.left() > b.left(); });
    const QRect canvas = previews[1];
    EXPECT_GT(canvas.width(), canvas.height());

    const QString list = QStringLiteral("ctl_1000");
    ASSERT_TRUE(road.Go({{awaited::Idle(title), input::Click(window, QPoint(100, untouched.height() - 60))},
                         {awaited::Focus(list)}}));
    // Down row by row (the newest tile first): each preview tile once.
    QStringList shown;
    for (size_t row = 0; row < std::size(kPreviewTiles); ++row) {
        const Awaited next{QStringLiteral("the next preview tile current"), [&shown](const ProgramState& state) {
                               return !shown.contains(state.focusText)
                                      && std::any_of(std::begin(kPreviewTiles), std::end(kPreviewTiles),
                                                     [&state](const PreviewTile& tile) {
                                                         return state.focusText == QString::fromUtf8(tile.title);
                                                     });
                           }};
        ASSERT_TRUE(road.Go({{awaited::Focus(list), input::Keys({"Down"})}, {awaited::Focus(list) && next}}));
        const QString name = road.Last().focusText;
        shown << name;
        const PreviewTile& tile = *std::find_if(std::begin(kPreviewTiles), std::end(kPreviewTiles),
                                                [&name](const PreviewTile& t) { return name == QString::fromUtf8(t.title); });
        SCOPED_TRACE(tile.title);
        const QImage shot = Shot(program, QStringLiteral("preview"), name.section(u' ', 0, 0));
        ASSERT_EQ(shot.size(), untouched.size());
        const QRect drawn = DrawnBounds(shot, canvas);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_TRUE(canvas.adjusted(1, 1, -1, -1).contains(drawn))
            << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
        const double shown = double(drawn.width() - 1) / double(drawn.height() - 1);
        EXPECT_NEAR(shown / (tile.width / tile.height), 1.0, 0.02) << drawn.width() << "x" << drawn.height();
        if (tile.cut > 0) {
            const QRgb background = shot.pixel(canvas.topLeft());
            const int top = DrawnRun(shot, drawn, background, true, drawn.top());
            const int left = DrawnRun(shot, drawn, background, false, drawn.left());
            const double expected = (tile.width - 2 * tile.cut) / (tile.height - 2 * tile.cut);
            EXPECT_NEAR(double(top - 1) / double(left - 1) / expected, 1.0, 0.02) << top << " " << left;
        }
    }
    End(program);
}

TEST_F(QuarnEditOnDisplayTest, TheMenuExportsTheCatalogueToTheFileNamed)
{
    const QString file = folder.filePath(QStringLiteral("export.xml"));
    ExportThroughTheMenu(file);
    QFile shown(folder.filePath(QStringLiteral("export.shown")));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(shown.readAll()), QStringLiteral("639\tExport databáze úspěšně dokončen.\n"));

    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                                 "tiles = ET.parse(sys.argv[1]).getroot().find('TileList').findall('Tile')\n"
                                 "print(len(tiles), sorted(set(len(t.find('Geometry').attrib) for t in tiles)))"),
                  file});
    ASSERT_TRUE(reader.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(reader.readAllStandardOutput().trimmed(), QByteArray("20 [14]"));
}


// What python3 prints for the script run with the arguments.
QByteArray Python(const char* script, const QStringList& arguments)
{
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + arguments);
    python.waitForFinished(VirtualDisplay::kTimeoutMs);
    return python.readAllStandardOutput();
}

// The catalogue as SQLite's own dump writes it.
QByteArray Dump(const QString& database)
{
    return Python("import sqlite3, sys\n"
                  "for line in sqlite3.connect(sys.argv[1]).iterdump(): print(line)\n",
                  {database});
}

// Every file below the folder, with its size.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo file = it.nextFileInfo();
        files << file.filePath() + u' ' + QString::number(file.size());
    }
    files.sort();
    return files;
}

TEST_F(QuarnEditOnDisplayTest, StornoInTheImportsProgressWindowLeavesTheCatalogueAndThePicturesAsTheyWere)
{
    // The sample's tiles a thousand times over: an import that lasts.
    const QString exported = folder.filePath(QStringLiteral("export.xml"));
    ExportThroughTheMenu(exported);
    const QString large = folder.filePath(QStringLiteral("large.xml"));
    Python("import copy, sys, xml.etree.ElementTree as ET\n"
           "tree = ET.parse(sys.argv[1])\n"
           "tiles = tree.getroot().find('TileList')\n"
           "originals = list(tiles)\n"
           "for n in range(1000):\n"
           "    for tile in originals:\n"
           "        twin = copy.deepcopy(tile)\n"
           "        twin.set('sn', '%s-%d' % (tile.get('sn'), n))\n"
           "        tiles.append(twin)\n"
           "tree.write(sys.argv[2], encoding='UTF-8', xml_declaration=True)\n",
           {exported, large});
    ASSERT_GT(QFileInfo(large).size(), QFileInfo(exported).size() * 500);

    // "&Soubor", "&Import XML...": the file, no copy, "Yes" to emptying.
    QProcess program;
    StartUntilClosed(program, QStringLiteral("import"), "Path " + large.toUtf8() + "\nYes\n");
    const QString window = MainWindow();
    ASSERT_FALSE(window.isEmpty());
    const QByteArray catalogue = Dump(sample);
    ASSERT_TRUE(catalogue.contains("INSERT INTO \"tl_Tile\""));
    const QStringList pictures = FilesBelow(textures);
    ProgramRoad road = Road(program, QStringLiteral("import"));
    ASSERT_TRUE(road.Go(MenuCommand(kCatalogue, {"alt+s", "i"}, {"Soubor"})));
    const QString progress = QStringLiteral("^Průběh operace$");
    ASSERT_TRUE(road.Go({{awaited::Window(progress), input::Keys({"Escape"})}}));

    const QString told = WaitForShownLine(folder.filePath(QStringLiteral("import.shown")),
                                          QStringLiteral("Import byl přerušen"), program);
    EXPECT_EQ(told, QStringLiteral("0\tImport byl přerušen, databáze zůstala beze změny."));
    End(program);
    EXPECT_EQ(Dump(sample), catalogue);
    EXPECT_EQ(FilesBelow(textures), pictures);
}

TEST_F(QuarnEditOnDisplayTest, ACutShortDatabaseIsToldByNameBeforeAnyOtherDialog)
{
    const QString cut = folder.filePath(QStringLiteral("Zkracena.mdb"));
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(sample, cut, error)) << error.toStdString();
    ASSERT_TRUE(QFile::resize(cut, QFileInfo(cut).size() / 2));

    // "Zavřít" the sample, "Otevřít" the cut file; the parameters dialog,
    // were it shown, would be cancelled unseen, so the recorded messages
    // tell the order.
    QProcess program;
    StartUntilClosed(program, QStringLiteral("open"), "Path " + cut.toUtf8() + "\n");
    const QString window = MainWindow();
    ASSERT_FALSE(window.isEmpty());
    ProgramRoad road = Road(program, QStringLiteral("open"));
    ASSERT_TRUE(road.Go(MenuCommand(kCatalogue, {"alt+s", "z"}, {"Soubor"})));
    ASSERT_TRUE(road.Go(TakingInput(kNoCatalogue, input::Keys({"ctrl+o"}))));
    const QString told = WaitForShownLine(folder.filePath(QStringLiteral("open.shown")), cut, program);
    End(program);
    EXPECT_TRUE(told.contains(QStringLiteral("Databáze „%1“ je poškozená").arg(cut))) << told.toStdString();
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("open.shown"))).count(u'\n'), 1);
}

struct HostileFileCase {
    const char* name;
    // The SQL that makes a copy of the sample hostile.
    const char* sql;
    // A part of the Czech refusal.
    const char* says;
};

class HostileFileInTheEditor : public QuarnEditOnDisplayTest,
                               public ::testing::WithParamInterface<HostileFileCase> {};

// "Zavřít" the sample, "Otevřít" a catalogue from outside that would read for
// ever or carries its maker's trigger: the editor refuses it in Czech and
// goes on taking input (the "Soubor" menu opens and closes), the file as it
// was.
TEST_P(HostileFileInTheEditor, IsRefusedInCzechAndTheEditorTakesInput)
{
    const QString hostile = folder.filePath(QStringLiteral("Cizi.mdb"));
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(sample, hostile, error)) << error.toStdString();
    Python("import sqlite3, sys\n"
           "c = sqlite3.connect(sys.argv[1])\n"
           "c.executescript(sys.argv[2])\n"
           "c.close()\n",
           {hostile, QString::fromUtf8(GetParam().sql)});
    const QByteArray before = Dump(hostile);
    ASSERT_FALSE(before.isEmpty());

    QProcess program;
    StartUntilClosed(program, QStringLiteral("open"), "Path " + hostile.toUtf8() + "\n");
    ASSERT_FALSE(MainWindow().isEmpty());
    ProgramRoad road = Road(program, QStringLiteral("open"));
    ASSERT_TRUE(road.Go(MenuCommand(kCatalogue, {"alt+s", "z"}, {"Soubor"})));
    ASSERT_TRUE(road.Go(TakingInput(kNoCatalogue, input::Keys({"ctrl+o"}))));
    const QString told = WaitForShownLine(folder.filePath(QStringLiteral("open.shown")), hostile, program);
    EXPECT_TRUE(told.contains(QStringLiteral("Databáze „%1“ obsahuje, co databáze dlaždic nemá: %2")
                                  .arg(hostile, QString::fromUtf8(GetParam().says))))
        << told.toStdString();
    EXPECT_TRUE(road.Go({{awaited::Idle(kNoCatalogue), input::Keys({"alt+s"})},
                         {awaited::Popup(QStringLiteral("Soubor")), input::Keys({"Escape"})},
                         {awaited::Idle(kNoCatalogue)}}));
    End(program);
    EXPECT_EQ(Dump(hostile), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileInTheEditor,
    ::testing::Values(
        HostileFileCase{"AnEndlessViewInPlaceOfTheTiles",
                        "ALTER TABLE tl_Tile RENAME TO tiles; CREATE VIEW tl_Tile AS WITH RECURSIVE r(n) AS "
                        "(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT tiles.* FROM r, tiles;",
                        "pohled tl_Tile"},
        HostileFileCase{"ATriggerDeletingEveryTile",
                        "CREATE TRIGGER wipe AFTER UPDATE ON tl_Tile BEGIN DELETE FROM tl_Tile; END;",
                        "spoušť wipe"}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt's own dialogs speak Czech, as in the main program: the new
// database's save dialog takes its "&Uložit" button's key ("&Save" has
// another). Real dialogs, nothing handed over: first the settings, then
// "&Soubor", "&Nový".
TEST_F(QuarnEditOnDisplayTest, QtsOwnDialogsAnswerToTheirCzechButtons)
{
    QProcessEnvironment environment = display.ProgramEnvironmentOnRequest(QString(), Requests(QStringLiteral("real")));
    environment.remove(QStringLiteral("QUARN_TEST_UI_SCRIPT"));
    QProcess program;
    Launch(program, environment);
    const QString settings = QStringLiteral("^Nastavení programu$");
    ASSERT_FALSE(display.WaitForWindow(settings).isEmpty());
    display.Focus(display.WaitForWindow(settings));
    // The main window stands behind the settings all along: the keys go to
    // it once the settings are gone.
    ProgramRoad road = Road(program, QStringLiteral("real"));
    ASSERT_TRUE(road.Go({{awaited::Window(settings), input::Keys({"Escape"})}}));
    ASSERT_TRUE(road.Go(MenuCommand(kNoCatalogue, {"alt+s", "n"}, {"Soubor"})));
    const QString created = folder.filePath(QStringLiteral("nova.mdb"));
    ASSERT_TRUE(road.ChooseFile(QStringLiteral("^Nová Quarn databáze"), created, QStringLiteral("alt+u")));

    EXPECT_TRUE(road.WaitFor(awaited::Written(created)));
    End(program);
}

} // namespace
