#include "ini/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ProfileFile;

class ProfileFileTest : public ::testing::Test {
protected:
    QString Path() const { return dir_.filePath("quarn.ini"); }

    void WriteBytes(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadBytes() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    ASSERT_TRUE(ini.WriteString(u"DEFAULT PATHS", u"TextureDir", u"a b, c"));
    EXPECT_EQ(ReadBytes(), "[Default paths]\nDatabaseDir=C:\\tiles,x\nTextureDir=a b, c\n[Snap]\nValue=5\n");
}

TEST_F(ProfileFileTest, UpdateInPlaceKeepsEverythingElse)
{
    WriteBytes("; hand-written\r\n[General]\r\nmberror = 0\r\nUnknown=keep me\r\n\r\n"
               "[Snap]\r\nValue=5\r\n");
    ProfileFile ini(Path());
    ASSERT_TRUE(ini.WriteString(u"general", u"MBerror", u"1"));
    ASSERT_TRUE(ini.WriteString(u"General", u"NewKey", u"x"));
    EXPECT_EQ(ReadBytes(), "; hand-written\r\n[General]\r\nmberror=1\r\nUnknown=keep me\r\nNewKey=x\r\n\r\n"
                           "[Snap]\r\nValue=5\r\n");
}

TEST_F(ProfileFileTest, MissingOrEmptyValuesGiveTheDefault)
{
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
    ASSERT_TRUE(ini.RemoveKey(u"none", u"x"));
    ASSERT_TRUE(ini.RemoveSection(u"none"));
    EXPECT_EQ(ReadBytes(), "[A]\ny=2\n\n[C]\nw=4\n");
}

TEST_F(ProfileFileTest, NewKeyStandsBeforeTheBlankLinesOfItsSection)
{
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
    EXPECT_FALSE(ini.WriteString(u"A", u"x", u"1\n[Evil]\ny=2"));
    EXPECT_FALSE(ini.WriteString(u"A", u"k=v", u"1"));
    EXPECT_FALSE(ini.WriteString(u"A]x", u"k", u"1"));
    EXPECT_FALSE(ini.WriteString(u"", u"k", u"1"));
    EXPECT_FALSE(ini.WriteString(u"A", u" ", u"1"));
    EXPECT_EQ(ReadBytes(), "[A]\nx=1\n");
}

TEST_F(ProfileFileTest, WriteIntoAMissingFolderFails)
{
    ProfileFile ini(dir_.filePath("missing/quarn.ini"));
    EXPECT_FALSE(ini.WriteString(u"A", u"x", u"1"));
    EXPECT_FALSE(QFile::exists(dir_.filePath("missing/quarn.ini")));
}

struct EncodingCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

QByteArray Utf16Bytes(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

const QString kCzechText = QString::fromUtf8("[Dlažba]\r\nNázev=Žluťoučký kůň\r\n");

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
    EXPECT_EQ(ini.ReadString(QString::fromUtf8("DLAŽBA"), QString::fromUtf8("název")),
              QString::fromUtf8("Žluťoučký kůň"));
    ASSERT_TRUE(ini.WriteString(u"A", u"x", u"1"));
    EXPECT_EQ(ReadBytes(), (kCzechText + "[A]\r\nx=1\r\n").toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileEncodingTest, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
