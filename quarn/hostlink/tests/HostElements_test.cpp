#include "CDomalElementList.h"
#include "CHostObjectRecord.h"
#include "HostElementQueries.h"
#include "FakeHost.h"

#include <gtest/gtest.h>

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

Variant Obj(const Ref<Object>& object) { return Variant(Ref<DispatchObject>(object)); }

// One storey (id 10, base 0, clear height 2.5) with a wall of one segment
// (0,0)->(4,0), 2.7 high, holding a door 0.9 wide centred 1.45 along it; an
// upstand beam, a type-1 support at (2, 2) and a chimney at (4, 3), both
// 0.6 x 0.2 and turned a quarter (π/2 radians, 90 degrees).
class ElementModel
{
public:
    ElementModel()
    {
        story = Make("IStory");
        Object* storyRaw = story.Get();
        auto later = [storyRaw] { return Variant(Ref<DispatchObject>(storyRaw)); };
        story->Set(QStringLiteral("id"), Variant(int32_t(10)))
            .Set(QStringLiteral("BaseHeight"), Variant(0.0f))
            .Set(QStringLiteral("LichteHoehe"), Variant(2.5f))
            .Set(QStringLiteral("FindRoom"), Variant())
            .Set(QStringLiteral("Rooms"), Variant());

        auto leftPolygon = fakehost::PointCollection({{-0.45f, 0}, {0.45f, 0}, {0.45f, 2.0f}, {-0.45f, 2.0f}}, &journal);
        segment = Make("IWallSegment");
        auto door = Make("IDoor");
        Object* segmentRaw = segment.Get();
        door->Out(QStringLiteral("GetPolygons"), {Obj(leftPolygon), Variant(Ref<DispatchObject>()), Variant(0.1f),
                                                  Variant(0.1f)})
            .Out(QStringLiteral("GetPos"), {Variant(1.45f), Variant(0.0f)})
            .SetLater(QStringLiteral("LeftSegment"), [segmentRaw] { return Variant(Ref<DispatchObject>(segmentRaw)); })
            .Set(QStringLiteral("RightSegment"), Variant());
        auto contour = Make("IContur");
        contour->Set(QStringLiteral("Inner"), Variant(true));
        auto texture = Make("ITexture");
        texture->Set(QStringLiteral("Color"), Variant(int32_t(0x445566)));
        segment->Out(QStringLiteral("GetPos"), {Variant(0.0f), Variant(0.0f), Variant(4.0f), Variant(0.0f)})
            .Set(QStringLiteral("id"), Variant(int32_t(70)))
            .Set(QStringLiteral("zBottom"), Variant(0.0f))
            .Set(QStringLiteral("zTop"), Variant(2.7f))
            .Set(QStringLiteral("shape"), Variant())
            .Set(QStringLiteral("LambdaHs"), Variant())
            .Set(QStringLiteral("Contur"), Obj(contour))
            .Set(QStringLiteral("Texture"), Obj(texture))
            .Set(QStringLiteral("Doors"), Obj(fakehost::Collection("IDoorCollection", {door}, &journal)))
            .Set(QStringLiteral("Windows"), Variant())
            .Set(QStringLiteral("Holes"), Variant());
        wall = Make("IWall");
        wall->Set(QStringLiteral("id"), Variant(int32_t(7)))
            .SetLater(QStringLiteral("Story"), later)
            .Set(QStringLiteral("WallSegments"),
                 Obj(fakehost::Collection("IWallSegmentCollection", {segment}, &journal)));

        auto beam = Make("IUnterUeberzug");
        beam->Set(QStringLiteral("id"), Variant(int32_t(41)))
            .Out(QStringLiteral("GetPos"), {Variant(2.0f), Variant(3.0f), Variant(4.0f), Variant(3.0f), Variant(4.0f),
                                            Variant(3.2f), Variant(2.0f), Variant(3.2f)})
            .SetLater(QStringLiteral("Story"), later)
            .Set(QStringLiteral("Ueberzug"), Variant(true))
            .Set(QStringLiteral("height"), Variant(0.3f));
        support = Pillar("ISupport", 21, 2, 2, 1.5707963f);
        support->Set(QStringLiteral("Type"), Variant(int32_t(1)));
        auto chimney = Pillar("IChimney", 31, 4, 3, 90.0f);
        story->Set(QStringLiteral("Walls"), Obj(fakehost::Collection("IWallCollection", {wall}, &journal)))
            .Set(QStringLiteral("UnterUeberzuege"),
                 Obj(fakehost::Collection("IUnterUeberzugCollection", {beam}, &journal)))
            .Set(QStringLiteral("Supports"), Obj(fakehost::Collection("ISupportCollection", {support}, &journal)))
            .Set(QStringLiteral("Chimneys"), Obj(fakehost::Collection("IChimneyCollection", {chimney}, &journal)))
            .Set(QStringLiteral("FindWall"), Variant())
            .Set(QStringLiteral("FindUnterUeberzug"), Variant())
            .Set(QStringLiteral("FindSupport"), Obj(support))
            .Set(QStringLiteral("FindChimney"), Variant());
        auto building = Make("IBuilding");
        building->Set(QStringLiteral("Stories"), Obj(fakehost::Collection("IStoryCollection", {story}, &journal)));
        application = Make("IDomal");
        application->Set(QStringLiteral("Buildings"),
                         Obj(fakehost::Collection("IBuildingCollection", {building}, &journal)))
            .Set(QStringLiteral("CurrentStory"), Obj(story));
    }

