/*
 * Runs the three path functions over one table, each row as a test of its own. The rows fix that
 * slash and backslash both separate, that the last one of either kind ends the folder, and that
 * the title ends at the last dot.
 */
#include "text/PathText.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* name;
    QString path;
    QString folder;
    QString fileName;
    QString title;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the row's name instead of
// its bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// A path without a dot is its own title, but a dot in the folder alone leaves the title empty.
const PathCase kPathCases[] = {
    {"FullPath", QStringLiteral("C:\\dir\\plan.b.xml"), QStringLiteral("C:\\dir"), QStringLiteral("plan.b.xml"),
     QStringLiteral("plan.b")},
    {"DotInFolderOnly", QStringLiteral("C:\\dir.x\\plan"), QStringLiteral("C:\\dir.x"), QStringLiteral("plan"), QString()},
    {"NameOnly", QStringLiteral("plan"), QString(), QStringLiteral("plan"), QStringLiteral("plan")},
    {"NameWithDot", QStringLiteral("plan.xml"), QString(), QStringLiteral("plan.xml"), QStringLiteral("plan")},
    {"EndsInBackslash", QStringLiteral("C:\\dir\\"), QStringLiteral("C:\\dir"), QString(), QString()},
    {"Empty", QString(), QString(), QString(), QString()},
    {"Slashes", QStringLiteral("/home/u/plan.b.xml"), QStringLiteral("/home/u"), QStringLiteral("plan.b.xml"),
     QStringLiteral("plan.b")},
    {"MixedSeparators", QStringLiteral("/data\\tiles/wood.jpg"), QStringLiteral("/data\\tiles"),
     QStringLiteral("wood.jpg"), QStringLiteral("wood")},
    {"HiddenFile", QStringLiteral("C:\\dir\\.quarn"), QStringLiteral("C:\\dir"), QStringLiteral(".quarn"), QString()},
};

class PathTextTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTextTest, CutsThePathIntoItsPieces)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(PathGetFolder(c.path), c.folder);
    EXPECT_EQ(PathGetFileName(c.path), c.fileName);
    EXPECT_EQ(PathGetTitle(c.path), c.title);
}

// The row's name becomes part of the test's name, so it must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Cases, PathTextTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
