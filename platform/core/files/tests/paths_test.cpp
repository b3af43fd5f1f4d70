/*
 * Checks the path helpers on plain strings, with Windows and Unix forms side by side, so the
 * expected results are the same on either platform. A case table drives the split at the last
 * separator; separate tests cover drive letters, conversion to slashes and joining.
 */
#include "files/Paths.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct SplitCase {
    const char* name;
    QString path;
    // Counted from 0, or -1 without a separator; the name starts one past it. In "C:\dir\plan.xml"
    // the last separator is at 6 and the name starts at 7, while -1 makes the whole text the name.
    qsizetype lastSeparator;
    QString fileName;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

const SplitCase kSplitCases[] = {
    {"Backslashes", QStringLiteral("C:\\dir\\plan.xml"), 6, QStringLiteral("plan.xml")},
    {"Slashes", QStringLiteral("/home/u/plan.xml"), 7, QStringLiteral("plan.xml")},
    {"MixedLastIsBackslash", QStringLiteral("/data/tiles\\wood.jpg"), 11, QStringLiteral("wood.jpg")},
    {"MixedLastIsSlash", QStringLiteral("C:\\data/wood.jpg"), 7, QStringLiteral("wood.jpg")},
    {"NoSeparator", QStringLiteral("plan.xml"), -1, QStringLiteral("plan.xml")},
    {"EndsInSeparator", QStringLiteral("C:\\dir\\"), 6, QString()},
    {"Empty", QString(), -1, QString()},
};

class PathSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PathSplitTest, FindsTheLastSeparatorOfEitherKind)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(LastPathSeparator(c.path), c.lastSeparator);
    // QString compares null and empty as equal, so the cases with no name accept either.
    EXPECT_EQ(PathFileNamePart(c.path), c.fileName);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathSplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathsTest, DriveLetterNeedsALetterAndAColon)
{
    EXPECT_TRUE(HasDriveLetter(u"C:\\tiles"));
    EXPECT_TRUE(HasDriveLetter(u"d:/x"));
    EXPECT_TRUE(HasDriveLetter(u"Z:"));
    // A letter and a colon count only at the very start of the path.
    EXPECT_FALSE(HasDriveLetter(u"/home/c:"));
    EXPECT_FALSE(HasDriveLetter(u"1:\\x"));
    EXPECT_FALSE(HasDriveLetter(u"tiles"));
    EXPECT_FALSE(HasDriveLetter(u""));
}

TEST(PathsTest, FileSystemPathHasOnlySlashesAndKeepsTheRest)
{
    EXPECT_EQ(ToFileSystemPath(QStringLiteral("data\\tiles\\Dlažba 1.mdb")), QStringLiteral("data/tiles/Dlažba 1.mdb"));
    EXPECT_EQ(ToFileSystemPath(QStringLiteral("/already/fine")), QStringLiteral("/already/fine"));
}

TEST(PathsTest, JoinPutsOneSeparatorBetween)
{
    EXPECT_EQ(JoinPath(QStringLiteral("/a"), QStringLiteral("b")), QStringLiteral("/a/b"));
    EXPECT_EQ(JoinPath(QStringLiteral("/a/"), QStringLiteral("b")), QStringLiteral("/a/b"));
    // A closing backslash already counts as the separator, so no slash is added after it.
    EXPECT_EQ(JoinPath(QStringLiteral("C:\\a\\"), QStringLiteral("b")), QStringLiteral("C:\\a\\b"));
    // An empty folder adds no separator: "/b" would turn a relative name into an absolute path.
    EXPECT_EQ(JoinPath(QString(), QStringLiteral("b")), QStringLiteral("b"));
}

} // namespace
} // namespace platform
