/*
 * Tests importing tile areas, with their tiles and patterns, from another project file into an
 * open document, and reading only the areas' geometry. Small XML builders assemble a source
 * project, the fixture writes it to a file, and the importer reads it from that path. The checks
 * then cover where the areas land, what is selected, how references to tiles and patterns are
 * remapped, and what survives when a source is refused. The document needs a wall with built
 * regions first, since areas off the wall are removed.
 */
#include "doc/tests/DocumentTestSupport.h"
#include "doc/DocumentParts.h"

#include "area/CDecorating.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "pattern/CPattern.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"
#include "doc/parts/DocumentImport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A project file with the root's size attributes and the sections.
QByteArray Project(const QByteArray& size, const QByteArray& sections)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QuarnDoc quarn=\"QUARN 3.1\" " + size + "><WallList/>" + sections
           + "</QuarnDoc>";
}

QByteArray Vertices(std::initializer_list<QPoint> points)
{
    QByteArray text = "<Geometry>";
    for (const QPoint& point : points)
        text += QStringLiteral("<Vertex X=\"%1\" Y=\"%2\"/>").arg(point.x()).arg(point.y()).toUtf8();
    return text + "</Geometry>";
}

// Type 0 is a rectangle given by two opposite corners; type 1 is a polygon that lists each corner.
// The inner text, such as a decoration list, follows the geometry.
QByteArray Area(const QByteArray& attributes, std::initializer_list<QPoint> points, const QByteArray& inner = {})
{
    return "<TileArea " + attributes + ">" + Vertices(points) + inner + "</TileArea>";
}

std::vector<QPoint> Outline(CTileArea& area)
{
    // The working outline is read only after this call, which prepares it from the area's current
    // state.
    area.PrepareOutline();
    return area.workOutline;
}

class ImportAreasTest : public ::testing::Test
{
protected:
    // A wall under the whole workspace: areas off the wall are removed.
    ImportAreasTest()
    {
        DocumentParts::Project(doc).walls.push_back(CAreaContour::FromRectArea(QRect(0, 0, 4040, 3040)));
        // The wall was put straight into the list, so its region has to be built by an explicit
        // call.
        doc.BuildOutlineRegions();
    }
    // The file name matters to pattern tests, because a pattern's own file is looked up under the
    // source's base name. The write is checked with EXPECT, as ASSERT cannot be used in a function
    // that returns a value.
    QString Source(const QByteArray& content, const QString& name = QStringLiteral("zdroj.xml"))
    {
        const QString path = f.FilePath(name);
        EXPECT_TRUE(WriteAll(path, content));
        return path;
    }
    // Callers build the rectangle from two corner points, so that right() and bottom() give back
    // exactly the coordinates they passed.
    CRectTileArea* AddArea(QRect rect, bool select = false)
    {
        auto* area = new CRectTileArea(doc);
        area->SetCorner(true, rect.left(), rect.top());
        area->SetCorner(true, rect.right(), rect.bottom());
        DocumentParts::Project(doc).tileAreas.Add(area, select, select);
        return area;
    }
    int32_t AreaCount() const { return int32_t(doc.TileAreas().size()); }

    DocumentFixture f;
    // Refers into the fixture above, so it must stay declared after it: members are initialized in
    // order of declaration.
    CQuarnDoc& doc = *f.document;
};

struct HeightCase
{
    const char* name;
    const char* size;
    // The workspace height of the receiving project.
    int32_t height;
    // The expected move in y: this project's height less the source's, or 0 when the source states
    // no size.
    int32_t shift;
};

class ImportHeightTest : public ImportAreasTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ImportHeightTest, AreasKeepTheirHeightAboveTheBottomEdgeAndEndUpSelected)
{
    const HeightCase& c = GetParam();
    DocumentParts::Project(doc).workspaceHeight = c.height;
    // Selected on purpose, so the test can see the import take the selection away from it.
    AddArea(QRect(QPoint(1000, 1000), QPoint(1200, 1200)), true);
    const QString path = Source(Project(c.size, "<TileAreaList>"
                                                    + Area("type=\"0\" paveRefX=\"100\" paveRefY=\"150\"",
                                                           {{100, 100}, {500, 500}})
                                                    + Area("type=\"1\"", {{600, 100}, {900, 100}, {900, 400}})
                                                    + "</TileAreaList>"));
    // False keeps the existing areas, and two equal points add no movement of their own.
    ASSERT_TRUE(doc.Import().ImportAreas(path, false, QPoint(), QPoint()));