    Ref<Object> Make(const char* name) { return fakehost::Make(name, &journal); }

    Ref<Object> Pillar(const char* name, int32_t id, float x, float y, float angle)
    {
        auto pillar = Make(name);
        Object* storyRaw = story.Get();
        pillar->Set(QStringLiteral("id"), Variant(id))
            .Out(QStringLiteral("GetPos"), {Variant(x), Variant(y)})
            .SetLater(QStringLiteral("Story"), [storyRaw] { return Variant(Ref<DispatchObject>(storyRaw)); })
            .Set(QStringLiteral("ToCeiling"), Variant(true))
            .Set(QStringLiteral("height"), Variant(2.0f))
            .Set(QStringLiteral("width"), Variant(0.6f))
            .Set(QStringLiteral("Thickness"), Variant(0.2f))
            .Set(QStringLiteral("Angle"), Variant(angle))
            .Set(QStringLiteral("Texture"), Variant());
        return pillar;
    }

    QStringList journal;
    Ref<Object> story;
    Ref<Object> segment;
    Ref<Object> wall;
    Ref<Object> support;
    Ref<Object> application;
};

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
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 7, 1, actWall), side);
    EXPECT_EQ(elements.Size(), 1u);

    const auto record = side->BuildSideRecord(5);

    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->idText, QStringLiteral("7_1"));
    EXPECT_EQ(record->textureColor, 0x445566u);
    ASSERT_EQ(record->outline.size(), 4u);
    EXPECT_FLOAT_EQ(record->outline[2].x, 4.0f);
    EXPECT_FLOAT_EQ(record->outline[2].y, 2.7f);
    ASSERT_EQ(record->holes.size(), 1u);
    const auto& door = record->holes[0].points;
    ASSERT_EQ(door.size(), 4u);
    EXPECT_NEAR(door[0].x, 1.9f, 1e-5f);
    EXPECT_NEAR(door[1].x, 1.0f, 1e-5f);
    EXPECT_NEAR(door[2].y, 2.0f, 1e-5f);
}

TEST(HostElements, SideIndexPastTheWallFindsNothing)
{
    ElementModel model;
    CDomalElementList elements;
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 7, 3, actWall), nullptr);
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 7, 1, actFloor), nullptr);
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 99, 1, actWall), nullptr);
}

