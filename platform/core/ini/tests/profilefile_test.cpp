/*
 * Exercises reading and editing of ini text against real files in a temporary folder. The usual
 * path is raw bytes put on disk, a ProfileFile working on them, then the raw bytes compared, so
 * that line ends, key spelling and order count as much as values. An object made from a path alone
 * has its change on disk when the call returns, while one in Snapshot mode gathers changes until
 * Flush or its destruction. Inodes tell a rewrite apart from no write at all. The text remembered
 * for a file outlives the object that read it, so the tests of other writers make a new
 * ProfileFile for each look.
 */
#include "ini/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include <functional>
#include <string>

namespace {

using platform::ProfileFile;

// googletest builds a new fixture object for each test, so no test sees the files of another, and
// dir_ deletes its folder when the fixture goes.
class ProfileFileTest : public ::testing::Test {
protected:
    QString Path() const { return dir_.filePath("quarn.ini"); }

    // Truncates and refills the file under its present inode, unlike a ProfileFile write, which
    // puts a new file in its place. Without QIODevice::Text the bytes pass unchanged, "\r\n"
    // included. The data is on disk on return because the QFile closes as it leaves scope. A
    // failed ASSERT ends this helper, not the calling test.
    void WriteBytes(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as empty, the same as an empty one, so tests of absence
    // ask QFile::exists instead.
    QByteArray ReadBytes() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file's inode: a write replaces the file, so a new inode tells a
    // write even when the bytes came out the same.
    ino_t FileNode() const
    {
        struct stat status = {};
        // 0 stands for a file that cannot be examined; a test comparing two inodes should first
        // rule it out, or two failures would compare equal.
        return ::stat(QFile::encodeName(Path()).constData(), &status) == 0 ? status.st_ino : 0;
    }

    QTemporaryDir dir_;
};

TEST_F(ProfileFileTest, NewSectionsHoldValuesVerbatimInWriteOrder)
{
    ProfileFile ini(Path());
    ASSERT_TRUE(ini.WriteString(u"Default paths", u"DatabaseDir", u"C:\\tiles,x"));
    EXPECT_EQ(ReadBytes(), "[Default paths]\nDatabaseDir=C:\\tiles,x\n");
    EXPECT_EQ(ini.ReadString(u"default PATHS", u"databasedir"), "C:\\tiles,x");

    ASSERT_TRUE(ini.WriteString(u"Snap", u"Value", u"5"));
    // The key joins the section that already stands under another letter case, ahead of [Snap],
    // and the header keeps its first spelling.
    ASSERT_TRUE(ini.WriteString(u"DEFAULT PATHS", u"TextureDir", u"a b, c"));
    EXPECT_EQ(ReadBytes(), "[Default paths]\nDatabaseDir=C:\\tiles,x\nTextureDir=a b, c\n[Snap]\nValue=5\n");
}

TEST_F(ProfileFileTest, UpdateInPlaceKeepsEverythingElse)
{
    WriteBytes("; hand-written\r\n[General]\r\nmberror = 0\r\nUnknown=keep me\r\n\r\n"
               "[Snap]\r\nValue=5\r\n");
    ProfileFile ini(Path());
    // The key keeps the file's spelling, "mberror", but the line is written anew without the
    // blanks around "=": "mberror = 0" becomes "mberror=1".
    ASSERT_TRUE(ini.WriteString(u"general", u"MBerror", u"1"));
    // The new line takes the file's "\r\n" ending and goes after the last key, before the blank
    // line that closes the section.
    ASSERT_TRUE(ini.WriteString(u"General", u"NewKey", u"x"));
    EXPECT_EQ(ReadBytes(), "; hand-written\r\n[General]\r\nmberror=1\r\nUnknown=keep me\r\nNewKey=x\r\n\r\n"
                           "[Snap]\r\nValue=5\r\n");
}

TEST_F(ProfileFileTest, MissingOrEmptyValuesGiveTheDefault)
{
    // Blanks around a bare value are dropped, while quotes are removed and protect the blanks
    // inside them. "Blank=   " is therefore empty after trimming and counts as having no value.
    WriteBytes("[A]\nEmpty=\nBlank=   \nQuoted=\"  q \"\nSpaced =  v w  \n;Comment=no\n[A]\nLater=no\n");
    ProfileFile ini(Path());
    EXPECT_EQ(ini.ReadString(u"A", u"Empty", "d"), "d");
    EXPECT_EQ(ini.ReadString(u"A", u"Blank", "d"), "d");
    EXPECT_EQ(ini.ReadString(u"A", u"Missing", "d"), "d");
    EXPECT_EQ(ini.ReadString(u"B", u"Empty", "d"), "d");
    EXPECT_EQ(ini.ReadString(u"A", u"Quoted"), "  q ");
    EXPECT_EQ(ini.ReadString(u"A", u"spaced"), "v w");
    EXPECT_EQ(ini.ReadString(u"A", u";Comment", "d"), "d");
    EXPECT_EQ(ini.ReadString(u"A", u"Later", "d"), "d") << "the first of two equal sections counts";
    EXPECT_EQ(ProfileFile(dir_.filePath("none.ini")).ReadString(u"A", u"B", "d"), "d");
}

TEST_F(ProfileFileTest, ReadsASectionsLinesWithoutBlankOnes)
{
    WriteBytes("[a]\nx=1\n\n; note\n  bare line  \n[b]\n[C]\ny=2\n");
    const ProfileFile ini(Path());
    EXPECT_EQ(ini.ReadSection(u"A"), QStringList({"x=1", "; note", "bare line"}));
    // An empty list means the header is there with no lines under it; nullopt means there is no
    // such section.
    EXPECT_EQ(ini.ReadSection(u"b"), QStringList());
    EXPECT_EQ(ini.ReadSection(u"c"), QStringList({"y=2"}));
    EXPECT_EQ(ini.ReadSection(u"missing"), std::nullopt);
    EXPECT_EQ(ProfileFile(dir_.filePath("none.ini")).ReadSection(u"a"), std::nullopt);
}

TEST_F(ProfileFileTest, RemovesKeysAndSections)
{
    WriteBytes("[A]\nx=1\ny=2\n\n[B]\nz=3\n[C]\nw=4\n");
    ProfileFile ini(Path());
    ASSERT_TRUE(ini.RemoveKey(u"a", u"X"));
    ASSERT_TRUE(ini.RemoveSection(u"b"));
    // Removing what is not there is a success, since the wanted state already holds.
    ASSERT_TRUE(ini.RemoveKey(u"none", u"x"));
    ASSERT_TRUE(ini.RemoveSection(u"none"));
    // The blank line above [B] belongs to [A], so it outlives the removal of [B], which takes just
    // its header and z=3.
    EXPECT_EQ(ReadBytes(), "[A]\ny=2\n\n[C]\nw=4\n");
}

TEST_F(ProfileFileTest, NewKeyStandsBeforeTheBlankLinesOfItsSection)
{
    // [A] ends in a blank line and [B] has no lines at all, so the second write must place its key
    // straight after the header.
    WriteBytes("[A]\nx=1\n\n[B]\n");
    ProfileFile ini(Path());
    ASSERT_TRUE(ini.WriteString(u"A", u"y", u"2"));
    ASSERT_TRUE(ini.WriteString(u"B", u"z", u"3"));
    EXPECT_EQ(ReadBytes(), "[A]\nx=1\ny=2\n\n[B]\nz=3\n");
}

TEST_F(ProfileFileTest, RefusesTextThatWouldBreakTheLines)
{
    WriteBytes("[A]\nx=1\n");
    ProfileFile ini(Path());
    // Written as it stands, this value would end its line early and add a section header and a key
    // of its own.
    EXPECT_FALSE(ini.WriteString(u"A", u"x", u"1\n[Evil]\ny=2"));
    // A "=" in a key would move the split between key and value, and a "]" in a section name would
    // close the header early. Names that are empty or just blanks are refused too.
    EXPECT_FALSE(ini.WriteString(u"A", u"k=v", u"1"));
    EXPECT_FALSE(ini.WriteString(u"A]x", u"k", u"1"));
    EXPECT_FALSE(ini.WriteString(u"", u"k", u"1"));
    EXPECT_FALSE(ini.WriteString(u"A", u" ", u"1"));
    EXPECT_EQ(ReadBytes(), "[A]\nx=1\n");
}

TEST_F(ProfileFileTest, WriteIntoAMissingFolderFails)
{
    // A write does not create the folder.
    ProfileFile ini(dir_.filePath("missing/quarn.ini"));
    EXPECT_FALSE(ini.WriteString(u"A", u"x", u"1"));
    EXPECT_FALSE(QFile::exists(dir_.filePath("missing/quarn.ini")));
}

// A call that succeeds yet has nothing to change in the file of the test below.
struct UnchangedCase {
    const char* name;
    std::function<bool(ProfileFile&)> write;
};

// googletest finds this overload by argument type and shows the case's name in failures instead of
// its raw bytes.
void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.name; }

const UnchangedCase kUnchangedCases[] = {
    {"SameValue", [](ProfileFile& ini) { return ini.WriteString(u"Snap", u"Value", u"5"); }},
    {"SameValueOtherCase", [](ProfileFile& ini) { return ini.WriteString(u"SNAP", u"value", u"5"); }},
    {"SameValueBlanksAside", [](ProfileFile& ini) { return ini.WriteString(u"Default paths", u"TempDir", u"/tmp"); }},
    {"MissingKeyRemoved", [](ProfileFile& ini) { return ini.RemoveKey(u"Snap", u"Type"); }},
    {"KeyOfMissingSectionRemoved", [](ProfileFile& ini) { return ini.RemoveKey(u"GUI", u"Theme"); }},
    {"MissingSectionRemoved", [](ProfileFile& ini) { return ini.RemoveSection(u"GUI"); }},
};

class UnchangedWrites : public ProfileFileTest, public ::testing::WithParamInterface<UnchangedCase> {};

// A start wrote every key again, each time replacing the file with fsync and
// rename.
TEST_P(UnchangedWrites, LeaveTheFileUntouched)
{
    // The blanks around TempDir's "=" and value are deliberate: a rewrite of that line would drop
    // them, so the bytes would show it too.
    const QByteArray text = "[Snap]\r\nValue=5\r\n[Default paths]\r\nTempDir =  /tmp \r\n";
    WriteBytes(text);
    const ino_t before = FileNode();
    ASSERT_NE(before, 0u);
    // Each object is destroyed at the end of its round, so the checks after the loop also cover a
    // write made on destruction.
    for (const ProfileFile::Mode mode : {ProfileFile::Mode::EachCall, ProfileFile::Mode::Snapshot}) {
        ProfileFile ini(Path(), mode);
        EXPECT_TRUE(GetParam().write(ini));
        EXPECT_TRUE(ini.Flush());
    }
    EXPECT_EQ(FileNode(), before);
    EXPECT_EQ(ReadBytes(), text);
}

// The case names become parts of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, UnchangedWrites, ::testing::ValuesIn(kUnchangedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, ASnapshotWritesAllItsChangesOnceAtTheFlush)
{
    WriteBytes("; hand-written\n[Snap]\nValue=5\nType=0\n");
    const ino_t before = FileNode();
    ProfileFile ini(Path(), ProfileFile::Mode::Snapshot);
    ASSERT_TRUE(ini.WriteString(u"Snap", u"Value", u"10"));
    ASSERT_TRUE(ini.WriteString(u"Pattern", u"SizeX", u"3000"));
    // Target is added after Type, which the next call removes, so it ends up right after Value in
    // the flushed text.
    ASSERT_TRUE(ini.WriteString(u"snap", u"Target", u"3"));
    ASSERT_TRUE(ini.RemoveKey(u"Snap", u"Type"));
    ASSERT_TRUE(ini.WriteString(u"GUI", u"Theme", u"2"));
    // Reads see the changes; the file does not yet.
    EXPECT_EQ(ini.ReadString(u"Snap", u"Value"), "10");
    EXPECT_EQ(ini.ReadSection(u"Pattern"), QStringList({"SizeX=3000"}));
    EXPECT_EQ(FileNode(), before);
    EXPECT_EQ(ReadBytes(), "; hand-written\n[Snap]\nValue=5\nType=0\n");

    ASSERT_TRUE(ini.Flush());
    const ino_t flushed = FileNode();
    EXPECT_NE(flushed, before);
    EXPECT_EQ(ReadBytes(), "; hand-written\n[Snap]\nValue=10\nTarget=3\n[Pattern]\nSizeX=3000\n[GUI]\nTheme=2\n");
    // Nothing new: a second flush writes nothing.
    ASSERT_TRUE(ini.Flush());
    EXPECT_EQ(FileNode(), flushed);
}

TEST_F(ProfileFileTest, ASnapshotReadsTheFileOnceAndWritesWhatIsLeftWhenItEnds)
{
    WriteBytes("[A]\nx=1\n");
    {
        ProfileFile ini(Path(), ProfileFile::Mode::Snapshot);
        EXPECT_EQ(ini.ReadString(u"A", u"x"), "1");
        // Another writer's change after the first read is not seen, and is
        // replaced by the snapshot's own.
        WriteBytes("[A]\nx=2\n");
        EXPECT_EQ(ini.ReadString(u"A", u"x"), "1");
        // No Flush follows: the end of the scope does the writing.
        ASSERT_TRUE(ini.WriteString(u"A", u"y", u"3"));
    }
    EXPECT_EQ(ReadBytes(), "[A]\nx=1\ny=3\n");
}

// A first start: the user's file is not there yet and is made from the
// common defaults, once, with the first change; reading alone writes
// nothing, and a file that is there is its own start.
TEST_F(ProfileFileTest, ASnapshotOfAMissingFileStartsFromTheDefaultsAndWritesThemOnceWithItsChanges)
{
    const QString defaults = dir_.filePath("defaults.ini");
    const QByteArray common = "[Default paths]\nDatabaseDir=/data\n\n[Databases]\nCount=1\n";
    {
        // The inner scope closes the file, so the defaults are complete on disk before a
        // ProfileFile reads them.
        QFile file(defaults);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(common);
    }
    {
        const ProfileFile reader(Path(), ProfileFile::Mode::Snapshot, defaults);
        EXPECT_EQ(reader.ReadString(u"Databases", u"Count"), "1");
    }
    EXPECT_FALSE(QFile::exists(Path()));
    {
        ProfileFile ini(Path(), ProfileFile::Mode::Snapshot, defaults);
        ASSERT_TRUE(ini.WriteString(u"GUI", u"Theme", u"2"));
        // This equals the default and changes nothing; the Theme line alone makes the text differ
        // from the defaults.
        ASSERT_TRUE(ini.WriteString(u"Databases", u"Count", u"1"));
        EXPECT_FALSE(QFile::exists(Path()));
        ASSERT_TRUE(ini.Flush());
        const ino_t written = FileNode();
        ASSERT_TRUE(ini.Flush());
        EXPECT_EQ(FileNode(), written);
    }
    EXPECT_EQ(ReadBytes(), common + "[GUI]\nTheme=2\n");
    // The file exists now, so the defaults are not consulted. Removing GUI brings the text back to
    // theirs, and it is still written because it differs from the file.
    ProfileFile again(Path(), ProfileFile::Mode::Snapshot, defaults);
    ASSERT_TRUE(again.RemoveSection(u"GUI"));
    ASSERT_TRUE(again.Flush());
    EXPECT_EQ(ReadBytes(), common);
}

TEST_F(ProfileFileTest, AFailedFlushKeepsTheChangesForTheNext)
{
    const QString folder = dir_.filePath("later");
    // The folder does not exist yet, so the first Flush fails; once it is made, the second writes
    // the same change without a new WriteString.
    ProfileFile ini(folder + "/quarn.ini", ProfileFile::Mode::Snapshot);
    ASSERT_TRUE(ini.WriteString(u"A", u"x", u"1"));
    EXPECT_FALSE(ini.Flush());
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(ini.Flush());
    QFile file(folder + "/quarn.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[A]\nx=1\n");
}

// Another process's change to a file the program has read or written: the
// program reads the file once and reuses its text while the file's inode,
// size and time of change stay as it saw them.
struct OtherWriterCase {
    const char* name;
    // Replaces the file as another writer would, under a new inode.
    bool replaced;
    // The whole new content of the file.
    const char* bytes;
    // The file's time of change is set back to the one seen before.
    bool sameTime;
    // The value of x that a new ProfileFile must give after the change.
    const char* seen;
};

// The first three rows each change one mark alone: the inode, the time, or the size ("[A]\nx=1\n"
// is 8 bytes, with x=22 it is 9). A check that skipped one of the marks would fail its row.
const OtherWriterCase kOtherWriterCases[] = {
    {"ReplacedUnderANewInodeWithTheSameSizeAndTime", true, "[A]\nx=2\n", true, "2"},
    {"EditedInPlaceWithANewTime", false, "[A]\nx=2\n", false, "2"},
    {"EditedInPlaceToAnotherSize", false, "[A]\nx=22\n", true, "22"},
    // Nothing tells this change: the text seen before is used, not the file.
    {"EditedInPlaceWithNothingToTellIt", false, "[A]\nx=2\n", true, "1"},
};

class ProfileOtherWriterTest : public ProfileFileTest, public ::testing::WithParamInterface<OtherWriterCase> {
protected:
    // This is the modification time, which utimensat can set back; the inode's own status change
    // time cannot be set that way.
    timespec ChangeTime() const
    {
        struct stat status = {};
        ::stat(QFile::encodeName(Path()).constData(), &status);
        return status.st_mtim;
    }

