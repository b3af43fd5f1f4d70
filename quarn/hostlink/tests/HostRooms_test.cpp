/*
 * Runs the room reading against a scripted object tree in place of the host and checks the
 * outline, holes and colour that end up in a side record. HostModel builds that tree: an
 * application holds one building, the building two storeys, and each storey one room. The objects
 * of a model share one journal of calls, which some tests clear and then count to see how often a
 * wall side was asked for. Tests of failing or odd answers change the script of an object the
 * model keeps before they start the reading.
 */
#include "FakeHost.h"
#include "HostRooms.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using fakehost::Object;
using platform::DispatchObject;
using platform::Ref;
using platform::Variant;
using Items = std::vector<Ref<DispatchObject>>;

// Builds the reference at the moment of the call, so the SetLater answers below can capture a
// plain pointer instead of holding a reference to a parent.
Variant RefTo(DispatchObject* object) { return Variant(Ref<DispatchObject>(object)); }

// Storeys 10 and 11 of one building. On storey 10 the room 5 of the sides
// from (1,1), (5,1), (5,4), (1,4), with a type-1 support at (2, 2) to the
// ceiling (0.6 x 0.2, angle π/2 in radians), a chimney at (4, 3) that does not
// reach it (0.6 x 0.2, angle 90 in degrees) and an upstand beam; a ceiling
// opening of storey 10 reaches into the room's plan. Storey 11 has room 6
// over the same plan.
class HostModel
{
public:
    // The order matters: Story() takes the pointer of building, and Room() is handed the pointer
    // of its storey, so each parent has to exist before its children are made.
    HostModel()
    {
        building = Make("IBuilding");
        story10 = Story(10);
        story11 = Story(11);
        room5 = Room(5, story10.Get());
        room6 = Room(6, story11.Get());
        building->Set(QStringLiteral("Stories"), Variant(Ref<DispatchObject>(
                                                     fakehost::Collection("IStoryCollection", {story10, story11}, &journal))));
        application = Make("IDomal");
        application->Set(QStringLiteral("Buildings"),
                         Variant(Ref<DispatchObject>(fakehost::Collection("IBuildingCollection", {building}, &journal))));

        // Kept as a member because tests make its GetPos fail or give its id another type.
        support = Make("ISupport");
        support->Out(QStringLiteral("GetPos"), {Variant(2.0f), Variant(2.0f)})
            .Set(QStringLiteral("id"), Variant(int32_t(21)))
            .Set(QStringLiteral("Type"), Variant(int32_t(1)))
            .Set(QStringLiteral("ToCeiling"), Variant(true))
            .Set(QStringLiteral("width"), Variant(0.6f))
            .Set(QStringLiteral("Thickness"), Variant(0.2f))
            .Set(QStringLiteral("Angle"), Variant(1.5707963f));
        // With ToCeiling false it cuts the floor of room 5 but not the ceiling: 31 is among the
        // holes of the first case below and missing from those of the second.
        auto chimney = Make("IChimney");
        chimney->Out(QStringLiteral("GetPos"), {Variant(4.0f), Variant(3.0f)})
            .Set(QStringLiteral("id"), Variant(int32_t(31)))
            .Set(QStringLiteral("ToCeiling"), Variant(false))
            .Set(QStringLiteral("width"), Variant(0.6f))
            .Set(QStringLiteral("Thickness"), Variant(0.2f))
            .Set(QStringLiteral("Angle"), Variant(90.0f));
        auto beam = Make("IUnterUeberzug");
        // The eight values are four corners in turn: (2,3), (4,3), (4,3.2), (2,3.2). As Ueberzug
        // is true, the beam counts as a hole of the floor and not of the ceiling.
        beam->Out(QStringLiteral("GetPos"), {Variant(2.0f), Variant(3.0f), Variant(4.0f), Variant(3.0f), Variant(4.0f),
                                             Variant(3.2f), Variant(2.0f), Variant(3.2f)})
            .Set(QStringLiteral("id"), Variant(int32_t(41)))
            .Set(QStringLiteral("Ueberzug"), Variant(true));
        // Kept so that a test can change the Count of the collection apart from the support in it.
        supports = fakehost::Collection("ISupportCollection", {support}, &journal);
        story10->Set(QStringLiteral("Supports"), Variant(Ref<DispatchObject>(supports)))
            .Set(QStringLiteral("Chimneys"),
                 Variant(Ref<DispatchObject>(fakehost::Collection("IChimneyCollection", {chimney}, &journal))))
            .Set(QStringLiteral("UnterUeberzuege"),
                 Variant(Ref<DispatchObject>(fakehost::Collection("IUnterUeberzugCollection", {beam}, &journal))))
            .Set(QStringLiteral("CeilingOpenings"),
                 Variant(Ref<DispatchObject>(fakehost::Collection(
                     "ICeilingOpeningsCollection", {Opening({{4.5f, 3.5f}, {6, 3.5f}, {6, 5}})}, &journal))))
            .Set(QStringLiteral("Rooms"),
                 Variant(Ref<DispatchObject>(fakehost::Collection("IRoomCollection", {room5}, &journal))));
        // The host supplies none of these on storey 11: they count as empty.
        story11->Set(QStringLiteral("Supports"), Variant())
            .Set(QStringLiteral("Chimneys"), Variant())
            .Set(QStringLiteral("UnterUeberzuege"), Variant())
            .Set(QStringLiteral("Rooms"),
                     Variant(Ref<DispatchObject>(fakehost::Collection("IRoomCollection", {room6}, &journal))));
    }

