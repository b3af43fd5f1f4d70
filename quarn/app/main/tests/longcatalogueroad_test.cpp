// A large catalogue named in the settings' list, whose check at the start
// runs long, on a display of its own with the real windows: the program
// shows the reading window, the user stops the read with its Storno, the
// program says so in a box of its own and goes on; the start choice comes
// only after, and the main window takes keys.
#include "RealDialogsRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

// Many tiles in a copy of the sample catalogue, with Python's own SQLite:
// the check reads every page, which takes seconds.
const char kMakeLarge[] =
    "import sqlite3, sys\n"
    "c = sqlite3.connect(sys.argv[1])\n"
    "c.execute(\"INSERT INTO tl_Tile (Title1, SerieID, TypeID, MaterialID, StructureID, GlossID, Geometry) \"\n"
    "          \"WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT 600000) \"\n"
    "          \"SELECT 'Dlažba ' || n, SerieID, TypeID, MaterialID, StructureID, GlossID, Geometry \"\n"
    "          \"FROM r, (SELECT * FROM tl_Tile ORDER BY ID LIMIT 1)\")\n"
    "c.commit()\n"
    "c.close()\n";

const QString kReadingWindow = QStringLiteral("^Průběh operace$");
const QString kStartChoice = QStringLiteral("^Vyberte jednu z možností$");

QByteArray Sha256(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

class LongCatalogueRoadTest : public RealDialogsTest {
protected:
    void SetUp() override
    {
        RealDialogsTest::SetUp();
        const QDir databases(folder.filePath(QStringLiteral("databases")));
        ASSERT_TRUE(QDir().mkpath(databases.path()));
        large = databases.filePath(QStringLiteral("Velka.mdb"));
        ASSERT_TRUE(QFile::copy(QDir(QString::fromUtf8(QUARN_SAMPLE_DIR)).filePath(QStringLiteral("QuarnSample.mdb")),
                                large));
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kMakeLarge), large});
        ASSERT_TRUE(python.waitForFinished(VirtualDisplay::kTimeoutMs));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        const QByteArray ini = "[Default paths]\nDatabaseDir=" + databases.path().toUtf8() + "\nTextureDir="
                               + QByteArray(QUARN_SAMPLE_DIR) + "\n\n[Databases]\nCount=1\nDb1=Velka\nTex1=textures\n";
        settings = QDir(UserDataFolder(folder.path())).filePath(QStringLiteral("vyomira/QUARN/quarn.ini"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size());
    }

    // Whether a visible window of the title is on the display now.
    bool Showing(const QString& titlePattern) const
    {
        return !display.XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                 titlePattern})
                    .isEmpty();
    }

    // The stop's box answered, a new project's main window takes keys (Ctrl+O
    // brings the file dialog), and the stop was no verdict on the file: it
    // is unchanged (its digest before the start given) and not refused.
    void ExpectGoesOnAfterTheStop(const QByteArray& before)
    {
        display.Keys({QStringLiteral("Return")});
        ASSERT_FALSE(NewProject().isEmpty());
        ASSERT_TRUE(road.Go(TakingInput(window_title::kUntitledProject, input::Keys({"ctrl+o"}))));
        ASSERT_TRUE(road.WaitFor(awaited::Window(QStringLiteral("^QUARN$"))
                                 || awaited::Window(window_title::kOpenProjectDialog)));
        program.kill();
        program.waitForFinished(VirtualDisplay::kTimeoutMs);
        EXPECT_EQ(Sha256(large), before);
        QFile ini(settings);
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_FALSE(ini.readAll().contains("Refused")) << "the stopped catalogue was marked refused";
    }

    QString large;
    QString settings;
};

TEST_F(LongCatalogueRoadTest, StornoStopsTheStartsCheckAndTheProgramGoesOn)
{
    const QByteArray before = Sha256(large);
    Start();
    const QString reading = display.WaitForWindow(kReadingWindow);
    ASSERT_FALSE(reading.isEmpty()) << "no window while the large catalogue was checked";
    EXPECT_FALSE(Showing(kStartChoice)) << "the start choice ran in the middle of the check";
    display.Focus(reading);
    display.Keys({QStringLiteral("Escape")});
    // The stop told in the program's box (closed with Return), and only
    // then the start choice. With no window manager the box is given the
    // focus the read window took with it; the main window and its test hook
    // are not there yet, so the keys go blind.
    const QString told = FocusedWindow(QStringLiteral("^QUARN$"));
    ASSERT_FALSE(told.isEmpty()) << "the stop was not told";
    EXPECT_FALSE(Showing(kReadingWindow));
    EXPECT_FALSE(Showing(kStartChoice)) << "the start choice came before the stop was told";
    ExpectGoesOnAfterTheStop(before);
}

// The check is let run to its end; the tile list read right after it from
// the same large file shows the window again, and its Storno leaves the
// program with an empty list and usable.
TEST_F(LongCatalogueRoadTest, StornoStopsTheTileListsReadAndTheProgramGoesOn)
{
    const QByteArray before = Sha256(large);
    Start();
    ASSERT_FALSE(display.WaitForWindow(kReadingWindow).isEmpty()) << "no window while the large catalogue was checked";
    ASSERT_TRUE(VirtualDisplay::WaitUntil([this] { return !Showing(kReadingWindow); }, program))
        << "the check did not end";
    const QString reading = display.WaitForWindow(kReadingWindow);
    ASSERT_FALSE(reading.isEmpty()) << "no window while the tile list was read";
    EXPECT_FALSE(Showing(kStartChoice)) << "the start choice ran in the middle of the tile list's read";
    display.Focus(reading);
    display.Keys({QStringLiteral("Escape")});
    const QString told = FocusedWindow(QStringLiteral("^QUARN$"));
    ASSERT_FALSE(told.isEmpty()) << "the stop was not told";
    EXPECT_FALSE(Showing(kReadingWindow));
    ExpectGoesOnAfterTheStop(before);
}

} // namespace