    void SetChangeTime(timespec when) const
    {
        const timespec times[2] = {when, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(Path()).constData(), times, 0), 0);
    }

    // The case's change, the file's time of change then set to before or a
    // second after it.
    void ChangeAsAnotherWriter(const OtherWriterCase& c, timespec before) const
    {
        if (c.replaced) {
            // The new file is made beside the old one, so both exist at once and their inodes must
            // differ; rename then swaps it in.
            const QString other = dir_.filePath("other.ini");
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
            // Buffered bytes must be out before the rename and the time setting, as a later write
            // would move the time again.
            file.close();
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(Path()).constData()), 0);
        } else {
            WriteBytes(c.bytes);
        }
        // Must come last, since writing sets the time itself. A full second's step stays visible
        // on file systems with coarse times.
        SetChangeTime(c.sameTime ? before : timespec{before.tv_sec + 1, 0});
    }
};

TEST_P(ProfileOtherWriterTest, ReadsTheFileOnceAndAgainWhenItChanged)
{
    const OtherWriterCase& c = GetParam();
    WriteBytes("[A]\nx=1\n");
    // A fixed time in whole seconds, which the file system can store and give back exactly.
    const timespec read = {1'700'000'000, 0};
    SetChangeTime(read);
    EXPECT_EQ(ProfileFile(Path()).ReadString(u"A", u"x"), "1");

    ChangeAsAnotherWriter(c, read);

    // A new object of the same file, as each part of the program makes its own.
    EXPECT_EQ(ProfileFile(Path()).ReadString(u"A", u"x"), c.seen);
}

TEST_P(ProfileOtherWriterTest, KnowsItsOwnWriteWithoutReadingTheFileAgain)
{
    const OtherWriterCase& c = GetParam();
    // Starts at 0 so that a "1" seen later can come just from the program's own write.
    WriteBytes("[A]\nx=0\n");
    ASSERT_TRUE(ProfileFile(Path()).WriteString(u"A", u"x", u"1"));
    // Reads through QFile, not ProfileFile, so the check does not refresh the remembered text.
    ASSERT_EQ(ReadBytes(), "[A]\nx=1\n");

    ChangeAsAnotherWriter(c, ChangeTime());

    EXPECT_EQ(ProfileFile(Path()).ReadString(u"A", u"x"), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileOtherWriterTest, ::testing::ValuesIn(kOtherWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EncodingCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

// Little-endian UTF-16 after its byte order mark, low byte first: U+017D gives 7D 01.
QByteArray Utf16Bytes(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Must stay above kEncodingCases, which uses it while being initialised; globals of one source
// file are initialised in the order they stand.
const QString kCzechText = QString::fromUtf8("[Dlažba]\r\nNázev=Žluťoučký kůň\r\n");

// The same text in four encodings. The Cp1250 literal is split after \x9e because "ba" are hex
// digits too and would be taken into the escape.
const EncodingCase kEncodingCases[] = {
    {"Utf16LeWithByteOrderMark", Utf16Bytes(kCzechText)},
    {"Utf8WithByteOrderMark", "\xEF\xBB\xBF" + kCzechText.toUtf8()},
    {"Utf8", kCzechText.toUtf8()},
    {"Cp1250", QByteArray("[Dla\x9e" "ba]\r\nN\xe1zev=\x8elu\x9dou\xe8k\xfd k\xf9\xf2\r\n")},
};

class ProfileEncodingTest : public ProfileFileTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(ProfileEncodingTest, ReadsTheTextAndWritesItBackAsUtf8)
{
    WriteBytes(GetParam().bytes);
    ProfileFile ini(Path());
    // The names differ from the file's in the case of accented letters, so matching must fold case
    // beyond ASCII.
    EXPECT_EQ(ini.ReadString(QString::fromUtf8("DLAŽBA"), QString::fromUtf8("název")),
              QString::fromUtf8("Žluťoučký kůň"));
    ASSERT_TRUE(ini.WriteString(u"A", u"x", u"1"));
    // One added key rewrites the whole file as UTF-8 without a byte order mark, whatever it was
    // before, and the new lines follow its "\r\n" ends.
    EXPECT_EQ(ReadBytes(), (kCzechText + "[A]\r\nx=1\r\n").toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileEncodingTest, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