    Ref<Object> Make(const char* interfaceName) { return fakehost::Make(interfaceName, &journal); }

    // The inner contour of room 5 or 6, and its wall sides from 0.
    Ref<DispatchObject> InnerContour(int32_t room) { return m_innerContours.at(room); }
    // The index follows the corners in Room(): 0 runs from (1,1) to (5,1), 2 from (5,4) to (1,4).
    // An id or index the model didn't build throws from at().
    Ref<Object> Segment(int32_t room, size_t index) { return m_segments.at(room).at(index); }

    Ref<Object> Story(int32_t id)
    {
        auto story = Make("IStory");
        // The building holds its storeys through Stories. A stored reference back would close a
        // cycle in which neither side is released, so the storey keeps a plain pointer and answers
        // with a reference when asked.
        Object* owner = building.Get();
        story->Set(QStringLiteral("id"), Variant(id)).SetLater(QStringLiteral("Building"), [owner] { return RefTo(owner); });
        return story;
    }

    // The points are in the coordinates of the building, like the wall corners, and not relative
    // to a room.
    Ref<DispatchObject> Opening(const std::vector<std::pair<float, float>>& points)
    {
        auto polygon = Make("IPolygon2D");
        polygon->Set(QStringLiteral("points"),
                     Variant(Ref<DispatchObject>(fakehost::PointCollection(points, &journal))));
        auto opening = Make("ICeilingOpening");
        opening->Set(QStringLiteral("Polygon"), Variant(Ref<DispatchObject>(polygon)));
        return opening;
    }

    // Builds a room with an outer and an inner contour and files the inner one and its sides under
    // the room's id, where InnerContour() and Segment() find them. The two rooms share the same
    // corners, so results differ only through id, storey and what the storeys hold.
    Ref<DispatchObject> Room(int32_t id, Object* story)
    {
        Items segments;
        // Holds the same objects as the collection below, so a failure scripted on one of them
        // later is what the reading meets.
        std::vector<Ref<Object>>& scripted = m_segments[id];
        const float corners[][2] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
        for (int i = 0; i < 4; ++i) {
            auto segment = Make("IWallSegment");
            const auto& a = corners[i];
            // The remainder closes the ring: side 3 runs from (1,4) back to corner 0 at (1,1).
            const auto& b = corners[(i + 1) % 4];
            segment->Out(QStringLiteral("GetPos"), {Variant(a[0]), Variant(a[1]), Variant(b[0]), Variant(b[1])});
            segments.push_back(segment);
            scripted.push_back(segment);
        }
        auto inner = Make("IContur");
        m_innerContours[id] = inner;
        inner->Set(QStringLiteral("Inner"), Variant(true))
            .Set(QStringLiteral("WallSegments"),
                 Variant(Ref<DispatchObject>(fakehost::Collection("IWallSegmentCollection", segments, &journal))));
        // It comes first in the collection and has no WallSegments, so the expected four corners
        // can only come from the contour whose Inner is true.
        auto outer = Make("IContur");
        outer->Set(QStringLiteral("Inner"), Variant(false));
        // Only the floor gets a texture; the ceiling's answer is an empty Variant. The colour of
        // the record therefore tells the faces apart: 0x112233 for a floor, 0 for a ceiling.
        auto floorTexture = Make("ITexture");
        floorTexture->Set(QStringLiteral("Color"), Variant(int32_t(0x112233)));
        auto room = Make("IRoom");
        room->Set(QStringLiteral("id"), Variant(id))
            .SetLater(QStringLiteral("Story"), [story] { return RefTo(story); })
            .Set(QStringLiteral("Conturs"),
                 Variant(Ref<DispatchObject>(fakehost::Collection("IConturCollection", {outer, inner}, &journal))))
            .Set(QStringLiteral("FloorTexture"), Variant(Ref<DispatchObject>(floorTexture)))
            .Set(QStringLiteral("CeilingTexture"), Variant());
        return room;
    }