TEST(HostElements, CoverLinksWithTheSideItBelongsTo)
{
    ElementModel model;
    CDomalElementList elements;
    for (int32_t index : {5, 8}) {
        auto* cover = dynamic_cast<CDomalHorzSide*>(
            elements.FindSideById(HostObject(model.application), 41, index, actUnterzug));
        ASSERT_NE(cover, nullptr);
        ASSERT_NE(cover->linkedSide, nullptr);
        EXPECT_EQ(cover->linkedSide->GetSideIndex(), index - 4);
        EXPECT_EQ(cover->linkedSide->linkedCover, cover);
    }
}

TEST(HostElements, SupportAndChimneyFootprints)
{
    ElementModel model;
    CDomalElementList elements;
    ExpectSide(elements.FindSideById(HostObject(model.application), 21, 1, actSupport), {2.1f, 1.7f}, {2.1f, 2.3f});
    ExpectSide(elements.FindSideById(HostObject(model.application), 31, 1, actChimney), {4.1f, 2.7f}, {4.1f, 3.3f});
    const auto record = elements.FindSideById(HostObject(model.application), 21, 1, actSupport)->BuildSideRecord(5);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->outline[2].y, 2.5f); // to the ceiling
}

TEST(HostElements, SupportOfTypeZeroHasNoSides)
{
    ElementModel model;
    model.support->Set(QStringLiteral("Type"), Variant(int32_t(0)));
    CDomalElementList elements;
    EXPECT_EQ(elements.FindSideById(HostObject(model.application), 21, 1, actSupport), nullptr);
}

TEST(HostElements, PickOnlyTheKindsOfTheTool)
{
    ElementModel model;
    CDomalElementList elements;
    EXPECT_EQ(elements.PickSide(HostObject(model.application), 2.2f, 2.0f, CDomalElementList::kPickWalls), nullptr);
    CDomalSide* side = elements.PickSide(HostObject(model.application), 2.2f, 2.0f,
                                         CDomalElementList::kPickWalls | CDomalElementList::kPickSupports);
    ExpectSide(side, {2.1f, 1.7f}, {2.1f, 2.3f});
}

TEST(HostElements, FailedReadLeavesNoElement)
{
    ElementModel model;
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
        CHostObjectRecord kept(HostObject(object), QStringLiteral("dum.xml:3"));
    }
    EXPECT_TRUE(journal.isEmpty()); // a dropped record leaves the object
    CHostObjectRecord record(HostObject(object), QStringLiteral("dum.xml:3"));
    EXPECT_TRUE(record.Remove());
    EXPECT_EQ(journal, (QStringList{QStringLiteral("IObject3D.RemoveFromWorld"), QStringLiteral("IObject3D.Delete")}));
    EXPECT_FALSE(record.Remove());
    EXPECT_EQ(journal.size(), 2);
}

struct InfoCase
{
    std::string name;
    int32_t type;
    int32_t id;
    int32_t side;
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
    int32_t storyId = 0;
    const std::optional<float> height =
        GetElementInfo(HostObject(model.application), c.type, c.id, c.side, storyId);
    ASSERT_TRUE(height);
    EXPECT_FLOAT_EQ(*height, c.height);
    EXPECT_EQ(storyId, 10);
    EXPECT_EQ(ElementExists(HostObject(model.application), c.type, c.id), std::optional<bool>(c.exists));
}

INSTANTIATE_TEST_SUITE_P(Elements, ElementInfo,
                         testing::Values(InfoCase{"WallSegmentHeight", actWall, 7, 1, 2.7f, true},
                                         InfoCase{"SupportToTheCeilingKeepsItsHeight", actSupport, 21, 1, 2.0f, true},
                                         InfoCase{"BeamHeight", actUnterzug, 41, 1, 0.3f, true},
                                         InfoCase{"MissingSupport", actSupport, 99, 1, -1.0f, false},
                                         InfoCase{"RoomsHaveNoHeight", actFloor, 5, 1, -1.0f, false},
                                         InfoCase{"UnknownType", 6, 7, 1, -1.0f, false}),
                         [](const testing::TestParamInfo<InfoCase>& info) { return info.param.name; });

} // namespace
