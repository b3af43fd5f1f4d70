/*
 * Checks how sides of walls, beams, supports and chimneys are read from a fake host model, found
 * by id or by a picked point, and turned into records with an outline and holes. A
 * CDomalElementList reads an element when a side of it is first asked for and keeps it, so the
 * side pointers used here belong to a list that must outlive them. Further tests cover geometry
 * too large or not a number, the removal of a host object through its record, and the height and
 * existence queries, which work without an element list.
 */
#include "CDomalElementList.h"
#include "CHostObjectRecord.h"
#include "HostElementQueries.h"
#include "ElementModel.h"

#include "hostside/HostSideLimits.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Items = std::vector<Ref<DispatchObject>>;

// Compares plan positions in metres. The fatal assertion below ends this helper and not the
// calling test, which runs on after a wrong type.
void ExpectSide(const CDomalSide* side, HostPoint start, HostPoint end)
{
    const auto* wallSide = dynamic_cast<const CDomalWallSide*>(side);
    ASSERT_NE(wallSide, nullptr);
    EXPECT_NEAR(wallSide->start.x, start.x, 1e-5f);
    EXPECT_NEAR(wallSide->start.y, start.y, 1e-5f);
    EXPECT_NEAR(wallSide->end.x, end.x, 1e-5f);
    EXPECT_NEAR(wallSide->end.y, end.y, 1e-5f);
}

TEST(HostElements, WallSideRecordWithItsDoor)
{
    ElementModel model;
    CDomalElementList elements;
    CDomalSide* side = elements.FindSideById(HostObject(model.application), 7, 1, actWall);
    ASSERT_NE(side, nullptr);
    // The same pointer and a size of one show that the second search found the kept element and
    // didn't add another.
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 7, 1, actWall), side);
    EXPECT_EQ(elements.Size(), 1u);

    const auto record = side->BuildSideRecord(5);

    ASSERT_NE(record, nullptr);
    // The text is the element id and the side index joined by an underscore.
    EXPECT_EQ(record->idText, QStringLiteral("7_1"));
    EXPECT_EQ(record->textureColor, 0x445566u);
    ASSERT_EQ(record->outline.size(), 4u);
    // Record points are in the side's own plane: x runs along the wall and y upward, so the third
    // corner of a 4 m wall 2.7 m high is (4.0, 2.7).
    EXPECT_FLOAT_EQ(record->outline[2].x, 4.0f);
    EXPECT_FLOAT_EQ(record->outline[2].y, 2.7f);
    ASSERT_EQ(record->holes.size(), 1u);
    const auto& door = record->holes[0].points;
    ASSERT_EQ(door.size(), 4u);
    // The door runs from 1.0 to 1.9 m along the wall, and its first point is at the far jamb. The
    // tolerance allows for single precision sums.
    EXPECT_NEAR(door[0].x, 1.9f, 1e-5f);
    EXPECT_NEAR(door[1].x, 1.0f, 1e-5f);
    EXPECT_NEAR(door[2].y, 2.0f, 1e-5f);
}

// Geometry a script can give the host's model: each side is read without a
// fault and is refused whole before anything is rounded.
struct HostileWallCase
{
    std::string name;
    std::vector<float> wallEnds; // x1, y1, x2, y2
    float wallTop;
    std::vector<float> doorPosition; // plan x, y
    float doorHalfWidth;
    bool fits;
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const HostileWallCase& c) { return out << c.name; }

class HostileWalls : public testing::TestWithParam<HostileWallCase>
{
};

TEST_P(HostileWalls, ReadWithoutFaultAndRefusedUnlessTheyFit)
{
    const HostileWallCase& c = GetParam();
    ElementModel model;
    std::vector<Variant> ends;
    for (float v : c.wallEnds)
        ends.emplace_back(v);
    // Replaces both the segment's ends and its top, so each case fully sets the wall's length and
    // height.
    model.segment->Out(QStringLiteral("GetPos"), ends).Set(QStringLiteral("zTop"), Variant(c.wallTop));
    model.door->Out(QStringLiteral("GetPos"), {Variant(c.doorPosition[0]), Variant(c.doorPosition[1])});
    const float h = c.doorHalfWidth;
    // The polygon is centred on the door's position: with a half width of 0.45 at x 1.45 it covers
    // 1.0 to 1.9 m of the wall.
    model.door->Out(QStringLiteral("GetPolygons"),
                    {Obj(fakehost::PointCollection({{-h, 0}, {h, 0}, {h, 2.0f}, {-h, 2.0f}}, &model.journal)),
                     Variant(Ref<DispatchObject>()), Variant(0.1f), Variant(0.1f)});
    CDomalElementList elements;
    CDomalSide* side = elements.FindSideById(HostObject(model.application), 7, 1, actWall);
    ASSERT_NE(side, nullptr);

    CDomalSideRecordList records;
    records.push_back(side->BuildSideRecord(5));

    // Even unusable geometry must give a record here; the refusal is left to the check of the
    // whole record list below.
    ASSERT_NE(records.front(), nullptr);
    EXPECT_EQ(DomalSidesFitWorkspace(records), c.fits);
}

