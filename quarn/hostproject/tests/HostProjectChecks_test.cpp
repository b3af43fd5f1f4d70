/*
 * Checks a project's stored documents against a host that answers from tables: wall heights,
 * storeys, wall lists and the search for a wall or hole. A test fills the host's tables, has
 * WriteList make and open a list, and writes small documents into the project's folder. It then
 * calls the checking functions with the project and compares their result, the messages shown and
 * sometimes the host's record of calls. InFolder reads the project's folder, so the list is opened
 * before documents are written there.
 */
#include "HostProjectChecks.h"

#include "HostProjectFixture.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

namespace {

// A document whose walls are the entries given as
// "type id side height" texts.
QByteArray DocumentWithWalls(const QStringList& walls, const QStringList& holes = {})
{
    QByteArray xml = "<QuarnDoc width=\"3040\" height=\"2740\"><WallList>";
    for (const QString& wall : walls) {
        const QStringList v = wall.split(' ');
        // The entry "2 7 1 2700" becomes type 2, id 7, side 1, height 2700. All four parts must be
        // given, since they are read without a check.
        xml += QStringLiteral(R"(<Wall constructionType="%1" id="%2" sideIndex="%3" height="%4">)"
                              R"(<Segment i="0" type="0" aX="0" aY="20" bX="0" bY="20" cX="10" cY="20" dX="10" dY="20"/></Wall>)")
                   .arg(v[0], v[1], v[2], v[3])
                   .toUtf8();
    }
    xml += "</WallList><HoleList>";
    for (const QString& hole : holes) {
        const QStringList v = hole.split(' ');
        xml += QStringLiteral(R"(<Hole id="%1" sideIndex="%2"/>)").arg(v[0], v[1]).toUtf8();
    }
    xml += "</HoleList></QuarnDoc>";
    return xml;
}

struct HeightCase
{
    const char* name;
    float metres;
    float millimetres;
};

// GoogleTest calls this to name the case in a failure; otherwise it would print the bytes of the
// struct.
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class HostHeights : public testing::TestWithParam<HeightCase>
{
};

TEST_P(HostHeights, AreWholeMillimetresFromTheNearestMicrometre)
{
    EXPECT_EQ(HostMillimetres(GetParam().metres), GetParam().millimetres);
}

// 2.7f is really about 2.70000005 m, so rounding up at once could give 2701; going to the nearest
// micrometre first leaves 2700. A true fraction still goes up: 2.5004 m is 2500.4 mm and gives
// 2501.
const HeightCase kHeightCases[] = {
    {"FloatNoiseAboveAWholeMillimetre", 2.7f, 2700.0f},
    {"ExactlyWhole", 2.5f, 2500.0f},
    {"AFractionGoesUp", 2.5004f, 2501.0f},
    {"MoreThanOneMillimetre", 2.7014f, 2702.0f},
};

INSTANTIATE_TEST_SUITE_P(HostProject, HostHeights, testing::ValuesIn(kHeightCases),
                         [](const testing::TestParamInfo<HeightCase>& info) { return info.param.name; });

struct CompareCase
{
    const char* name;
    QStringList walls;
    // Millimetres, the host's height less the stored one: 2500 against 2600 gives -100.
    float difference;
    std::optional<int32_t> storey;
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, because the base is already a testing::Test.
class StoredHeights : public HostProjectTestBase, public testing::WithParamInterface<CompareCase>
{
};

TEST_P(StoredHeights, AreComparedWithTheHost)
{
    // Wall 7 is 2.7 m high on storey 3, wall 8 2.7014 m on storey 4, support
    // 9 2.5 m on storey 3; beam 10 is never compared; wall 11 is gone.
    host.elements[{2, 7}] = {2.7f, 3};
    host.elements[{2, 8}] = {2.7014f, 4};
    host.elements[{4, 9}] = {2.5f, 3};
    host.elements[{3, 10}] = {1.0f, 5};
    // Types 0 and 1 exist in the table, yet the fake gives them no height and reports storey 99,
    // which must not reach the result.
    host.elements[{0, 1}] = {};
    host.elements[{1, 1}] = {};
    WriteList({{"byt_0.xml", 1}});
    Write(InFolder("byt_0.xml"), DocumentWithWalls(GetParam().walls));
    std::optional<int32_t> storey;
    EXPECT_EQ(CompareDocWallHeights(project, QStringLiteral("byt_0.xml"), storey), GetParam().difference);
    EXPECT_EQ(storey, GetParam().storey);
}

// The storey comes from the last entry that sets one: walls 7 and 8 give 4, and a ceiling after
// wall 7 replaces 3 with -2. Beam 10 sets storey 5, but its 1000 mm against 100 adds no
// difference.
const CompareCase kCompareCases[] = {
    {"SameHeight", {"2 7 0 2700"}, 0.0f, 3},
    {"TwoMillimetresHigher", {"2 7 0 2700", "2 8 1 2700"}, 2.0f, 4},
    {"ASupportLower", {"4 9 0 2600"}, -100.0f, 3},
    {"ABeamIsNotCompared", {"3 10 0 100"}, 0.0f, 5},
    {"AFloorSetsNoStorey", {"0 1 1 0"}, 0.0f, std::nullopt},
    {"ACeilingLastIsMinusTwo", {"2 7 0 2700", "1 1 0 0"}, 0.0f, -2},
    {"AWallThatIsGoneSetsNoStorey", {"2 11 0 2000"}, 0.0f, std::nullopt},
    {"NoWalls", {}, 0.0f, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(HostProject, StoredHeights, testing::ValuesIn(kCompareCases),
                         [](const testing::TestParamInfo<CompareCase>& info) { return info.param.name; });

struct WallListCase
{
    const char* name;
    QStringList walls;
    bool checkSides;
    bool valid;
    // The types passed to SideExists, in order; this shows which entries had their side looked up.
    QList<int32_t> sidesAsked;
};

void PrintTo(const WallListCase& c, std::ostream* os) { *os << c.name; }

class WallLists : public HostProjectTestBase, public testing::WithParamInterface<WallListCase>
{
};

TEST_P(WallLists, AreValidWhileTheHostHasTheirElements)
{
    host.elements[{2, 7}] = {2.7f, 3};
    host.elements[{0, 5}] = {};
    host.sides.insert({2, 7, 1});
    WriteList({{"byt_0.xml", 1}});
    Write(InFolder("byt_0.xml"), DocumentWithWalls(GetParam().walls));
    EXPECT_EQ(ReadWallList(project, QStringLiteral("byt_0.xml"), GetParam().checkSides), GetParam().valid);
    EXPECT_EQ(host.sidesAsked, GetParam().sidesAsked);
}

// Only side 1 of wall 7 is in the table. In AnElementGone wall 8 fails as an element, so no second
// side is asked for.
const WallListCase kWallListCases[] = {
    {"AllThere", {"2 7 1 2700", "0 5 1 0"}, true, true, {2}},
    {"AnElementGone", {"2 7 1 2700", "2 8 0 2700"}, true, false, {2}},
    {"ASideGone", {"2 7 0 2700"}, true, false, {2}},
    {"SidesNotChecked", {"2 7 0 2700"}, false, true, {}},
    {"ARoomHasNoSideToCheck", {"0 5 1 0"}, true, true, {}},
    {"NoWalls", {}, true, true, {}},
};

INSTANTIATE_TEST_SUITE_P(HostProject, WallLists, testing::ValuesIn(kWallListCases),
                         [](const testing::TestParamInfo<WallListCase>& info) { return info.param.name; });

class HostProjectChecks : public HostProjectTestBase
{
};

TEST_F(HostProjectChecks, AMissingDocumentIsInvalidAndFoundNowhere)
{
    WriteList({{"byt_0.xml", 1}, {"byt_1.xml", 1}});
    Write(InFolder("byt_1.xml"), DocumentWithWalls({"2 7 1 2700"}, {"30 2"}));
    EXPECT_FALSE(ReadWallList(project, QStringLiteral("byt_0.xml"), true));
    // Side -1 matches a hole on any side. The last argument chooses what is searched: true the
    // holes, false the walls, so wall 7 is found only with false.
    EXPECT_EQ(ReadProjectHoleLists(project, 30, -1, true), "byt_1.xml");
    EXPECT_EQ(ReadProjectHoleLists(project, 30, 2, true), "byt_1.xml");
    EXPECT_EQ(ReadProjectHoleLists(project, 30, 1, true), "");
    EXPECT_EQ(ReadProjectHoleLists(project, 7, 1, false), "byt_1.xml");
    EXPECT_EQ(ReadProjectHoleLists(project, 7, 1, true), "");
}

TEST_F(HostProjectChecks, AListedNameOutsideTheFolderIsRefused)
{
    // The file does exist and holds wall 7, so the refusal comes from the name and not from a
    // failed read.
    Write(fixture.FilePath("venku.xml"), DocumentWithWalls({"2 7 1 2700"}));
    WriteList({{"../venku.xml", 1}});
    EXPECT_FALSE(ReadWallList(project, QStringLiteral("../venku.xml"), false));
    EXPECT_EQ(ReadProjectHoleLists(project, 7, -1, false), "");
}

TEST_F(HostProjectChecks, ChangedHeightsAreTransformedAfterOneWarning)
{
    host.elements[{2, 7}] = {2.7014f, 3};
    WriteList({{"byt_0.xml", 1}, {"byt_1.xml", 1}, {"byt_2.xml", 1}});
    for (const char* name : {"byt_0.xml", "byt_1.xml", "byt_2.xml"})
        Write(InFolder(QString::fromLatin1(name)), DocumentWithWalls({"2 7 0 2700"}));
    EXPECT_TRUE(CheckDocsAgainstDomal(project));
    EXPECT_EQ(fixture.ui.messageIds(), QList<uint32_t>({116}));
    platform::XmlDocument shifted;
    ASSERT_TRUE(shifted.load(InFolder("byt_2.xml")));
    // The host's 2.7014 m becomes 2702. Reading the third document back from disk shows that the
    // change was saved beyond the first one, and a second check then finds nothing to do.
    EXPECT_EQ(shifted.elements("Wall").value(0).attribute("height"), "2702");
    EXPECT_FALSE(CheckDocsAgainstDomal(project));
}

TEST_F(HostProjectChecks, DocumentsOnTwoStoreysOfferAReloadEvenWithoutAChange)
{
    // Both walls match their stored 2700, so only the storeys 3 and 4 can cause message 117.
    // Answering No returns false and leaves the host untouched.
    host.elements[{2, 7}] = {2.7f, 3};
    host.elements[{2, 8}] = {2.7f, 4};
    WriteList({{"byt_0.xml", 1}, {"byt_1.xml", 1}});
    Write(InFolder("byt_0.xml"), DocumentWithWalls({"2 7 0 2700"}));
    Write(InFolder("byt_1.xml"), DocumentWithWalls({"2 8 0 2700"}));
    fixture.ui.answerMessage(platform::MessageAnswer::No);
    EXPECT_FALSE(CheckDocsAgainstDomal(project));
    EXPECT_EQ(fixture.ui.messageIds(), QList<uint32_t>({117}));
    EXPECT_TRUE(host.journal.isEmpty());
}

} // namespace
