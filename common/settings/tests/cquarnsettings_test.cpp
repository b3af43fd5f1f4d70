/*
 * Runs CQuarnSettings against a real quarn.ini in a temporary folder that each test gets anew. A
 * test either writes raw ini text and checks the fields a new object reads from it, or changes
 * fields, writes them and checks the file's exact text. Rules for single keys are rows of one
 * table, run by a parameterised test. How often the file is replaced is counted through inotify,
 * which ties these tests to Linux.
 */
#include "CQuarnSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

class CQuarnSettingsTest : public ::testing::Test {
protected:
    QString IniPath() const { return dir_.filePath("quarn.ini"); }
    QString DataFolder() const { return dir_.filePath("data"); }

    // Writes the bytes as given, so a test decides the line ends and whether the last line has
    // one. A failed ASSERT leaves only this helper, not the test that called it.
    void WriteIni(const QByteArray& text) const
    {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A missing file gives an empty string. The file is opened without text translation, so the
    // tests see "\r\n" as it is stored.
    QString ReadIni() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Reads with a new object, so nothing a test set in another one can show up. No common
    // defaults are passed. Reading can also create the autosave folder under the temporary folder.
    CQuarnSettings Read() const
    {
        CQuarnSettings settings(IniPath(), DataFolder());
        settings.ReadSettings();
        return settings;
    }

    QStringList SectionsInFile() const
    {
        QStringList sections;
        // With the multiline option ^ and $ match at each line, so a bracket inside a value is not
        // taken for a header.
        const QRegularExpression header(QStringLiteral("^\\[(.*)\\]$"), QRegularExpression::MultilineOption);
        for (auto it = header.globalMatch(ReadIni()); it.hasNext();)
            sections << it.next().captured(1);
        return sections;
    }

    // How many times the ini file was replaced (a whole file renamed onto
    // it) while the action ran, as the kernel tells the folder's watcher.
    int WritesOfTheIniDuring(const std::function<void()>& action) const
    {
        // Non-blocking, so that the read loop below ends with -1 when the queue is empty instead
        // of waiting for another event.
        const int watcher = inotify_init1(IN_NONBLOCK);
        EXPECT_GE(watcher, 0);
        // The kernel merges an event into an equal one just before it: the
        // renames from the temporary files, each of its own name, keep the
        // renames onto the file apart.
        EXPECT_GE(inotify_add_watch(watcher, QFile::encodeName(dir_.path()).constData(), IN_MOVED_FROM | IN_MOVED_TO),
                  0);
        // The watch is already in place here, so only renames from this point on are counted, not
        // those of the test's preparation.
        action();
        int writes = 0;
        // The buffer is read through inotify_event pointers and so needs that type's alignment.
        alignas(inotify_event) char buffer[4096];
        // One read can return several events, and more may be queued than the buffer holds, so
        // reading goes on until nothing is left.
        for (ssize_t length; (length = read(watcher, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Only the arrival under the final name counts. The IN_MOVED_FROM half of the same
                // rename carries the temporary file's name and would otherwise double the number.
                if ((event->mask & IN_MOVED_TO) && event->len > 0
                    && QString::fromUtf8(event->name) == QStringLiteral("quarn.ini"))
                    ++writes;
                // Events differ in length: len is the size of the name field behind the fixed
                // part, padding included, so both are needed to reach the next event.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        close(watcher);
        return writes;
    }

    QTemporaryDir dir_;
};

// The checks follow a full ReadSettings, so they cover what reading leaves in the fields when no
// key is found, not just their initial values.
TEST_F(CQuarnSettingsTest, NoIniFileGivesTheDefaults)
{
    const CQuarnSettings s = Read();
    EXPECT_FALSE(s.general.mbError);
    EXPECT_TRUE(s.snap.on);
    EXPECT_EQ(s.snap.value, 5);
    EXPECT_EQ(s.snap.target, 3);
    EXPECT_EQ(s.paveGrid.stepX, 100);
    EXPECT_EQ(s.pattern.gridStepX, 50);
    EXPECT_EQ(s.pattern.sizeX, 3000);
    EXPECT_EQ(s.pattern.sizeY, 3000);
    EXPECT_FALSE(s.autoSave.enabled);
    EXPECT_EQ(s.autoSave.minutes, 3);
    EXPECT_EQ(s.gui.theme, 2);
    EXPECT_EQ(s.domal.splitSegment, 1.024f);
    EXPECT_EQ(s.domal.maxNoSplitArea, 20.0f);
    EXPECT_EQ(s.domal.dmSharpEdges, 1);
    EXPECT_FALSE(s.print.noGrid);
    EXPECT_FALSE(s.print.noHlines);
    EXPECT_TRUE(s.print.tabLines);
    EXPECT_TRUE(s.print.pageNums);
    EXPECT_EQ(s.print.headerFont, "Arial");
    EXPECT_TRUE(s.jpgExport.noPaveOutline);
    EXPECT_FALSE(s.jpgExport.noGrid);
    EXPECT_EQ(s.jpgExport.background, 0xFFFFFFu);
    EXPECT_EQ(s.paveSettings.gapColor, 0x9B9B9Bu);
    EXPECT_EQ(s.paveSettings.wallColor, 0xF0F0F0u);
    EXPECT_EQ(s.colors.pickSeg, 0xFA3CDCu);
    EXPECT_TRUE(s.newProject.keepPatterns);
    EXPECT_TRUE(s.outputs.brandsInternet);
    EXPECT_EQ(s.databases.GetCount(), 0);
    EXPECT_FALSE(s.internet.databases.isEmpty());
    EXPECT_EQ(s.dxfDrawing.units, 2);
    EXPECT_EQ(s.dxfDrawing.tileLayerColor, 140);
}

// Regression: without a project folder the autosave folder was "\autosave",
// a folder in the root of the drive.
// A first start with common defaults: they are read while the user's file
// is not there, reading makes no file, and the first write of the settings
// (the theme the start stores) makes the whole file once, defaults included.
TEST_F(CQuarnSettingsTest, AFirstStartReadsTheDefaultsAndWritesTheFileOnceWithThem)
{
    // A folder of its own, so the defaults file can bear the same name as the user's file and the
    // watcher does not see it.
    QTemporaryDir common;
    const QString defaults = common.filePath("quarn.ini");
    const QByteArray text = "[Default paths]\nDatabaseDir=/sample\n\n[Databases]\nCount=1\nDb1=QuarnSample\nTex1=textures\n";
    {
        QFile file(defaults);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    CQuarnSettings s(IniPath(), DataFolder(), defaults);
    s.ReadSettings();
    EXPECT_EQ(s.databases.GetCount(), 1);
    EXPECT_FALSE(QFile::exists(IniPath()));
    // The two writers inside WriteTogether make one replacement. The WriteGui after it finds
    // Theme=2 already stored and adds none.
    EXPECT_EQ(WritesOfTheIniDuring([&] {
                  s.WriteTogether([&] {
                      // 2 is the default theme too, but the defaults file has no [GUI] section, so
                      // the key still has to be written.
                      s.gui.theme = 2;
                      s.WriteGui();
                      s.WriteSnap();
                  });
                  s.WriteGui();
              }),
              1);
    // The defaults must stand unchanged at the head of the new file, not be rebuilt from the
    // fields.
    EXPECT_TRUE(ReadIni().startsWith(QString::fromUtf8(text))) << ReadIni().toStdString();
    // Sections the defaults lack are appended in the order of the writer calls, GUI before Snap.
    EXPECT_EQ(SectionsInFile(), QStringList({"Default paths", "Databases", "GUI", "Snap"}));
}

// With no ini file both AutoSaveDir and ProjectDir are empty, so the data folder is used. It does
// not exist yet either, so reading has to create both levels.
TEST_F(CQuarnSettingsTest, AutoSaveFolderWithoutProjectFolderLiesInTheDataFolder)
{
    const CQuarnSettings s = Read();
    EXPECT_EQ(s.defaultPaths.autoSaveDir, DataFolder() + "/autosave");
    EXPECT_TRUE(QDir(DataFolder() + "/autosave").exists());
}

TEST_F(CQuarnSettingsTest, AutoSaveFolderFollowsTheProjectFolder)
{
    const QString projects = dir_.filePath("projekty");
    // The project folder is not created here: reading must make it together with "autosave" inside
    // it.
    WriteIni(("[Default paths]\nProjectDir=" + projects + "\n").toUtf8());
    EXPECT_EQ(Read().defaultPaths.autoSaveDir, projects + "/autosave");
    EXPECT_TRUE(QDir(projects + "/autosave").exists());
}

// The joined path takes the backslash of the project folder, not the slash used for "/autosave"
// elsewhere.
TEST_F(CQuarnSettingsTest, AutoSaveFolderOfAWindowsProjectFolderKeepsItsSeparatorAndIsNotCreated)
{
    WriteIni("[Default paths]\nProjectDir=C:\\Projekty\n");
    EXPECT_EQ(Read().defaultPaths.autoSaveDir, "C:\\Projekty\\autosave");
    // "C:" is a relative name here, so this looks for a stray folder in the working directory.
    EXPECT_FALSE(QDir("C:").exists());
    // Nor may the data folder be used as a substitute when the project folder is a Windows path.
    EXPECT_FALSE(QDir(DataFolder()).exists());
}

// A stored path is taken as it is, and the missing data folder shows that no fallback was created
// beside it.
TEST_F(CQuarnSettingsTest, StoredAutoSaveFolderIsKept)
{
    WriteIni("[Default paths]\nAutoSaveDir=D:\\as\n");
    EXPECT_EQ(Read().defaultPaths.autoSaveDir, "D:\\as");
    EXPECT_FALSE(QDir(DataFolder()).exists());
}

// One row of the table: the whole ini text, the field to look at and the value it must have after
// reading.
struct ReadCase {
    const char* name;
    const char* ini;
    // Returns double so that one table serves flags, integers, colours and floats, all of which
    // convert exactly. An expected fraction such as 0.256f needs the f suffix, as the double 0.256
    // is a slightly different number.
    std::function<double(const CQuarnSettings&)> field;
    double expected;
};

// GoogleTest finds this overload through the namespace of ReadCase and names the row in its
// messages instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// A replacement is not always the default: Theme=12 gives 6, while an empty Theme gives 2. For
// flags, "yes" means off but an empty value means the default. Colours are judged by component:
// PickG=10 alone keeps red 255 of the default and gives 0x000AFF, and GapR=256 keeps the low 8
// bits, 0, and gives 0x9B9B00. The last line of each text has no line end and must still be read.
const ReadCase kReadCases[] = {
    {"PatternSizeBelowMinimum", "[Pattern]\nSizeX=1200", [](auto& s) { return s.pattern.sizeX; }, 3000},
    {"PatternSizeNoNumber", "[Pattern]\nSizeX=abc", [](auto& s) { return s.pattern.sizeX; }, 3000},
    {"GridStepNoNumber", "[Pattern]\nGridStepX=abc", [](auto& s) { return s.pattern.gridStepX; }, 50},
    {"LeadingNumberTaken", "[Pave grid]\nStepX=250mm", [](auto& s) { return s.paveGrid.stepX; }, 250},
    {"SnapTargetAboveRange", "[Snap]\nTarget=7", [](auto& s) { return s.snap.target; }, 3},
    {"SnapTypeAboveRange", "[Snap]\nType=5", [](auto& s) { return s.snap.type; }, 0},
    {"SnapValueNegative", "[Snap]\nValue=-2", [](auto& s) { return s.snap.value; }, 5},
    {"ThemeAboveRange", "[GUI]\nTheme=12", [](auto& s) { return s.gui.theme; }, 6},
    {"ThemeEmpty", "[GUI]\nTheme=", [](auto& s) { return s.gui.theme; }, 2},
    {"TopMarginAboveRange", "[Print]\nTopMargin=51", [](auto& s) { return s.print.topMargin; }, 10},
    {"TopMarginZeroStays", "[Print]\nTopMargin=0", [](auto& s) { return s.print.topMargin; }, 0},
    {"HeaderFontSizeBelowRange", "[Print]\nHeaderFontSize=4", [](auto& s) { return s.print.headerFontSize; }, 12},
    {"AreaResizeNoNumber", "[JPG export]\nAreaResize=abc", [](auto& s) { return s.jpgExport.areaResize; }, 0},
    {"PatternsPanelTargetNegative", "[Thumbnails]\nPatternsPanelTarget=-1",
     [](auto& s) { return s.thumbnails.patternsPanelTarget; }, 1},
    {"FlagOtherThanOneIsOff", "[Snap]\nOn=yes", [](auto& s) { return s.snap.on; }, 0},
    {"EmptyFlagGivesDefault", "[Snap]\nOn=", [](auto& s) { return s.snap.on; }, 1},
    {"PrintNoGridOwnField", "[Print]\nNoGrid=1\n[JPG export]\nNoGrid=0", [](auto& s) { return s.print.noGrid; }, 1},
    {"JpgNoGridOwnField", "[Print]\nNoGrid=1\n[JPG export]\nNoGrid=0", [](auto& s) { return s.jpgExport.noGrid; }, 0},
    {"ZeroColourComponentStaysZero", "[Colors]\nPickR=0\nPickG=0\nPickB=255",
     [](auto& s) { return s.colors.pick; }, 0xFF0000},
    {"RasterZeroStaysZero", "[Colors]\nRasterR=0", [](auto& s) { return s.colors.raster; }, 0},
    {"MissingComponentTakesDefault", "[Colors]\nPickG=10", [](auto& s) { return s.colors.pick; }, 0x000AFF},
    {"ColourComponentKeepsLow8Bits", "[Pave settings]\nGapR=256",
     [](auto& s) { return s.paveSettings.gapColor; }, 0x9B9B00},
    {"SplitSegment256", "[Domal]\nSplitSegment=0.256", [](auto& s) { return s.domal.splitSegment; }, 0.256f},
    {"SplitSegment512", "[Domal]\nSplitSegment=0.512", [](auto& s) { return s.domal.splitSegment; }, 0.512f},
    {"SplitSegmentComparedAsText", "[Domal]\nSplitSegment=0.2560",
     [](auto& s) { return s.domal.splitSegment; }, 1.024f},
    {"MaxNoSplitArea", "[Domal]\nMaxNoSplitArea=12.5", [](auto& s) { return s.domal.maxNoSplitArea; }, 12.5},
    {"SharpAngleAboveRange", "[Domal]\nDM_SharpAngle=360", [](auto& s) { return s.domal.dmSharpAngle; }, 0},
    {"SharpAngleInRange", "[Domal]\nDM_SharpAngle=45.5", [](auto& s) { return s.domal.dmSharpAngle; }, 45.5},
    {"SharpEdgesOtherText", "[Domal]\nDM_SharpEdges=yes", [](auto& s) { return s.domal.dmSharpEdges; }, 0},
    {"SharpEdgesEmpty", "[Domal]\nDM_SharpEdges=", [](auto& s) { return s.domal.dmSharpEdges; }, 1},
    {"RefOffsetNeverTaken", "[Pave settings]\nRefOffX=3", [](auto& s) { return s.paveSettings.refOffX; }, 0},
    {"SplitNeverTaken", "[Domal]\nSplit=1", [](auto& s) { return s.domal.split; }, 0},
    {"DatabaseCountNegative", "[Databases]\nCount=-4", [](auto& s) { return s.databaseCount; }, 0},
};

// Joins the fixture's file helpers with the row parameter, so each row runs in a temporary folder
// of its own.
class CQuarnSettingsReadTest : public CQuarnSettingsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CQuarnSettingsReadTest, ReadsTheValueByItsRule)
{
    WriteIni(GetParam().ini);
    EXPECT_EQ(GetParam().field(Read()), GetParam().expected);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, CQuarnSettingsReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits differ by key: 259 characters for the folder and the company, 511 for the company's
// info line.
TEST_F(CQuarnSettingsTest, LongValuesAreCutToTheirBuffers)
{
    const QByteArray longText(600, 'x');
    WriteIni("[Default paths]\nTempDir=" + longText + "\n[User info]\nCompany=" + longText +
             "\nCompanyInfo1=" + longText + "\n[Print]\nHeaderFont=\n");
    const CQuarnSettings s = Read();
    EXPECT_EQ(s.defaultPaths.tempDir.size(), 259);
    EXPECT_EQ(s.userInfo.company.size(), 259);
    EXPECT_EQ(s.userInfo.companyInfo1.size(), 511);
    EXPECT_EQ(s.print.headerFont, "Arial");
}

TEST_F(CQuarnSettingsTest, DatabasesWithAnEmptyNameAreSkippedAndRenumberedOnWrite)
{
    // Entry 2 has textures but no name. It must be dropped as a pair, or "b" would end up with the
    // wrong database.
    WriteIni("[Databases]\nCount=3\nDb1=a.mdb\nTex1=a\nDb2=\nTex2=b\nDb3=c.mdb\nTex3=c\n");
    CQuarnSettings s = Read();
    ASSERT_EQ(s.databases.GetCount(), 2);
    s.WriteDatabases();
    EXPECT_EQ(s.databaseCount, 2);
    // c.mdb moves from number 3 to 2. The old Db3 and Tex3 stay in the file, since the writer sets
    // only the keys up to Count and deletes none.
    EXPECT_EQ(ReadIni(), "[Databases]\nCount=2\nDb1=a.mdb\nTex1=a\nDb2=c.mdb\nTex2=c\nDb3=c.mdb\nTex3=c\n");
    // Count=2 ends the reading before the leftover Db3, so c.mdb is not listed twice.
    const CQuarnSettings again = Read();
    ASSERT_EQ(again.databases.GetCount(), 2);
    QString textures;
    EXPECT_TRUE(again.databases.Lookup(u"C.MDB", textures));
    EXPECT_EQ(textures, "c");
}

TEST_F(CQuarnSettingsTest, FreshFileGetsTheSectionsInOrder)
{
    CQuarnSettings s = Read();
    // Without this there would be no [General] section, as WriteSettings writes the log switch
    // only while it is on.
    s.general.mbError = true;
    s.WriteSettings();
    // [GUI] is absent because WriteSettings leaves it to WriteGui.
    EXPECT_EQ(SectionsInFile(), QStringList({"General", "Settings", "Default paths", "User info", "Pattern",
                                             "Pave grid", "Pave settings", "Decor tiles", "Coords stack",
                                             "Drawing", "Snap", "JPG export", "DXF export", "Print", "Domal",
                                             "Colors", "AutoSave", "NewProject", "Outputs", "KeyBindings",
                                             "Thumbnails", "Databases", "Internet"}));
    // The number formats matter: the area has six decimals, while the segment must be exactly
    // "1.024", since reading compares it as text and does not accept "0.2560" for 0.256.
    EXPECT_TRUE(ReadIni().contains("\nMaxNoSplitArea=20.000000\nSplitSegment=1.024\n"));
}

TEST_F(CQuarnSettingsTest, LogSwitchOffLeavesTheStoredSwitch)
{
    WriteIni("[General]\nMBerror=1\n");
    CQuarnSettings s = Read();
    ASSERT_TRUE(s.general.mbError);
    // Switching the log off in the program holds for this run only: the stored 1 survives the
    // write, and the next start reads it again.
    s.general.mbError = false;
    s.WriteSettings();
    EXPECT_TRUE(ReadIni().startsWith("[General]\nMBerror=1\n"));
}

TEST_F(CQuarnSettingsTest, HandEditedFileKeepsUnknownKeysInTheirOrder)
{
    // Has a comment, unknown keys, a value with a comma and a backslash, a foreign section and
    // "\r\n" line ends, all of which must outlive a write.
    WriteIni("; edited by hand\r\n[Snap]\r\nMine=1\r\nValue=7\r\nAlsoMine=a,b\\c\r\n\r\n"
             "[Own section]\r\nx=1\r\n");
    CQuarnSettings s = Read();
    s.WriteSettings();
    const QString text = ReadIni();
    // Value stays in its place between the unknown keys, and the missing Type goes after the
    // section's last key with the file's own line end.
    EXPECT_TRUE(text.startsWith("; edited by hand\r\n[Snap]\r\nMine=1\r\nValue=7\r\nAlsoMine=a,b\\c\r\nType=0\r\n"))
        << text.toStdString();
    // The keys added to [Snap] go before the blank line that closes it. New sections follow the
    // last line of the file, starting with [Settings] because the log switch is off.
    EXPECT_TRUE(text.contains("\r\n\r\n[Own section]\r\nx=1\r\n[Settings]\r\n")) << text.toStdString();
}

TEST_F(CQuarnSettingsTest, WrittenValuesReadBack)
{
    CQuarnSettings s = Read();
    // The comma, the backslash and the accented letters below would come back changed if the
    // writer quoted, escaped or narrowed the text.
    s.defaultPaths.databaseDir = "C:\\tiles,x";
    s.userInfo.company = QString::fromUtf8("Obklady Žlutý, s.r.o.");
    s.snap.value = 12;
    s.snap.edgesCentre = true;
    s.colors.area = 0x00FF00;
    // 7.25 is exact both in binary and with six decimals, so comparing for equality holds after
    // the trip through text.
    s.domal.maxNoSplitArea = 7.25f;
    s.domal.splitSegment = 0.512f;
    s.print.footerFont = "Liberation Sans";
    s.databases.Add("a.mdb", "a");
    s.gui.theme = 5;
    s.WriteSettings();
    // Needed for the theme to be stored, as WriteSettings skips [GUI].
    s.WriteGui();
    const CQuarnSettings r = Read();
    EXPECT_EQ(r.defaultPaths.databaseDir, s.defaultPaths.databaseDir);
    EXPECT_EQ(r.userInfo.company, s.userInfo.company);
    EXPECT_EQ(r.snap.value, 12);
    EXPECT_TRUE(r.snap.edgesCentre);
    EXPECT_EQ(r.colors.area, 0x00FF00u);
    EXPECT_EQ(r.domal.maxNoSplitArea, 7.25f);
    EXPECT_EQ(r.domal.splitSegment, 0.512f);
    EXPECT_EQ(r.print.footerFont, "Liberation Sans");
    EXPECT_EQ(r.databases.GetCount(), 1);
    EXPECT_EQ(r.gui.theme, 5);
    // The folder derived by the first reading was stored as AutoSaveDir and now comes back from
    // the file.
    EXPECT_EQ(r.defaultPaths.autoSaveDir, DataFolder() + "/autosave");
}

// Every start and every OK of the settings dialog replaced the file once per
// key, with fsync and rename, even when nothing had changed.
TEST_F(CQuarnSettingsTest, TheSettingsAreWrittenOnceAndOnlyWhenSomethingChanged)
{
    CQuarnSettings s = Read();
    EXPECT_EQ(WritesOfTheIniDuring([&] { s.WriteSettings(); }), 1);
    const QString written = ReadIni();

    // A second object, filled from the file, shows that each value read is formatted back to the
    // same text. A difference in form alone would count as a change.
    CQuarnSettings again = Read();
    EXPECT_EQ(WritesOfTheIniDuring([&] {
                  again.WriteSettings();
                  again.WriteGui();
                  again.WriteSnap();
                  again.WriteColors();
              }),
              1) << "only [GUI] was new";
    const QString withGui = ReadIni();
    EXPECT_EQ(withGui, written + "[GUI]\nTheme=2\n");
    // All keys now hold their values, so neither writer may touch the file.
    EXPECT_EQ(WritesOfTheIniDuring([&] {
                  again.WriteSettings();
                  again.WriteGui();
              }),
              0);

    // Changes in two sections must still lead to one replacement.
    again.snap.value = 9;
    again.colors.area = 0x0000FF;
    EXPECT_EQ(WritesOfTheIniDuring([&] { again.WriteSettings(); }), 1);
    EXPECT_EQ(Read().snap.value, 9);
    EXPECT_EQ(Read().colors.area, 0x0000FFu);
}

TEST_F(CQuarnSettingsTest, ColourIsThreeDecimalComponents)
{
    // ReadSettings is not called: both colour functions go straight to the file and need no fields
    // filled.
    CQuarnSettings s(IniPath(), DataFolder());
    s.WriteColor(u"Colors", u"Test", 0xFF0102);
    // The value is 0x00BBGGRR, so 0xFF0102 splits into blue 255, green 1 and red 2.
    EXPECT_EQ(ReadIni(), "[Colors]\nTestR=2\nTestG=1\nTestB=255\n");
    // Section and stem are found in any case. All three keys exist, so nothing of the default
    // 0x123456 may show.
    EXPECT_EQ(s.ReadColor(u"colors", u"test", 0x123456), 0xFF0102u);
}

} // namespace