// Comparisons with NaN are false, so a check that only looks for values above a limit would let it
// through. The NaN cases hold the check to refusing it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each refused case spoils one value of the plain wall. A 90 m wall fits and a 1000 m one doesn't,
// so the limit on length lies between them. The wall of no length has no direction to place its
// door along, yet must still be read and accepted.
INSTANTIATE_TEST_SUITE_P(
    Geometry, HostileWalls,
    testing::Values(HostileWallCase{"PlainWall", {0, 0, 4, 0}, 2.7f, {1.45f, 0}, 0.45f, true},
                    HostileWallCase{"WallOf90m", {0, 0, 90, 0}, 2.7f, {1.45f, 0}, 0.45f, true},
                    HostileWallCase{"DoorAt1e9", {0, 0, 4, 0}, 2.7f, {1e9f, 0}, 0.45f, false},
                    HostileWallCase{"DoorAtNaN", {0, 0, 4, 0}, 2.7f, {kNaN, 0}, 0.45f, false},
                    HostileWallCase{"DoorWidthNaN", {0, 0, 4, 0}, 2.7f, {1.45f, 0}, kNaN, false},
                    HostileWallCase{"DoorOf1e9", {0, 0, 4, 0}, 2.7f, {1.45f, 0}, 1e9f, false},
                    HostileWallCase{"ZeroLengthWallWithADoor", {2, 2, 2, 2}, 2.7f, {1.45f, 0}, 0.45f, true},
                    HostileWallCase{"WallOf1e9m", {0, 0, 1e9f, 0}, 2.7f, {1.45f, 0}, 0.45f, false},
                    HostileWallCase{"WallOf1km", {0, 0, 1000, 0}, 2.7f, {1.45f, 0}, 0.45f, false},
                    HostileWallCase{"WallEndNaN", {0, 0, kNaN, 0}, 2.7f, {1.45f, 0}, 0.45f, false},
                    HostileWallCase{"Side1e7mHigh", {0, 0, 4, 0}, 1e7f, {1.45f, 0}, 0.45f, false}),
    [](const testing::TestParamInfo<HostileWallCase>& info) { return info.param.name; });

TEST(HostElements, SideIndexPastTheWallFindsNothing)
{
    ElementModel model;
    CDomalElementList elements;
    // Wall 7 does have a side 1, so the three searches fail for one reason each: the index, the
    // element type and the id.
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 7, 3, actWall), nullptr);
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 7, 1, actFloor), nullptr);
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 99, 1, actWall), nullptr);
}

TEST(HostElements, CoverLinksWithTheSideItBelongsTo)
{
    ElementModel model;
    CDomalElementList elements;
    // A beam's covers are numbered four above the sides they belong to: cover 5 links to side 1
    // and cover 8 to side 4.
    for (int32_t index : {5, 8}) {
        auto* cover = dynamic_cast<CDomalHorzSide*>(
            elements.FindSideById(HostObject(model.application), 41, index, actUnterzug));
        ASSERT_NE(cover, nullptr);
        ASSERT_NE(cover->linkedSide, nullptr);
        EXPECT_EQ(cover->linkedSide->GetSideIndex(), index - 4);
        // The link has to hold in both directions, so a change to one end must keep the other in
        // step.
        EXPECT_EQ(cover->linkedSide->linkedCover, cover);
    }
}

TEST(HostElements, SupportAndChimneyFootprints)
{
    ElementModel model;
    CDomalElementList elements;
    // The first side of each footprint runs along y at constant x, 0.6 m long, because both
    // pillars are turned by a quarter.
    ExpectSide(elements.FindSideById(HostObject(model.application), 21, 1, actSupport), {2.1f, 1.7f}, {2.1f, 2.3f});
    ExpectSide(elements.FindSideById(HostObject(model.application), 31, 1, actChimney), {4.1f, 2.7f}, {4.1f, 3.3f});
    const auto record = elements.FindSideById(HostObject(model.application), 21, 1, actSupport)->BuildSideRecord(5);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->outline[2].y, 2.5f); // to the ceiling
}

