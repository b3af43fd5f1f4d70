/*
 * Writes a project as XML text straight into a file, without building a document first. The tile
 * list comes first, then a wall of four segments, then the areas that refer to the tiles. The
 * first write that reports failure stops all later ones, and the result carries that to the
 * caller.
 */
#include "SmallAreasProject.h"

#include <QFile>

// The line is stored as four points, a and b both at the start, c and d both at the end: (20, 20)
// to (8060, 20) gives aX=bX=20 and cX=dX=8060. Each value ends in a space, so the attributes can
// be joined without separators.
QByteArray Segment(QPoint from, QPoint to)
{
    const QByteArray a = "X=\"" + QByteArray::number(from.x()) + "\" ", ay = "Y=\"" + QByteArray::number(from.y()) + "\" ";
    const QByteArray c = "X=\"" + QByteArray::number(to.x()) + "\" ", cy = "Y=\"" + QByteArray::number(to.y()) + "\" ";
    return "<Segment type=\"0\" a" + a + "a" + ay + "b" + a + "b" + ay + "c" + c + "c" + cy + "d" + c + "d" + cy + "/>";
}

bool WriteUsedTilesProjectFile(const QString& path, int32_t areas, bool tilePerArea)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const int32_t tiles = tilePerArea ? areas : 1;
    const QByteArray angle = tilePerArea ? "0" : "45";
    const QByteArray size = tilePerArea ? "width=\"10.000000\" height=\"10.000000\""
                                        : "width=\"300.000000\" height=\"200.000000\"";
    bool written = file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuarnDoc quarn=\"QUARN 3.1\" "
                              "width=\"8080\" height=\"7080\"><TileList>") > 0;
    for (int32_t i = 0; written && i < tiles; ++i)
        written = file.write("<Tile id=\"" + QByteArray::number(i) + "\" sn=\"SN-" + QByteArray::number(i)
                             + "\" dbName=\"fliesen\" name=\"Dlažba\" " + size + "/>")
                  > 0;
    written = written && file.write("</TileList><WallList><Wall>" + Segment({20, 20}, {8060, 20})
                                    + Segment({8060, 20}, {8060, 7060}) + Segment({8060, 7060}, {20, 7060})
                                    + Segment({20, 7060}, {20, 20}) + "</Wall></WallList><TileAreaList>")
                         > 0;
    for (int32_t i = 0; written && i < areas; ++i) {
        // Squares of 10 stand 20 apart, 400 to a row: i = 401 runs from (60, 60) to (70, 70). With
        // 140,000 areas the last one ends at (8030, 7030), still inside the wall's corner at
        // (8060, 7060).
        const QByteArray x = QByteArray::number(40 + 20 * (i % 400)), y = QByteArray::number(40 + 20 * (i / 400));
        const QByteArray x2 = QByteArray::number(50 + 20 * (i % 400)), y2 = QByteArray::number(50 + 20 * (i / 400));
        // One more than the id in the tile list: area i = 0 names 1, while its tile was written
        // with id 0.
        const QByteArray tile = QByteArray::number(tilePerArea ? i + 1 : 1);
        written = file.write("<TileArea iID=\"" + QByteArray::number(i + 1) + "\" type=\"1\" isTiled=\"1\" "
                             "paveType=\"1\" paveAngle=\"" + angle + "\" primTileID=\"" + tile + "\" paveRefX=\"" + x
                             + "\" paveRefY=\"" + y
                             + "\"><Geometry vertexCount=\"4\"><Vertex X=\"" + x + "\" Y=\"" + y + "\"/><Vertex X=\""
                             + x2 + "\" Y=\"" + y + "\"/><Vertex X=\"" + x2 + "\" Y=\"" + y2 + "\"/><Vertex X=\"" + x
                             + "\" Y=\"" + y2 + "\"/></Geometry></TileArea>")
                  > 0;
    }
    return written && file.write("</TileAreaList></QuarnDoc>\n") > 0;
}
