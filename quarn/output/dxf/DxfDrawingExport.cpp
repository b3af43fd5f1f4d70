/*
 * Turns one laying plan into the contents of an open DXF file. Write fixes the scale first, then
 * emits header, tables and entities in that order, since the entities refer to layers and text
 * styles that the tables declare. Plan points pass through m_mapping, which takes off the margin
 * and turns y upwards, while lengths and text sizes are only divided. The library holds a current
 * layer, so each group of entities sets its own before drawing. A failed call is added to
 * m_failures and does not stop the writing.
 */
#include "DxfDrawingExport.h"

#include "DrawportLib.h"
#include "DxfTileOutlineWriter.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "contour/CArcSegment.h"
#include "contour/CBezierSegment.h"
#include "contour/Flattening.h"
#include "kernel/PlanGeometry.h"
#include "records/CTileCount.h"
#include "records/CTileCountList.h"
#include "strings/ResStrings.h"
#include "ExportsStringIds.h"
#include "OutputStringIds.h"

#include <algorithm>
#include <cstring>
#include <optional>

using platform::LoadStr;

namespace {

// Declared as the first line type in WriteTables and named by WriteLayer for each layer, so both
// must use the same spelling.
constexpr char kContinuous[] = "Continuous";
constexpr double kPi = 3.1415926535;

// Copies the text into a fixed-size field of a record, always NUL-ended.
void CopyField(char* field, size_t size, const QByteArray& text)
{
    // Cuts the text to size - 1 bytes and writes no NUL itself: the end mark is the zero byte left
    // from the caller's `record{}`. A field that was filled before would not be ended properly.
    std::memcpy(field, text.constData(), std::min(size - 1, static_cast<size_t>(text.size())));
}

// The area's outline in its order: a polygon's vertices, a rectangle's
// corners clockwise from the top left. A rectangle's bounds are taken from
// its corners as entered, so they are current without changing the area.
std::vector<QPoint> AreaOutline(const CTileArea& area)
{
    if (const auto* polygon = dynamic_cast<const CPolygonTileArea*>(&area))
        return polygon->vertices;
    // An area that is neither polygon nor rectangle falls back on its stored bounds. The corners
    // of a rectangle may have been entered in any order: (300, 200) and (100, 50) give left 100,
    // top 50, right 300, bottom 200.
    AreaRect r = area.boundRect;
    if (const auto* rectangle = dynamic_cast<const CRectTileArea*>(&area))
        r = AreaRect{std::min(rectangle->x1, rectangle->x2), std::min(rectangle->y1, rectangle->y2),
                     std::max(rectangle->x1, rectangle->x2), std::max(rectangle->y1, rectangle->y2)};
    return {QPoint(r.left, r.top), QPoint(r.right, r.top), QPoint(r.right, r.bottom), QPoint(r.left, r.bottom)};
}

} // namespace

// Both arguments are kept as references, so the library object and the options must outlive this
// object.
DxfDrawingExport::DxfDrawingExport(DrawportLib& library, const CQuarnSettings::DxfDrawing& options)
    : m_library(library), m_options(options)
{
}

void DxfDrawingExport::Count(int32_t result)
{
    if (result == 0)
        ++m_failures;
}

int32_t DxfDrawingExport::Write(const DxfDrawingContent& content)
{
    // The entries of Table() are null until the library is bound, and a file can only be open once
    // it is. This check therefore has to come before the direct calls through the table.
    if (!m_library.IsFileOpen())
        return -1;
    m_failures = 0;
    // Must be set before anything is written, as header, tables and entities all scale by it. With
    // a workspace height of 3000 and units 1 (divisor 10), the plan point (120, 1020) becomes (10,
    // 196): (120 - 20) / 10 and (3000 - 1020 - 20) / 10.
    m_mapping = DxfPlanMapping{content.workspace.height(), DxfPlanMapping::Divisor(m_options.units)};
    WriteHeader(content.workspace);
    WriteTables(content);

    const int32_t file = m_library.File();
    const DrawportLib::Functions& f = m_library.Table();
    Count(f.sectionBegin(file, drawport::kSectionEntities));
    Count(m_library.SetCurrentLayer(LoadStr(kStrElementLayer)));
    WriteOutlines(*content.walls);
    WriteOutlines(*content.openings);
    const std::optional<QByteArray> idStyle = m_library.Ansi(QString::fromLatin1(kIdStyle));
    // A style name that could not be converted counts as one failed call, just as if the library
    // had refused it.
    Count(idStyle ? f.setCurrentTextStyle(file, idStyle->constData()) : 0);
    WriteAreas(content);
    // The tiles may have left one of their own layers current, so the legend has to set its layer
    // again.
    Count(m_library.SetCurrentLayer(LoadStr(kStrLegendLayer)));
    const std::optional<QByteArray> legendStyle = m_library.Ansi(QString::fromLatin1(kLegendStyle));
    Count(legendStyle ? f.setCurrentTextStyle(file, legendStyle->constData()) : 0);
    WriteLegend(content);
    Count(f.sectionEnd(file));
    // The result of closing counts too, so a return value of 0 also means that the file was
    // closed.
    Count(m_library.CloseFile());
    return m_failures;
}