TEST(HostElements, SupportOfTypeZeroHasNoSides)
{
    ElementModel model;
    // The other tests find side 1 of this same support, so the type alone makes the difference.
    model.support->Set(QStringLiteral("Type"), Variant(int32_t(0)));
    CDomalElementList elements;
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 21, 1, actSupport), nullptr);
}

TEST(HostElements, PickOnlyTheKindsOfTheTool)
{
    ElementModel model;
    CDomalElementList elements;
    // The point lies 0.1 m from the support's side at x 2.1. With walls alone allowed that side
    // must not be returned, though it is close; adding supports to the mask finds it.
    EXPECT_EQ(elements.PickSide(HostObject(model.application), 2.2f, 2.0f, CDomalElementList::kPickWalls), nullptr);
    CDomalSide* side = elements.PickSide(HostObject(model.application), 2.2f, 2.0f,
                                         CDomalElementList::kPickWalls | CDomalElementList::kPickSupports);
    ExpectSide(side, {2.1f, 1.7f}, {2.1f, 2.3f});
}

TEST(HostElements, FailedReadLeavesNoElement)
{
    ElementModel model;
    // The element is found but its reading breaks off, and nothing half read may stay in the list
    // for a later search to return.
    model.segment->Fail(QStringLiteral("zTop"), platform::E_FAIL);
    CDomalElementList elements;
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 7, 1, actWall), nullptr);
    EXPECT_EQ(elements.Size(), 0u);
}

TEST(HostObjectRecord, RemoveTakesTheObjectOutOnce)
{
    QStringList journal;
    auto object = fakehost::Make("IObject3D", &journal);
    object->Set(QStringLiteral("RemoveFromWorld"), Variant(true)).Set(QStringLiteral("Delete"), Variant(true));
    {
        // This record goes out of scope at once, to show that its destructor makes no call on the
        // host object.
        CHostObjectRecord kept(HostObject(object), QStringLiteral("dum.xml:3"));
    }
    EXPECT_TRUE(journal.isEmpty()); // a dropped record leaves the object
    CHostObjectRecord record(HostObject(object), QStringLiteral("dum.xml:3"));
    EXPECT_TRUE(record.Remove());
    // The order is part of the check: the object leaves the world before it is deleted.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("IObject3D.RemoveFromWorld"), QStringLiteral("IObject3D.Delete")}));
    // A second removal reports false and makes no more calls, so the journal stays at two entries.
    EXPECT_FALSE(record.Remove());
    EXPECT_EQ(journal.size(), 2);
}

struct InfoCase
{
    std::string name;
    int32_t type;
    int32_t id;
    int32_t side;
    // Expected height in metres, or -1 where the element is missing or its type has none.
    float height;
    bool exists;
};

std::ostream& operator<<(std::ostream& out, const InfoCase& c) { return out << c.name; }

class ElementInfo : public testing::TestWithParam<InfoCase>
{
};

TEST_P(ElementInfo, HeightAndExistence)
{
    const InfoCase& c = GetParam();
    ElementModel model;
    // Starts at a value other than the expected 10, so the query must have filled it in, also for
    // elements that don't exist.
    int32_t storyId = 0;
    const std::optional<float> height =
        GetElementInfo(HostObject(model.application), c.type, c.id, c.side, storyId);
    // A missing element is an answer of -1, not an empty optional, so a value is required in each
    // case.
    ASSERT_TRUE(height);
    EXPECT_FLOAT_EQ(*height, c.height);
    EXPECT_EQ(storyId, 10);
    // Comparing optionals keeps an empty answer apart from a plain false.
    EXPECT_EQ(ElementExists(HostObject(model.application), c.type, c.id), std::optional<bool>(c.exists));
}

// The support reports its own height of 2.0 here, while its side record is drawn 2.5 high, up to
// the ceiling. The last case pairs a type outside the known ones with an id that does exist as a
// wall.
INSTANTIATE_TEST_SUITE_P(Elements, ElementInfo,
                         testing::Values(InfoCase{"WallSegmentHeight", actWall, 7, 1, 2.7f, true},
                                         InfoCase{"SupportToTheCeilingKeepsItsHeight", actSupport, 21, 1, 2.0f, true},
                                         InfoCase{"BeamHeight", actUnterzug, 41, 1, 0.3f, true},
                                         InfoCase{"MissingSupport", actSupport, 99, 1, -1.0f, false},
                                         InfoCase{"RoomsHaveNoHeight", actFloor, 5, 1, -1.0f, false},
                                         InfoCase{"UnknownType", 6, 7, 1, -1.0f, false}),
                         [](const testing::TestParamInfo<InfoCase>& info) { return info.param.name; });

} // namespace