    const std::vector<CTileArea*> areas = doc.TileAreas();
    ASSERT_EQ(areas.size(), 3u);
    const int32_t d = c.shift;
    // In the first case y = 500 lies 2040 above the bottom of a source 2540 high. Moved by 2640 -
    // 2540 = 100 it becomes 600, again 2040 above the bottom at 2640.
    EXPECT_EQ(Outline(*areas[1]), (std::vector<QPoint>{{100, 100 + d}, {100, 500 + d}, {500, 500 + d}, {500, 100 + d}}));
    EXPECT_EQ(Outline(*areas[2]), (std::vector<QPoint>{{600, 100 + d}, {900, 100 + d}, {900, 400 + d}}));
    EXPECT_EQ(areas[1]->paveRefY, 150 + d) << "the laying origin stays with its area";
    EXPECT_EQ(doc.Project().tileAreas.selection.size(), 2u) << "only the imported areas";
    // The last imported area becomes the active one.
    EXPECT_EQ(doc.Project().tileAreas.activeArea, areas[2]);
    EXPECT_EQ(AreaCount(), 3);
    EXPECT_TRUE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportHeightTest,
    ::testing::Values(HeightCase{"LowerSource", "width=\"4040\" height=\"2540\"", 2640, 100},
                      HeightCase{"SameHeight", "width=\"4040\" height=\"2640\"", 2640, 0},
                      HeightCase{"TallerProject", "width=\"4040\" height=\"2640\"", 3000, 360},
                      HeightCase{"UnsizedSource", "", 3000, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(ImportAreasTest, TheAreasMoveByTheClickLessTheReference)
{
    const QString path = Source(Project("width=\"4040\" height=\"2640\"",
                                        "<TileAreaList>" + Area("type=\"0\"", {{100, 100}, {500, 500}})
                                            + "</TileAreaList>"));
    // The reference (100, 500) lands on the click (1100, 800), so everything moves by (1000, 300):
    // the corner (100, 100) goes to (1100, 400).
    ASSERT_TRUE(doc.Import().ImportAreas(path, false, QPoint(100, 500), QPoint(1100, 800)));
    EXPECT_EQ(Outline(*doc.TileAreas().front()),
              (std::vector<QPoint>{{1100, 400}, {1100, 800}, {1500, 800}, {1500, 400}}));
}

struct SourceCase
{
    const char* name;
    QByteArray content;
    bool imported;
};

class ImportSourceTest : public ImportAreasTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ImportSourceTest, TheExistingAreasAndUndoGoOnlyWithAnAcceptedSource)
{
    const SourceCase& c = GetParam();
    AddArea(QRect(QPoint(1000, 1000), QPoint(1200, 1200)));
    // One record is enough to tell a cleared undo history from a kept one.
    DocumentParts::Project(doc).undo.AddHead(std::make_shared<CUndoRecord>());
    EXPECT_EQ(doc.Import().ImportAreas(Source(c.content), true, QPoint(), QPoint()), c.imported);
    ASSERT_EQ(AreaCount(), 1) << "the imported one or the existing one";
    // The count is 1 either way, so the first corner tells which area remains: (1000, 1000) is the
    // existing one, (100, 100) the imported one.
    EXPECT_EQ(Outline(*doc.TileAreas().front()).front() == QPoint(1000, 1000), !c.imported);
    EXPECT_EQ(doc.Project().undo.GetCount(), c.imported ? 0 : 1);
}

// The last case is well-formed XML with the right root, yet a single coordinate out of range
// refuses the whole source, before anything existing has been removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportSourceTest,
    ::testing::Values(
        SourceCase{"Project", Project("", "<TileAreaList>" + Area("type=\"0\"", {{100, 100}, {500, 500}}) + "</TileAreaList>"),
                   true},
        SourceCase{"NotXml", "nothing here", false},
        SourceCase{"OtherRoot", "<Pattern><TileAreaList/></Pattern>", false},
        SourceCase{"CoordinateOutOfRange",
                   Project("", "<TileAreaList>" + Area("type=\"0\"", {{100, 100}, {999999999, 500}}) + "</TileAreaList>"),
                   false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ImportAreasTest, AnUnreadableSourceShowsTheParsersReason)
{
    AddArea(QRect(QPoint(1000, 1000), QPoint(1200, 1200)));
    // The root element is never closed, so parsing fails. Although replacing was requested, the
    // existing area stays.
    EXPECT_FALSE(doc.Import().ImportAreas(Source("<QuarnDoc>"), true, QPoint(), QPoint()));
    ASSERT_EQ(f.ui.messages().size(), 1);
    EXPECT_EQ(f.ui.messages().front().icon, platform::MessageIcon::Stop);
    EXPECT_EQ(AreaCount(), 1);
}

TEST_F(ImportAreasTest, AreasTakeCopiesOfTheTilesTheyNameByPosition)
{
    // References count positions in the tile list from 1 and ignore the id attributes: 2 means the
    // second tile, although its id is 8, and 5 points past the two tiles and gives none.
    const QString path = Source(Project(
        "", "<TileList><Tile id=\"7\" name=\"Bílá\"/><Tile id=\"8\" name=\"Černá\"/></TileList><TileAreaList>"
                + Area("type=\"0\" paveType=\"2\" primTileID=\"2\" secTileID=\"5\" bDecoratings=\"1\"",
                       {{100, 100}, {500, 500}},
                       "<DecoratingList><Decorating tileID=\"1\"><Placement pX=\"200\" pY=\"200\" angle=\"0\"/>"
                       "</Decorating></DecoratingList>")
                + "</TileAreaList>"));
    ASSERT_TRUE(doc.Import().ImportAreas(path, false, QPoint(), QPoint()));
    const CTileArea& area = *doc.TileAreas().front();
    ASSERT_NE(area.primaryTile, nullptr);
    EXPECT_EQ(area.primaryTile->title, QStringLiteral("Černá"));
    EXPECT_EQ(area.secondaryTile, nullptr) << "a position beyond the list";
    ASSERT_EQ(area.decors.size(), 1u);
    EXPECT_EQ(area.decors.front()->tile->title, QStringLiteral("Bílá"));
    // No database is open: the tiles come from their elements.
    EXPECT_TRUE(f.ui.messageIds().contains(33));
}

struct PatternCase
{
    const char* name;
    // The first of these is made the active pattern.
    std::vector<int32_t> existing;
    std::vector<int32_t> imported; // with the area's pattern id
    std::vector<int32_t> ids;      // the imported patterns' ids in the project
    // The id the imported area must carry after its pattern has been renumbered.
    int32_t areaPattern;
    const char* active;
};

class ImportPatternTest : public ImportAreasTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(ImportPatternTest, IdsFollowTheLargestInUseAndTheAreasFollowTheirPatterns)
{
    const PatternCase& c = GetParam();
    for (int32_t id : c.existing)
        DocumentParts::Project(doc).patterns.Add(id, QStringLiteral("E%1").arg(id), id == c.existing.front());
    // The index counts from 0, so it names the second imported pattern.
    QByteArray list = "<PatternList activePatternIndex=\"1\">";
    // QString::arg replaces both occurrences of the marker, so the id also ends up in the name, as
    // in I3.
    for (int32_t id : c.imported)
        list += QStringLiteral("<Pattern id=\"%1\" name=\"I%1\"/>").arg(id).toUtf8();
    list += "</PatternList>";
    const QString path = Source(Project("", list + "<TileAreaList>"
                                                + Area("type=\"0\" paveType=\"3\" patternID=\"3\"", {{100, 100}, {500, 500}})
                                                + "</TileAreaList>"));
    doc.Import().ImportAreas(path, false, QPoint(), QPoint());

    std::vector<int32_t> ids;
    // Imported patterns are appended, so they start right after the existing ones.
    for (int32_t i = int32_t(c.existing.size()); i < doc.Project().patterns.GetCount(); ++i)
        ids.push_back(doc.Project().patterns.GetAt(i)->id);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(doc.TileAreas().front()->patternID, c.areaPattern);
    ASSERT_NE(doc.Project().patterns.Active(), nullptr);
    // The source's active pattern is taken over only when the project had none; otherwise the
    // existing one stays active.
    EXPECT_EQ(doc.Project().patterns.Active()->name, QString::fromLatin1(c.active));
    EXPECT_TRUE(f.ui.messageIds().contains(62)) << "the pattern files are missing";
}

// An imported id is added to the largest id in use: with 5 present, 1 and 3 become 6 and 8. With
// 30 present, 1 becomes 31, but 3 would become 33, which is past the last id, so it gets the free
// id 1 and the area follows it there.
INSTANTIATE_TEST_SUITE_P(Cases, ImportPatternTest,
                         ::testing::Values(PatternCase{"AfterTheLargest", {1, 2, 5}, {1, 3}, {6, 8}, 8, "E1"},
                                           PatternCase{"IntoAProjectWithout", {}, {1, 3}, {1, 3}, 3, "I3"},
                                           PatternCase{"PastTheLastIdRenumbered", {30}, {1, 3}, {31, 1}, 1, "E30"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ImportAreasTest, APatternNamedLikeAnExistingOneIsRenamedAfterItsFileIsRead)
{
    CPattern* existing = DocumentParts::Project(doc).patterns.Add(1, QStringLiteral("Vzor"), true);
    // Puts the pattern's file beside the source, named after the source's base name and the
    // pattern. The lookup must use the name Vzor, since no file exists under the new name;
    // renaming before reading would bring up message 62.
    ASSERT_TRUE(doc.WritePatternXml(f.FilePath("zdroj_Vzor.xml"), existing));
    const QString path = Source(Project("", "<PatternList activePatternIndex=\"0\"><Pattern id=\"1\" name=\"Vzor\"/>"
                                            "</PatternList>"));
    ASSERT_TRUE(doc.Import().ImportAreas(path, false, QPoint(), QPoint()));
    ASSERT_EQ(doc.Project().patterns.GetCount(), 2);
    EXPECT_EQ(doc.Project().patterns.GetAt(1)->name, QStringLiteral("Vzor (2)"));
    EXPECT_FALSE(f.ui.messageIds().contains(62)) << "read under the source's name";
}

struct GeometryCase
{
    const char* name;
    QByteArray areas;
    size_t outlines;
    QRect bounds; // left, top, right, bottom as a rectangle's corners
};

class ImportGeometryTest : public ImportAreasTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(ImportGeometryTest, OutlinesAndTheirBox)
{
    const GeometryCase& c = GetParam();
    // 100 more than the source's 2640, so the outlines must come back moved down by 100.
    DocumentParts::Project(doc).workspaceHeight = 2740;
    DocumentImport::ImportedOutlines imported;
    ASSERT_TRUE(doc.Import().ImportAreaGeometry(Source(Project("width=\"4040\" height=\"2640\"", c.areas)), imported));
    EXPECT_EQ(imported.outlines.size(), c.outlines);
    // A QRect built from two points keeps them unchanged even when they are inverted, so the box
    // of an empty result can be compared as well.
    EXPECT_EQ(QRect(QPoint(imported.left, imported.top), QPoint(imported.right, imported.bottom)), c.bounds);
    EXPECT_EQ(AreaCount(), 0) << "nothing is imported";
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The rectangle moves to y 200 to 600 and the triangle to y 150 to 500, which gives the box (100,
// 150)-(900, 600). The two-point polygon is dropped and must not stretch the box to 0 or 3000.
// Without areas the box stays inverted, with the largest value at left and top, so it has a
// meaning only when there are outlines.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportGeometryTest,
    ::testing::Values(
        GeometryCase{"ShiftedAndShortPolygonLeftOut",
                     "<TileAreaList>" + Area("type=\"0\"", {{100, 100}, {500, 500}})
                         + Area("type=\"1\"", {{600, 50}, {900, 100}, {900, 400}})
                         + Area("type=\"1\"", {{0, 0}, {3000, 2000}}) + "</TileAreaList>",
                     2, QRect(QPoint(100, 150), QPoint(900, 600))},
        GeometryCase{"NoAreas", "", 0, QRect(QPoint(kMax, kMax), QPoint(kMin, kMin))}),
    [](const auto& info) { return info.param.name; });

TEST_F(ImportAreasTest, TheGeometryOfAFileThatIsNoProjectIsRefused)
{
    DocumentImport::ImportedOutlines imported;
    // Well-formed XML with another root: the call fails and leaves the result without outlines.
    EXPECT_FALSE(doc.Import().ImportAreaGeometry(Source("<Pattern/>"), imported));
    EXPECT_TRUE(imported.outlines.empty());
}

} // namespace