void DxfDrawingExport::WriteHeader(QSize workspace)
{
    const int32_t file = m_library.File();
    const DrawportLib::Functions& f = m_library.Table();
    // Group code 9 names a header variable, and the values written next belong to it. No other
    // call may come between a name and its values.
    const auto variable = [&](const char* name) { Count(f.writeParamString(file, 9, name)); };
    Count(f.sectionBegin(file, drawport::kSectionHeader));
    variable("$ANGDIR");
    // Zero means that angles run counter-clockwise, the same sense in which ArcAngle measures.
    Count(f.writeParamInteger(file, 70, 0));
    variable("$AUNITS");
    Count(f.writeParamInteger(file, 70, 0));
    variable("$LUNITS");
    Count(f.writeParamInteger(file, 70, 2));
    variable("$INSUNITS");
    // DXF numbers millimetres, centimetres and metres 4, 5 and 6, so the option's 0, 1 and 2 are
    // moved up by four. The unit named here has to agree with the divisor that the coordinates
    // were scaled by.
    Count(f.writeParamInteger(file, 70, m_options.units + 4));
    variable("$MEASUREMENT");
    Count(f.writeParamInteger(file, 70, 1));
    variable("$EXTMIN");
    Count(f.writeParamInteger(file, 10, 0));
    Count(f.writeParamInteger(file, 20, 0));
    Count(f.writeParamInteger(file, 30, 0));
    variable("$EXTMAX");
    Count(f.writeParamDouble(file, 10, m_mapping.Length(workspace.width())));
    Count(f.writeParamDouble(file, 20, m_mapping.Length(workspace.height())));
    Count(f.writeParamInteger(file, 30, 0));
    Count(f.sectionEnd(file));
}

void DxfDrawingExport::WriteTables(const DxfDrawingContent& content)
{
    const int32_t file = m_library.File();
    const DrawportLib::Functions& f = m_library.Table();
    const double d = m_mapping.divisor;
    Count(f.sectionBegin(file, drawport::kSectionTables));

    Count(f.tableTypeBegin(file, drawport::kTableLinetype));
    WriteLinetype(QString::fromLatin1(kContinuous), QStringLiteral("Solid line ______________________________"), {},
                  0.0);
    // In the element lists a positive length is a dash, a negative one a gap and zero a dot. The
    // last argument is the sum of the lengths without their signs: 25 + 12.5 + 0 + 12.5 = 50. All
    // are divided like the coordinates, so a dash of 25 is written as 2.5 in a centimetre drawing.
    WriteLinetype(QStringLiteral("DASHDOT"), QStringLiteral("Dash dot _._._._._._._._._._._._._._._."),
                  {25.0 / d, -12.5 / d, 0.0, -12.5 / d}, 50.0 / d);
    WriteLinetype(QStringLiteral("DASHED"), QStringLiteral("Dashed _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"),
                  {25.0 / d, -12.5 / d}, 37.5 / d);
    Count(f.tableTypeEnd(file));

    Count(f.tableTypeBegin(file, drawport::kTableLayer));
    WriteLayer(LoadStr(kStrLegendLayer), m_options.legendLayerColor);
    WriteLayer(LoadStr(kStrElementLayer), m_options.elementLayerColor);
    WriteLayer(LoadStr(kStrAreaLayer), m_options.areaLayerColor);
    // The names come from the same function that the tile writer uses when it sets a tile's layer.
    // Building them differently here would put the tiles on layers that were not declared.
    for (const auto& record : content.records->Records())
        WriteLayer(DxfTileLayerName(*record), m_options.tileLayerColor);
    Count(f.tableTypeEnd(file));

    Count(f.tableTypeBegin(file, drawport::kTableStyle));
    // The size is scaled like any length: an option of 50 gives a style height of 5 with divisor
    // 10.
    WriteTextStyle(QString::fromLatin1(kIdStyle), content.idFontFile, m_options.idTextSize / d);
    WriteTextStyle(QString::fromLatin1(kLegendStyle), content.legendFontFile, m_options.legendTextSize / d);
    Count(f.tableTypeEnd(file));

    Count(f.sectionEnd(file));
}

