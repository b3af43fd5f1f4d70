/*
 * Builds a small tree of fake host objects that tests read as if it came from a running host. The
 * constructor works from the storey down to the elements and then up to the building and the
 * application, which is the root a test hands to the code it checks. Lists and properties hold
 * references downwards, while links back up are made at the moment they are asked for. Members
 * kept public are there for a test to change their script or read their recorded calls.
 */
#pragma once
// A host storey for the link's tests, answered by recording fakes.
#include "FakeHost.h"

using fakehost::Object;
using platform::DispatchObject;
using platform::Ref;
using platform::Variant;

// Converts to the base reference first, since a Variant is built here from a Ref to
// DispatchObject.
inline Variant Obj(const Ref<Object>& object) { return Variant(Ref<DispatchObject>(object)); }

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
        // The way back to the storey goes through a raw pointer: a stored reference would close a
        // ring from storey to wall to storey, and none of them would be released. The story member
        // keeps the object alive for as long as the model exists.
        auto later = [storyRaw] { return Variant(Ref<DispatchObject>(storyRaw)); };
        // An empty Variant is an answer too: FindRoom and Rooms succeed with nothing in them,
        // whereas a member without a script fails with E_NOTIMPL.
        story->Set(QStringLiteral("id"), Variant(int32_t(10)))
            .Set(QStringLiteral("BaseHeight"), Variant(0.0f))
            .Set(QStringLiteral("LichteHoehe"), Variant(2.5f))
            .Set(QStringLiteral("FindRoom"), Variant())
            .Set(QStringLiteral("Rooms"), Variant());

        // The polygon is centred on x = 0, so with the position 1.45 the door reaches from 1.0 to
        // 1.9 along the segment. The right polygon is given as a null reference.
        auto leftPolygon = fakehost::PointCollection({{-0.45f, 0}, {0.45f, 0}, {0.45f, 2.0f}, {-0.45f, 2.0f}}, &journal);
        segment = Make("IWallSegment");
        door = Make("IDoor");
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
        // The segment is 2.7 high while the storey's clear height is 2.5, so a result shows which
        // of the two was used.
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

        // The eight out values are four corners as x, y pairs: (2, 3), (4, 3), (4, 3.2) and (2,
        // 3.2), a beam 2 long and 0.2 wide.
        auto beam = Make("IUnterUeberzug");
        beam->Set(QStringLiteral("id"), Variant(int32_t(41)))
            .Out(QStringLiteral("GetPos"), {Variant(2.0f), Variant(3.0f), Variant(4.0f), Variant(3.0f), Variant(4.0f),
                                            Variant(3.2f), Variant(2.0f), Variant(3.2f)})
            .SetLater(QStringLiteral("Story"), later)
            .Set(QStringLiteral("Ueberzug"), Variant(true))
            .Set(QStringLiteral("height"), Variant(0.3f));
        for (const char* face : {"Seg1Textur", "Seg2Textur", "Seg3Textur", "Seg4Textur", "DeckelTextur"})
            beam->Set(QString::fromLatin1(face), Variant());
        // The two Angle values mean the same quarter turn in different units: radians for the
        // support, degrees for the chimney.
        support = Pillar("ISupport", 21, 2, 2, 1.5707963f);
        support->Set(QStringLiteral("Type"), Variant(int32_t(1)));
        auto chimney = Pillar("IChimney", 31, 4, 3, 90.0f);
        // The Find members give the same answer whatever id is asked for: FindSupport returns the
        // one support, the other three come back empty.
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
        // The storey can be reached by two ways, through the buildings and as the current storey;
        // both end at the same object.
        application->Set(QStringLiteral("Buildings"),
                         Obj(fakehost::Collection("IBuildingCollection", {building}, &journal)))
            .Set(QStringLiteral("CurrentStory"), Obj(story));
    }

    Ref<Object> Make(const char* name) { return fakehost::Make(name, &journal); }

    // Needs the storey to exist already, as its pointer is taken here. The own height of 2.0
    // differs from the clear height of 2.5, so a test can see whether ToCeiling was followed.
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

    // Declared first so that it is destroyed last: the objects below keep a pointer to it.
    QStringList journal;
    Ref<Object> story;
    Ref<Object> segment;
    Ref<Object> door;
    Ref<Object> wall;
    Ref<Object> support;
    Ref<Object> application;
};
