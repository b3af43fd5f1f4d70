// A change of the selection draws again only the pixels it alters: the
// scene it leaves is, pixel for pixel, the scene drawn whole.
#include "ViewTestSupport.h"

#include "CommandIds.h"
#include "arealist/CTileAreaList.h"
#include "contour/CAreaContour.h"
#include "doc/DocumentSetUp.h"

#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

// What the test's scene holds: a wall with an opening, a laid area over
// the opening and an area without a laying.
struct SelectionScene
{
    CRectTileArea* laid = nullptr;
    CRectTileArea* hatched = nullptr;
};

struct SelectionCase
{
    const char* name;
    // Before the scene is drawn.
    std::function<void(CQuarnView&, CQuarnDoc&, SelectionScene&)> prepare;
    // The change, after the scene was drawn.
    std::function<void(CQuarnView&, CQuarnDoc&, SelectionScene&)> change;
    // Only part of the scene is drawn again.
    bool part;
};

void Pick(CQuarnDoc& doc, CTileArea* area, bool add)
{
    const QRect box(area->boundRect.left, area->boundRect.top, area->boundRect.Width(), area->boundRect.Height());
    doc.SelectAreaAt(add, box.center().x(), box.top() + 40);
}

const SelectionCase kSelectionChanges[] = {
    {"ALaidAreaPicked", [](CQuarnView&, CQuarnDoc&, SelectionScene&) {},
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene& scene) { Pick(doc, scene.laid, false); }, true},
    {"ALaidAreaUnpicked", [](CQuarnView&, CQuarnDoc& doc, SelectionScene& scene) { Pick(doc, scene.laid, false); },
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene&) { doc.ClearAreaSelection(); }, true},
    // Its hatch takes the pick's colour.
    {"AnAreaWithoutALayingPicked", [](CQuarnView&, CQuarnDoc&, SelectionScene&) {},
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene& scene) { Pick(doc, scene.hatched, false); }, true},
    {"EveryAreaPicked", [](CQuarnView&, CQuarnDoc&, SelectionScene&) {},
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene&) { doc.SelectAllAreas(); }, true},
    {"TheOtherAreaAdded", [](CQuarnView&, CQuarnDoc& doc, SelectionScene& scene) { Pick(doc, scene.laid, false); },
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene& scene) { Pick(doc, scene.hatched, true); }, true},
    // The other areas' layings go.
    {"OnlyThePickedAreasLayingShown",
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene&) {
         doc.ChangeSettings([](CQuarnSettings& settings) { settings.display.activePaveOnly = true; });
     },
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene& scene) { Pick(doc, scene.hatched, false); }, true},
    // The active area shows its vertex marks.
    {"ShapeEditingMarks", [](CQuarnView& view, CQuarnDoc&, SelectionScene&) { view.OnCommand(cmd::kShapeEditing); },
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene& scene) { Pick(doc, scene.laid, false); }, true},
    {"AnOpeningSelected", [](CQuarnView&, CQuarnDoc&, SelectionScene&) {},
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene&) { doc.HitTestOpening(1500, 1200); }, true},
    // More than the selection changed: the scene is drawn whole.
    {"AnAreaAddedBeside",
     [](CQuarnView&, CQuarnDoc&, SelectionScene&) {},
     [](CQuarnView&, CQuarnDoc& doc, SelectionScene&) {
         auto* area = new CRectTileArea(doc);
         area->SetCorner(true, 2700, 600);
         area->SetCorner(true, 2900, 900);
         DocumentSetUp(doc).AddTileArea(area, true, true);
     },
     false},
};

class SelectionRedrawTest : public CQuarnViewTest, public testing::WithParamInterface<SelectionCase>
{
};

} // namespace

// A pixel far from every change is marked in the kept scene: a redraw of
// part of the scene leaves it, one of the whole scene does not. Either way
// the scene is the one drawn whole.
TEST_P(SelectionRedrawTest, DrawsWhatTheWholeSceneShows)
{
    const SelectionCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    NewRedWall(fixture);
    CQuarnDoc& doc = *fixture.document;
    doc.AddOpening(CAreaContour::FromRectArea(QRect(1300, 1000, 400, 500)));
    doc.BuildOutlineRegions();
    SelectionScene scene;
    scene.laid = AddFlatLaidArea(fixture, folder.path(), QRect(520, 520, 1800, 1500), 45.0f, QPoint(520, 520));
    ASSERT_TRUE(scene.laid);
    scene.hatched = AddArea(QRect(2400, 1200, 500, 800), false);
    c.prepare(*view, doc, scene);
    view->Redraw();
    view->grab();

    const QPoint far(2, 2);
    const QRgb marker = qRgb(1, 2, 3);
    const_cast<QImage&>(view->ScenePicture()).setPixel(far, marker);
    c.change(*view, doc, scene);
    view->RedrawSelection();
    EXPECT_EQ(!view->SceneRedrawPending().contains(far), c.part);
    view->grab();
    const QImage partly = view->ScenePicture().copy();
    EXPECT_EQ(partly.pixel(far) == marker, c.part);

    view->Redraw();
    view->grab();
    QImage whole = view->ScenePicture().copy();
    if (c.part)
        whole.setPixel(far, marker);
    int32_t differing = 0;
    for (int32_t y = 0; y < whole.height(); ++y)
        for (int32_t x = 0; x < whole.width(); ++x)
            differing += partly.pixel(x, y) != whole.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, SelectionRedrawTest, testing::ValuesIn(kSelectionChanges),
                         [](const testing::TestParamInfo<SelectionCase>& info) {
                             return std::string(info.param.name);
                         });
