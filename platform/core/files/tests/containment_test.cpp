/*
 * Checks that PathUnderRoot and IsPathUnderRoot keep paths within a root folder, with .. steps,
 * symbolic links and backslashes taken into account. Each test builds a fresh tree of real folders
 * and links in a temporary directory. PathUnderRoot takes a name relative to the root, in which a
 * backslash separates folders, and gives a path or nothing. IsPathUnderRoot judges a finished
 * path, and what the first function accepts is passed on to the second, so the two must agree.
 */
#include "files/Containment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

// root/         the folder names are built under
//   sub/
//   inner ->    root/sub
//   out ->      outside/
//   dangle ->   outside/new.txt (does not exist yet)
// outside/
// rootx/        shares root's name as a prefix
class ContainmentFixture {
public:
    ContainmentFixture()
    {
        const QDir base(m_dir.path());
        base.mkpath(QStringLiteral("root/sub"));
        base.mkpath(QStringLiteral("outside"));
        base.mkpath(QStringLiteral("rootx"));
        QFile::link(Root() + QStringLiteral("/sub"), Root() + QStringLiteral("/inner"));
        QFile::link(Outside(), Root() + QStringLiteral("/out"));
        // The link's target is missing but its folder exists, so opening root/dangle for writing
        // would create a file outside the root.
        QFile::link(Outside() + QStringLiteral("/new.txt"), Root() + QStringLiteral("/dangle"));
    }

    QString Root() const { return m_dir.path() + QStringLiteral("/root"); }
    QString Outside() const { return m_dir.path() + QStringLiteral("/outside"); }
    QString Base() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

struct NameCase {
    const char* name;
    const char* relativeName;
    // False also for the empty name and for the root itself, although IsPathUnderRoot accepts the
    // root as lying under itself.
    bool staysUnder;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// The .. steps are judged by where they end: sub/../a.txt goes down one folder and up one and
// stays in root, while sub/../../outside/a.txt goes down one and up two and lands beside it.
const NameCase kNameCases[] = {
    {"PlainName", "a.txt", true},
    {"NestedWithBackslash", "sub\\a.txt", true},
    {"DotDotThatStaysInside", "sub/../a.txt", true},
    {"LinkThatStaysInside", "inner/a.txt", true},
    {"DotDotOut", "../a.txt", false},
    {"BackslashDotDotOut", "..\\a.txt", false},
    {"DeepDotDotOut", "sub/../../outside/a.txt", false},
    {"DotDotIntoSiblingWithSamePrefix", "../rootx/a.txt", false},
    {"Absolute", "/etc/passwd", false},
    {"AbsoluteWithBackslash", "\\etc\\passwd", false},
    {"DriveLetter", "C:\\a.txt", false},
    {"Empty", "", false},
    {"RootItself", ".", false},
    {"LinkOut", "out/a.txt", false},
    {"DanglingLinkOut", "dangle", false},
};

class PathUnderRootTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PathUnderRootTest, KeepsANameFromDataUnderItsRoot)
{
    const NameCase& c = GetParam();
    ContainmentFixture fixture;
    const std::optional<QString> path = PathUnderRoot(fixture.Root(), QString::fromUtf8(c.relativeName));
    EXPECT_EQ(path.has_value(), c.staysUnder);
    if (path) {
        EXPECT_TRUE(IsPathUnderRoot(fixture.Root(), *path));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PathUnderRootTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsPathUnderRootTest, ComparesWholeFolderNamesNotPrefixes)
{
    ContainmentFixture fixture;
    EXPECT_TRUE(IsPathUnderRoot(fixture.Root(), fixture.Root()));
    // A trailing slash on either side does not change the answer.
    EXPECT_TRUE(IsPathUnderRoot(fixture.Root() + u'/', fixture.Root() + QStringLiteral("/sub/")));
    EXPECT_FALSE(IsPathUnderRoot(fixture.Root(), fixture.Base() + QStringLiteral("/rootx/a")));
    EXPECT_FALSE(IsPathUnderRoot(fixture.Root(), fixture.Base()));
    // As text this path lies under root, but out is a link to the outside folder, so the file
    // would be opened there.
    EXPECT_FALSE(IsPathUnderRoot(fixture.Root(), fixture.Root() + QStringLiteral("/out/a")));
    // An empty root contains no path, rather than every path.
    EXPECT_FALSE(IsPathUnderRoot(QString(), fixture.Root()));
}

// The path checked is the path the caller opens: a backslash in it is a
// letter of a name, so "root\sub\x" is a file beside the folder "root/",
// never inside it. The root may be stored with backslashes.
struct SeparatorCase {
    const char* name;
    const char* root;
    const char* path;
    bool under;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << c.name; }

// A backslash is read differently on each side. The root root\sub means root/sub and so contains
// root/sub/x, even though a folder literally named root\sub exists as well. In the path root\sub/x
// the same letters name that literal folder, and root/sub\x is one file directly in root.
const SeparatorCase kSeparatorCases[] = {
    {"BackslashNameBesideTheFolder", "root", "root\\sub\\x", false},
    {"BackslashNameOfAFolderBeside", "root", "root\\sub/x", false},
    {"BackslashLetterInsideTheFolder", "root", "root/sub\\x", true},
    {"RootStoredWithBackslashes", "root\\sub", "root/sub/x", true},
};

class IsPathUnderRootSeparatorTest : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(IsPathUnderRootSeparatorTest, ChecksThePathAsItWillBeOpened)
{
    const SeparatorCase& c = GetParam();
    ContainmentFixture fixture;
    // The names with backslashes exist, as a received folder would bring them.
    QDir(fixture.Base()).mkpath(QStringLiteral("root\\sub"));
    // Opening for writing is enough to create the empty file, and the temporary QFile closes it at
    // the end of the statement.
    QFile(fixture.Base() + QStringLiteral("/root\\sub\\x")).open(QIODevice::WriteOnly);
    const QString path = fixture.Base() + u'/' + QString::fromUtf8(c.path);
    EXPECT_EQ(IsPathUnderRoot(fixture.Base() + u'/' + QString::fromUtf8(c.root), path), c.under);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsPathUnderRootSeparatorTest, ::testing::ValuesIn(kSeparatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsPathUnderRootTest, RootReachedThroughALinkStillContainsItsFiles)
{
    ContainmentFixture fixture;
    // Both sides have to be resolved: inner leads to root/sub, yet as text root/inner is no prefix
    // of root/sub/a. The file a is never created, so a path that does not exist yet gets an answer
    // too.
    EXPECT_TRUE(IsPathUnderRoot(fixture.Root() + QStringLiteral("/inner"), fixture.Root() + QStringLiteral("/sub/a")));
}

} // namespace
} // namespace platform
