/*
 * Checks how a change of storey height is written into a stored document. Each test writes a
 * project to disk, transforms it in place and loads it again to compare single attributes. The
 * document's Y values grow downwards, so a higher storey pushes the lower edge and what hangs on
 * it to larger values while the wall's top stays.
 */
#include "StoreyHeightTransform.h"

#include "doc/tests/DocumentTestSupport.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <gtest/gtest.h>

namespace {

using platform::XmlDocument;

// A wall 2500 high from y 20 to 2520 (its lower edge), a hole, a rectangle
// area with a third vertex that is not its own, a polygon area, a decor.
const QByteArray kProject = R"(<QuarnDoc width="3040" height="2540" quarn="QUARN 3.1">
<PaveEnvironment><Raster refX="5" refY="7"/><HLineList><HLine aX="0" aY="100" bX="10" bY="200"/></HLineList></PaveEnvironment>
<PatternEnvironment><Raster refY="7"/></PatternEnvironment>
<WallList><Wall id="7" height="2500">
<Segment i="0" type="0" aX="0" aY="20" bX="0" bY="20" cX="0" cY="2520" dX="0" dY="2520"/>
<Segment i="1" type="1" cX="0" cY="2520" sX="0" sY="2520" eX="0" eY="1000"/>
</Wall></WallList>
<HoleList><Hole id="8"><Segment i="0" type="0" aX="0" aY="1500" bX="0" bY="1500" cX="0" cY="1600" dX="0" dY="1600"/></Hole></HoleList>
<TileAreaList>
<TileArea type="0" paveRefY="300"><Geometry><Vertex X="0" Y="100"/><Vertex X="10" Y="200"/><Vertex X="10" Y="300"/></Geometry>
<DecoratingList><Decorating><Placement pX="1" pY="50"/></Decorating></DecoratingList></TileArea>
<TileArea type="1"><Geometry><Vertex Y="1"/><Vertex Y="2"/><Vertex Y="3"/></Geometry></TileArea>
<TileArea type="1" paveRefY="9"><Geometry><Vertex Y="1"/><Vertex Y="2"/></Geometry></TileArea>
</TileAreaList></QuarnDoc>)";

// The index counts the elements of that name through the whole document, not within one parent:
// Segment 2 is the hole's, and Vertex 3 to 5 belong to the second tile area.
QString Attribute(const XmlDocument& document, const char* element, int index, const char* name)
{
    return document.elements(QString::fromLatin1(element)).value(index).attribute(QString::fromLatin1(name));
}

class StoreyHeightTransform : public testing::Test
{
protected:
    QString Path() const { return fixture.FilePath("byt_0.xml"); }

    DocumentFixture fixture;
};

TEST_F(StoreyHeightTransform, MovesTheLowerEdgeAndEverythingBelowTheWallTop)
{
    ASSERT_TRUE(WriteAll(Path(), kProject));
    // 80.7 is cut to 80, so each value that moves grows by exactly 80, as the height does from
    // 2540 to 2620.
    EXPECT_EQ(TransformStoreyHeight(fixture.ui, Path(), 80.7), 0);
    XmlDocument moved;
    ASSERT_TRUE(moved.load(Path()));
    EXPECT_EQ(moved.root().attribute("height"), "2620");
    EXPECT_EQ(Attribute(moved, "Raster", 0, "refY"), "87");
    // The second raster belongs to the pattern environment, which does not depend on the storey.
    EXPECT_EQ(Attribute(moved, "Raster", 1, "refY"), "7");
    EXPECT_EQ(Attribute(moved, "HLine", 0, "aY"), "180");
    EXPECT_EQ(Attribute(moved, "HLine", 0, "bY"), "280");
    EXPECT_EQ(Attribute(moved, "Wall", 0, "height"), "2580");
    // The top of the wall (y 20) stays, its lower edge moves.
    EXPECT_EQ(Attribute(moved, "Segment", 0, "aY"), "20");
    // 2520 is the wall's lower edge (20 + 2500), and points lying on it move to 2600. The end
    // point at 1000 is inside the wall and stays.
    EXPECT_EQ(Attribute(moved, "Segment", 0, "dY"), "2600");
    EXPECT_EQ(Attribute(moved, "Segment", 1, "cY"), "2600");
    EXPECT_EQ(Attribute(moved, "Segment", 1, "eY"), "1000");
    // A hole moves as a whole, 1500 to 1580 and 1600 to 1680, so it keeps its size and its
    // distance from the floor.
    EXPECT_EQ(Attribute(moved, "Segment", 2, "aY"), "1580");
    EXPECT_EQ(Attribute(moved, "Segment", 2, "dY"), "1680");
    // A rectangle moves its two vertices only.
    EXPECT_EQ(Attribute(moved, "Vertex", 0, "Y"), "180");
    EXPECT_EQ(Attribute(moved, "Vertex", 1, "Y"), "280");
    EXPECT_EQ(Attribute(moved, "Vertex", 2, "Y"), "300");
    EXPECT_EQ(Attribute(moved, "TileArea", 0, "paveRefY"), "380");
    EXPECT_EQ(Attribute(moved, "Placement", 0, "pY"), "130");
    EXPECT_EQ(Attribute(moved, "Vertex", 5, "Y"), "83");
    // This area stores no paveRefY; the missing value counts as 0 and is written as 80.
    EXPECT_EQ(Attribute(moved, "TileArea", 1, "paveRefY"), "80");
    // A polygon of two vertices is left as it is.
    EXPECT_EQ(Attribute(moved, "Vertex", 6, "Y"), "1");
    EXPECT_EQ(Attribute(moved, "TileArea", 2, "paveRefY"), "9");
}

TEST_F(StoreyHeightTransform, TruncatesTowardZeroAndLeavesOtherFilesAlone)
{
    ASSERT_TRUE(WriteAll(Path(), kProject));
    // -150.9 becomes -150, giving 2390; rounding down would give 2389.
    EXPECT_EQ(TransformStoreyHeight(fixture.ui, Path(), -150.9), 0);
    XmlDocument moved;
    ASSERT_TRUE(moved.load(Path()));
    EXPECT_EQ(moved.root().attribute("height"), "2390");

    const QByteArray pattern = "<Pattern height=\"5\"/>";
    ASSERT_TRUE(WriteAll(Path(), pattern));
    EXPECT_EQ(TransformStoreyHeight(fixture.ui, Path(), 10.0), 0);
    // A file with another root is no error, and its bytes must stay as they were.
    EXPECT_EQ(ReadAll(Path()), pattern);
    ASSERT_TRUE(WriteAll(Path(), "<QuarnDoc"));
    // A file that does not parse gives 1 and the test's only message.
    EXPECT_EQ(TransformStoreyHeight(fixture.ui, Path(), 10.0), 1);
    EXPECT_EQ(fixture.ui.messages().size(), 1);
}

} // namespace
