/*
 * Checks the summary read from a project list and its documents: sizes, numbers of walls and
 * areas, and the databases gathered over the documents. Each test writes its files first and then
 * reads the summary once.
 */
#include "ProjectSummary.h"

#include "HostProjectFixture.h"

namespace {

class ProjectSummaryTest : public HostProjectTestBase
{
};

// Each document has two walls; the root's attributes, the databases and the number of areas vary.
QByteArray Document(const char* root, const char* databases, int areas)
{
    QByteArray xml = "<QuarnDoc " + QByteArray(root) + "><WallList><Wall/><Wall/></WallList>" + databases + "<TileAreaList>";
    for (int i = 0; i < areas; ++i)
        xml += "<TileArea/>";
    return xml + "</TileAreaList></QuarnDoc>";
}

TEST_F(ProjectSummaryTest, ListsEachDocumentThatLoadsAndEachDatabaseOnce)
{
    // "chybi.xml" is listed but never written. It must be skipped without ending the run, so the
    // document after it still counts.
    WriteList({{"byt_0.xml", 1}, {"byt_1.xml", 1}, {"chybi.xml", 1}, {"byt_2.xml", 1}});
    Write(InFolder("byt_0.xml"), Document(R"(width="3040" height="2540")",
                                          R"(<Databases><DB fileName="KV"/><DB fileName="Rako"/></Databases>)", 3));
    Write(InFolder("byt_1.xml"), Document(R"(height="100")", R"(<Databases><DB fileName="rako"/></Databases>)", 0));
    Write(InFolder("byt_2.xml"), Document("", R"(<Databases><DB fileName="KV"/></Databases>)", 1));
    const HostProjectSummary summary = ReadProjectSummary(project);
    EXPECT_EQ(summary.hostProjectFile, "Byt.dmq");
    EXPECT_EQ(summary.listPath, project.listPath);
    ASSERT_EQ(summary.documents.size(), 3);
    EXPECT_EQ(summary.documents[0].path, InFolder("byt_0.xml"));
    EXPECT_EQ(summary.documents[0].width, 3040);
    EXPECT_EQ(summary.documents[0].height, 2540);
    EXPECT_EQ(summary.documents[0].areas, 3);
    EXPECT_EQ(summary.documents[0].walls, 2);
    // The second document stores no width, which reads as 0.
    EXPECT_EQ(summary.documents[1].width, 0);
    // Names are compared with regard to case, so "Rako" and "rako" both stay, while the second
    // "KV" is dropped. The order is that of first appearance.
    EXPECT_EQ(summary.databases, QStringList({"KV", "Rako", "rako"}));
    // The missing document was reported.
    EXPECT_EQ(fixture.ui.messages().size(), 1);
}

TEST_F(ProjectSummaryTest, AChosenListThatDoesNotLoadGivesAnEmptySummary)
{
    // An unclosed element, so the list fails to parse; one message and an empty summary follow.
    Write(ListPath("Jiny.xml"), "<QuarnDomalProject");
    project.hostProjectName.clear();
    const HostProjectSummary summary = ReadProjectSummary(project, ListPath("Jiny.xml"));
    EXPECT_TRUE(summary.documents.isEmpty());
    EXPECT_TRUE(summary.databases.isEmpty());
    EXPECT_EQ(summary.hostProjectFile, "");
    EXPECT_EQ(fixture.ui.messages().size(), 1);
}

} // namespace