void DxfDrawingExport::WriteLinetype(const QString& name, const QString& description,
                                     const std::vector<double>& elements, double total)
{
    drawport::LinetypeRecord record{};
    const std::optional<QByteArray> ansiName = m_library.Ansi(name);
    const std::optional<QByteArray> ansiDescription = m_library.Ansi(description);
    if (!ansiName || !ansiDescription) {
        // Without both texts the record is not handed over at all; the line type counts as one
        // failure and the next one is still tried.
        Count(0);
        return;
    }
    CopyField(record.name, sizeof(record.name), *ansiName);
    CopyField(record.description, sizeof(record.description), *ansiDescription);
    record.elementCount = static_cast<int32_t>(elements.size());
    record.totalLength = total;
    // The element list must fit the record's fixed array, as the copy goes by the list's length
    // alone. The longest list passed in this class has four elements.
    std::copy(elements.begin(), elements.end(), record.elements);
    Count(m_library.Table().addLinetype(m_library.File(), &record));
}

void DxfDrawingExport::WriteLayer(const QString& name, int32_t color)
{
    const std::optional<QByteArray> ansiName = m_library.Ansi(name);
    Count(ansiName ? m_library.Table().addLayer(m_library.File(), ansiName->constData(), color, kContinuous) : 0);
}

void DxfDrawingExport::WriteTextStyle(const QString& name, const QString& fontFile, double height)
{
    drawport::TextStyleRecord record{};
    const std::optional<QByteArray> ansiName = m_library.Ansi(name);
    const std::optional<QByteArray> ansiFont = m_library.Ansi(fontFile);
    if (!ansiName || !ansiFont) {
        Count(0);
        return;
    }
    CopyField(record.name, sizeof(record.name), *ansiName);
    CopyField(record.fontFile, sizeof(record.fontFile), *ansiFont);
    record.widthFactor = 1.0;
    record.textHeight = height;
    Count(m_library.Table().addTextStyle(m_library.File(), &record));
}

void DxfDrawingExport::WriteOutlines(const OutlineList& outlines)
{
    for (const auto& outline : outlines) {
        for (const auto& segment : outline->Segments())
            WriteSegment(*segment);
    }
}

double DxfDrawingExport::ArcAngle(QPoint centre, QPoint point)
{
    // Measured against a point on the +x axis, in plan coordinates where y grows downwards. A
    // point with a larger y than the centre therefore lies below it in the drawing, and its angle
    // is taken from 360: straight below, 90 becomes 270. A point level with the centre keeps its
    // angle.
    const double angle = AngleAtVertex(QPoint(10, 0), QPoint(0, 0), point - centre) * 180.0 / kPi;
    return point.y() > centre.y() ? 360.0 - angle : angle;
}

void DxfDrawingExport::WriteSegment(const CContourSegment& segment)
{
    const int32_t file = m_library.File();
    if (const auto* arc = dynamic_cast<const CArcSegment*>(&segment)) {
        // The library's arc call takes a single radius, so an arc with two different radii is
        // flattened and written as an open polyline.
        if (arc->radiusX != arc->radiusY) {
            WritePolyline(ArcToPoints(*arc), false);
            return;
        }
        const QPointF centre = m_mapping.Map(QPointF(arc->centre));
        double start = ArcAngle(arc->centre, arc->start);
        double end = ArcAngle(arc->centre, arc->end);
        // A DXF arc runs counter-clockwise from its start angle to its end angle. An arc of the
        // other sense from 90 to 0 is therefore written as 0 to 90; without the swap the remaining
        // 270 degrees would be drawn.
        if (!arc->ccw)
            std::swap(start, end);
        Count(m_library.Table().arc(file, centre.x(), centre.y(), m_mapping.Length(arc->radiusX), start, end, 0.0));
        return;
    }
    if (const auto* bezier = dynamic_cast<const CBezierSegment*>(&segment)) {
        // Control points that coincide with their end points make the curve a straight line, which
        // is written as one line entity instead of a flattened polyline. A segment that is neither
        // arc nor Bezier writes nothing and counts no failure.
        if (bezier->b == bezier->a && bezier->c == bezier->d) {
            const QPointF from = m_mapping.Map(QPointF(bezier->a));
            const QPointF to = m_mapping.Map(QPointF(bezier->d));
            Count(m_library.Table().line(file, from.x(), from.y(), to.x(), to.y()));
            return;
        }
        WritePolyline(BezierToPoints(*bezier), false);
    }
}