    // Declared before the objects, which were given its address: members are destroyed in reverse
    // order, so the journal outlives the references below it.
    QStringList journal;
    Ref<Object> building;
    Ref<Object> story10;
    Ref<Object> story11;
    Ref<DispatchObject> room5;
    Ref<DispatchObject> room6;
    Ref<Object> application;
    Ref<Object> support;
    Ref<Object> supports;

private:
    std::map<int32_t, Ref<DispatchObject>> m_innerContours;
    std::map<int32_t, std::vector<Ref<Object>>> m_segments;
};

// Keeps the order in which the holes were added, so the comparisons check that order as well as
// the ids.
std::vector<int32_t> HoleIds(const CDomalSideRecord& record)
{
    std::vector<int32_t> ids;
    for (const CSideOutline& hole : record.holes)
        ids.push_back(hole.elementId);
    return ids;
}

struct RoomCase
{
    std::string name;
    int32_t roomId;
    bool floor;
    std::vector<int32_t> holes; // 0: the ceiling opening
    uint32_t color;
};

// GoogleTest prints the parameter of a failing case through this operator; without it the message
// would show the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RoomCase& c) { return out << c.name; }

class HostRoomReading : public testing::TestWithParam<RoomCase>
{
};

TEST_P(HostRoomReading, OutlineAndHolesOfTheFace)
{
    const RoomCase& c = GetParam();
    HostModel model;
    // The last argument goes with the face: 1 for a floor, 0 for a ceiling.
    CDomalSideRecord record(c.floor ? actFloor : actCeiling, c.roomId, c.floor ? 1 : 0);

    ASSERT_TRUE(FindRoom(HostObject(model.application), c.roomId, record, c.floor));

    ASSERT_EQ(record.outline.size(), 4u);
    // Points are relative to the room's first corner: (5,4) less (1,1) gives (4,3).
    EXPECT_EQ(record.outline[2].x, 4.0f);
    EXPECT_EQ(record.outline[2].y, 3.0f);
    EXPECT_EQ(HoleIds(record), c.holes);
    EXPECT_EQ(record.textureColor, c.color);
    // Holds for the floor of room 6 alone, where the opening is the last hole; on the ceiling of
    // room 5 the support follows it. The opening's first vertex (4.5,3.5) less the corner (1,1)
    // gives (3.5,2.5).
    if (!record.holes.empty() && record.holes.back().elementId == 0) {
        EXPECT_EQ(record.holes.back().points[0].x, 3.5f);
        EXPECT_EQ(record.holes.back().points[0].y, 2.5f);
    }
}

// A ceiling takes the openings of its own storey and lists them before the supports. A floor takes
// those of the storey below, so room 6 gets the opening of storey 10, while room 5, with no storey
// below, gets none.
INSTANTIATE_TEST_SUITE_P(
    Rooms, HostRoomReading,
    testing::Values(RoomCase{"FloorOfTheFirstStorey", 5, true, {21, 31, 41}, 0x112233},
                    RoomCase{"CeilingTakesItsOwnOpenings", 5, false, {0, 21}, 0},
                    RoomCase{"FloorAboveTakesTheOpeningsBelow", 6, true, {0}, 0x112233}),
    [](const testing::TestParamInfo<RoomCase>& info) { return info.param.name; });

// The floor tool reads a room's outline as the mouse moves over it; the
// click in that room takes the wall sides read then.
struct OutlineReadCase
{
    std::string name;
    int32_t readRoom; // 0: no outline read
    int32_t sideReads;
};

std::ostream& operator<<(std::ostream& out, const OutlineReadCase& c) { return out << c.name; }

class HostRoomOutlineRead : public testing::TestWithParam<OutlineReadCase>
{
};

TEST_P(HostRoomOutlineRead, EachWallSideIsReadOnce)
{
    const OutlineReadCase& c = GetParam();
    HostModel model;
    // Stays empty when readRoom is 0; FindRoom then gets a null pointer and has to read the sides
    // itself.
    std::optional<ReadRoomOutline> read;
    if (c.readRoom) {
        const HostObject room(c.readRoom == 5 ? model.room5 : model.room6);
        ContourSides sides;
        ASSERT_TRUE(ReadContourSides(HostObject(model.InnerContour(c.readRoom)), sides));
        read = ReadRoomOutline{room, {sides}};
    }
    // Reading the contour above has already asked for four sides. Without clearing here, those
    // calls would be counted as FindRoom's own.
    model.journal.clear();
    CDomalSideRecord record(actFloor, 5, 1);

    ASSERT_TRUE(FindRoom(HostObject(model.application), 5, record, true, read ? &*read : nullptr));

    // An outline read earlier saves the calls only if it belongs to the room looked for: 0 calls
    // for room 5, but 4 when the outline is that of room 6, even though both have the same
    // corners.
    EXPECT_EQ(model.journal.count(QStringLiteral("IWallSegment.GetPos")), c.sideReads);
    ASSERT_EQ(record.outline.size(), 4u);
    EXPECT_EQ(record.outline[2].x, 4.0f);
    EXPECT_EQ(record.outline[2].y, 3.0f);
    EXPECT_EQ(HoleIds(record), (std::vector<int32_t>{21, 31, 41}));
}

INSTANTIATE_TEST_SUITE_P(Outlines, HostRoomOutlineRead,
                         testing::Values(OutlineReadCase{"OfTheRoomClicked", 5, 0},
                                         OutlineReadCase{"OfAnotherRoom", 6, 4},
                                         OutlineReadCase{"NoneRead", 0, 4}),
                         [](const testing::TestParamInfo<OutlineReadCase>& info) { return info.param.name; });

TEST(HostRooms, ASideThatCannotBeReadEndsTheContoursReading)
{
    HostModel model;
    const Ref<DispatchObject> contour = model.InnerContour(5);
    model.journal.clear();
    model.Segment(5, 2)->Fail(QStringLiteral("GetPos"), platform::E_FAIL);
    ContourSides sides;
    EXPECT_FALSE(ReadContourSides(HostObject(contour), sides));
    // The starts read before the failure stay in the result, (1,1) and (5,1), so a caller has to
    // go by the return value and not by whether there are points.
    ASSERT_EQ(sides.starts.size(), 2u);
    EXPECT_EQ(sides.starts[1].x, 5.0f);
    // Sides 0 and 1 and the failing side 2 were asked; side 3 no longer was.
    EXPECT_EQ(model.journal.count(QStringLiteral("IWallSegment.GetPos")), 3);
}

TEST(HostRooms, UnknownRoomLeavesTheRecord)
{
    HostModel model;
    CDomalSideRecord record(actFloor, 99, 1);
    // A room that isn't found is no failure: the call returns true, and only the empty outline
    // tells that nothing was read.
    EXPECT_TRUE(FindRoom(HostObject(model.application), 99, record, true));
    EXPECT_TRUE(record.outline.empty());
}

TEST(HostRooms, FailedOrMistypedAnswersEndTheReading)
{
    {
        HostModel model;
        // The support is the first hole of this floor, so its failure leaves no holes at all; the
        // chimney and the beam aren't added either.
        model.support->Fail(QStringLiteral("GetPos"), platform::E_FAIL);
        CDomalSideRecord record(actFloor, 5, 1);
        EXPECT_FALSE(FindRoom(HostObject(model.application), 5, record, true));
        EXPECT_TRUE(record.holes.empty());
    }
    {
        HostModel model;
        // Text isn't converted to a number, even where it reads as one: the wrong type ends the
        // reading like a failed call.
        model.support->Set(QStringLiteral("id"), Variant(QStringLiteral("21")));
        CDomalSideRecord record(actFloor, 5, 1);
        EXPECT_FALSE(FindRoom(HostObject(model.application), 5, record, true));
    }
    {
        // A negative count is an empty collection.
        HostModel model;
        model.supports->Set(QStringLiteral("Count"), Variant(int32_t(-3)));
        CDomalSideRecord record(actFloor, 5, 1);
        EXPECT_TRUE(FindRoom(HostObject(model.application), 5, record, true));
        // The support is still in the collection but isn't visited, and the reading goes on to the
        // chimney and the beam.
        EXPECT_EQ(HoleIds(record), (std::vector<int32_t>{31, 41}));
    }
}

TEST(HostRooms, StoreyBelow)
{
    HostModel model;
    const std::optional<HostObject> belowFirst = GetStoryBelow(HostObject(model.story10));
    ASSERT_TRUE(belowFirst);
    // Two levels of result: the optional has a value because the question was answered, and the
    // null object in it says that no storey lies below.
    EXPECT_TRUE(belowFirst->IsNull());
    const std::optional<HostObject> belowSecond = GetStoryBelow(HostObject(model.story11));
    ASSERT_TRUE(belowSecond);
    // Compares identity: the very object in the building's collection is returned, not one with an
    // equal id.
    EXPECT_EQ(belowSecond->Dispatch().Get(), model.story10.Get());
}

} // namespace