// Flattened points pass through single precision on their way.
void DxfDrawingExport::WritePolyline(const std::vector<QPointF>& points, bool closed)
{
    // The records start out zeroed and only x and y are filled in, so their other fields reach the
    // library as zero.
    std::vector<drawport::VertexRecord> vertices(points.size(), drawport::VertexRecord{});
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF mapped = m_mapping.Map(
            QPointF(static_cast<float>(points[i].x()), static_cast<float>(points[i].y())));
        vertices[i].x = static_cast<float>(mapped.x());
        vertices[i].y = static_cast<float>(mapped.y());
    }
    Count(m_library.Table().polyLine(m_library.File(), vertices.data(), static_cast<int32_t>(vertices.size()),
                                     closed ? 1 : 0));
}

bool DxfDrawingExport::DrawsOutline(const CTileArea& area) { return area.shapeDefined && area.shapeChanged; }

bool DxfDrawingExport::DrawsTiles(const CTileArea& area) { return DrawsOutline(area) && area.isTiled; }

void DxfDrawingExport::WriteAreas(const DxfDrawingContent& content)
{
    for (const CTileArea* area = content.areas->firstArea; area; area = area->nextArea) {
        if (!DrawsOutline(*area))
            continue;
        // Set again for each area, because the tiles of the area before may have changed the
        // current layer.
        Count(m_library.SetCurrentLayer(LoadStr(kStrAreaLayer)));
        std::vector<QPointF> outline;
        for (const QPoint& vertex : AreaOutline(*area))
            outline.emplace_back(vertex);
        // Closed by the flag, so the first corner is not repeated at the end of the list.
        WritePolyline(outline, true);
        // The callback returns nothing, so failures inside it are not in m_failures; whoever
        // supplies it has to count them.
        if (DrawsTiles(*area) && content.writeTiles)
            content.writeTiles(*area);
    }
}

void DxfDrawingExport::WriteLegend(const DxfDrawingContent& content)
{
    const double d = m_mapping.divisor;
    const double x = content.workspace.width() / d + m_options.legendOffset / d;
    const double step = m_options.legendLineHeight / d;
    const double height = m_options.legendTextSize / d;
    const QString style = QString::fromLatin1(kLegendStyle);
    // y points up, so each line is placed by subtracting a step. With a height of 3000, a line
    // height of 100 and divisor 10, the heading stands at 290, the project line at 280, 270 stays
    // empty and the first record stands at 260.
    double y = content.workspace.height() / d - step;
    Count(m_library.Text(LoadStr(kStrLegendLayer), x, y, height, style));
    y -= step;
    Count(m_library.Text(content.projectLine, x, y, height, style));
    y -= step; // an empty line
    for (const auto& record : content.records->Records()) {
        y -= step;
        // The line starts with the record number that also begins the tile layer's name, which
        // lets a reader match the two. The casts drop any fraction of a millimetre.
        const QString line = QString::number(record->number) + QStringLiteral(": ") + record->title
                             + QStringLiteral(", ") + QString::number(static_cast<int32_t>(record->width))
                             + QLatin1Char('x') + QString::number(static_cast<int32_t>(record->height))
                             + QStringLiteral(" mm, ") + record->supplyNumber + QStringLiteral(", ")
                             + record->brandFullName + QStringLiteral(", ") + QString::number(record->count)
                             + QLatin1Char(' ') + LoadStr(kStrPieces);
        Count(m_library.Text(line, x, y, height, style));
    }
    // Without records there are no numbered tiles to explain, so the note is left out.
    if (content.cutTilesInParts && !content.records->Records().empty()) {
        y -= step;
        Count(m_library.Text(LoadStr(kStrLegendNumberedPart), x, y, height, style));
    }
}
