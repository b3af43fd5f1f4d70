/*
 * Writes one 2D element at a time to the host's exporter through numbered callback slots. The
 * begin call stores the callback table, and the end call drops it. In between, an element looked
 * up by its host handle is wrapped in an ElementExport, whose Write first works out colours, line
 * style and pattern and then sends the shape its kind asks for. All output goes through
 * CallExporter, which reads the one stored table, so the same calls have no effect outside an
 * export. The width, colour and link helpers further down are shared with other exports.
 */
#include "PlanExport.h"

#include "Canvas.h"
#include "ElementGeometry.h"
#include "ExportedHatchLines.h"
#include "GraphicElementTable.h"
#include "HatchModuleEntries.h"
#include "HostText.h"
#include "LibraryMessages.h"
#include "LineStyles.h"
#include "ScreenTextMeasure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

using namespace dmconn;

namespace dmconn {

namespace {

// A copy of the host's table, so the struct passed to the begin call need not outlive it. Unset
// means that no export is running.
std::optional<ExporterCallbacks> g_exporter;

constexpr float kFullTurn = 6.2831855f;
// An inch is 0.0254 m and holds 72 points, so a measured height of 36 becomes 0.0127 m.
constexpr float kMetresPerPoint = 0.0254f / 72.0f;
constexpr int32_t kFontWeightNormal = 400;

using Colour = const float*;

// Lives for the writing of one element. It keeps references to the record and its data, so the
// record must stay in place until Write returns.
class ElementExport {
public:
    ElementExport(GraphicElementRecord& record, uint32_t planScale) : d(record.elementData), m_record(record), m_planScale(planScale) {}
    void Write();

private:
    void Text();
    void Polygon(const PlanPoint* points, int count, float hatchAngle);
    void Ellipse(float rx, float ry);
    // The outline, then the hatch lines; false (nothing written) when the
    // hatch module gives none.
    template<class Outline>
    bool HatchLines(const PlanPoint* points, int count, float angle, Outline outline);
    void Attributes();
    bool Hatched() const { return d.fillStyle == kFillStyleHatch && d.hatchHandle != 0; }

    GraphicElementData& d;
    GraphicElementRecord& m_record;
    uint32_t m_planScale;
    // Black, line style 0 and pattern 0 are what is sent for an attribute that no branch of
    // Attributes sets.
    ExportColour m_lineColour = ExportColourOf(0);
    ExportColour m_fillColour = ExportColourOf(0);
    int32_t m_lineStyle = 0;
    int32_t m_pattern = 0;
};

// Fills the members the shape methods send later. Only the line width goes out from here, because
// no shape call carries it.
void ElementExport::Attributes()
{
    if (d.kind == kKindImage)
        return;
    // d refers to the record itself, so an out-of-range style is reset to 0 in the element too,
    // not just for this export.
    if (d.borderStyle < 0 || d.borderStyle > 6)
        d.borderStyle = 0;
    m_lineStyle = ExporterLineStyle(d.borderStyle);
    if (d.borderStyle != 0) {
        m_lineColour = ExportColourOf(d.borderColor);
        CallExporter(exporter_slot::kLineWidth, LineWidthIndex(d.borderWidth));
    }
    // A text takes its colour from the border colour even with border style 0, so the line colour
    // is set again outside the border test above.
    if (d.kind == kKindText) {
        if (d.backStyle != 0)
            m_fillColour = ExportColourOf(d.backColor);
        m_lineColour = ExportColourOf(d.borderColor);
    } else if (d.fillStyle == 0) {
        m_fillColour = ExportColourOf(d.fillColor);
        m_pattern = kFillPatternSolid;
    } else if (d.fillStyle == 1 && d.backStyle != 0) {
        m_fillColour = ExportColourOf(d.backColor);
    } else if (d.fillStyle >= 2 && d.fillStyle <= 7) {
        m_fillColour = ExportColourOf(d.fillColor);
        // Fill styles 2 to 7 become patterns 0 to 5: style 4 gives pattern 2.
        m_pattern = d.fillStyle - 2;
    } else if (Hatched()) {
        // The hatch lines are written in the fill colour, as they are drawn.
        m_fillColour = ExportColourOf(d.fillColor);
    }
}

template<class Outline>
bool ElementExport::HatchLines(const PlanPoint* points, int count, float angle, Outline outline)
{
    const HatchExportEntries* hatch = HatchExportEntryGroup();
    if (!hatch)
        return false;
    // The lines are computed before anything is sent, so an empty result can still leave the
    // element out without a stray outline.
    const ExportedHatchLines lines(*hatch, d.hatchHandle, reinterpret_cast<const float*>(points), count, angle);
    if (lines.Empty())
        return false;
    CallExporter(exporter_slot::kFillColour, Colour(m_fillColour.rgb));
    CallExporter(exporter_slot::kFillPattern, m_pattern);
    CallExporter(exporter_slot::kLineColour, Colour(m_lineColour.rgb));
    CallExporter(exporter_slot::kLineStyle, m_lineStyle);
    outline();
    lines.Write(m_fillColour);
    return true;
}

void ElementExport::Polygon(const PlanPoint* points, int count, float hatchAngle)
{
    // The exporter reads x, y pairs, so PlanPoint must remain two adjacent floats.
    const auto* floats = reinterpret_cast<const float*>(points);
    if (Hatched()) {
        // The result is not needed: a hatched area without lines is left out whole and does not
        // fall back to the plain polygon below.
        HatchLines(points, count, hatchAngle,
                   [&] { CallExporter(exporter_slot::kPolygonOutline, floats, int32_t(count), int32_t(0)); });
        return;
    }
    // The border style serves here as the outline flag, where 0 means none, and every fill style
    // but 1 counts as filled.
    CallExporter(exporter_slot::kPolygon, floats, int32_t(count), int32_t(d.borderStyle), int32_t(d.fillStyle != 1),
                 Colour(m_lineColour.rgb), Colour(m_fillColour.rgb), m_lineStyle, m_pattern);
}

void ElementExport::Ellipse(float rx, float ry)
{
    // x1, y1 is the upper left corner of the enclosing box and y grows upwards. With x1 = 10, y1 =
    // 20, rx = 3 and ry = 2 the centre is (13, 18).
    const float centre[2] = {d.x1 + rx, d.y1 - ry};
    if (Hatched()) {
        // The hatch lines are computed against a polygon, so the ellipse is approximated by a ring
        // of points for them, while its outline still goes out as a true ellipse.
        const EllipseRing ring = EllipseToPolygon(centre[0], centre[1], rx, ry);
        HatchLines(ring.data(), kEllipsePoints, d.angle, [&] {
            CallExporter(exporter_slot::kEllipseOutline, Colour(centre), rx, ry, 0.0f, kFullTurn, int32_t(0), int32_t(0));
        });
        return;
    }
    CallExporter(exporter_slot::kEllipse, Colour(centre), rx, ry, 0.0f, kFullTurn, int32_t(0), int32_t(d.borderStyle),
                 int32_t(d.fillStyle != 1), Colour(m_lineColour.rgb), Colour(m_fillColour.rgb), m_lineStyle, m_pattern);
}

void ElementExport::Text()
{
    LogFont font;
    std::memcpy(&font, d.font, sizeof font);
    // The text is measured lying flat; its rotation travels separately in record.angle. Only the
    // local copy is changed, so the element keeps its font.
    font.escapement = 0;
    font.orientation = 0;
    const char* text = d.buffer ? static_cast<const char*>(d.buffer) : "";
    const DeviceSize size = MeasureTextOnScreen(font, text);
    TextExportRecord record{};
    record.x = d.x1;
    record.y = d.y1;
    record.height = float(size.cy) * kMetresPerPoint;
    record.width = float(size.cx) * kMetresPerPoint;
    record.angle = d.angle;
    // The face name and the text point into the element or a literal, not into copies owned by the
    // record.
    record.faceName = reinterpret_cast<const LogFont*>(d.font)->faceName;
    // Right alignment wins when both flags are set.
    record.alignment = (d.flags & kFlagAlignRight) ? 2 : (d.flags & kFlagAlignCentre) ? 1 : 0;
    record.text = text;
    // Weights above 400 count as bold, so a bold underlined font gives 1 + 4 = 5.
    record.style = (font.weight > kFontWeightNormal ? 1u : 0u) | (font.italic ? 2u : 0u) | (font.underline ? 4u : 0u);
    CallExporter(exporter_slot::kFillColour, Colour(m_fillColour.rgb));
    CallExporter(exporter_slot::kLineColour, Colour(m_lineColour.rgb));
    CallExporter(exporter_slot::kText, static_cast<const TextExportRecord*>(&record));
}

void ElementExport::Write()
{
    // Must come first, since every shape below sends the members it sets.
    Attributes();
    switch (d.kind) {
    case kKindText:
        Text();
        break;
    case kKindLine: {
        const float from[2] = {d.x1, d.y1};
        const float to[2] = {d.x2, d.y2};
        CallExporter(exporter_slot::kLineStyle, m_lineStyle);
        CallExporter(exporter_slot::kLineColour, Colour(m_lineColour.rgb));
        CallExporter(exporter_slot::kSegment, Colour(from), Colour(to));
        break;
    }
    case kKindPolygon: {
        const auto* points = static_cast<const PlanPoint*>(d.buffer);
        // bufferSize is used as a number of points, not bytes, and a missing buffer counts as no
        // points.
        const auto count = int32_t(d.buffer ? d.bufferSize : 0);
        // An open polygon goes out as a polyline, whose call carries no attributes, so they are
        // sent beforehand. It gets no hatch lines.
        if (d.flags & kFlagOpen) {
            CallExporter(exporter_slot::kFillColour, Colour(m_fillColour.rgb));
            CallExporter(exporter_slot::kFillPattern, m_pattern);
            CallExporter(exporter_slot::kLineColour, Colour(m_lineColour.rgb));
            CallExporter(exporter_slot::kLineStyle, m_lineStyle);
            CallExporter(exporter_slot::kPolyline, reinterpret_cast<const float*>(points), count);
            break;
        }
        Polygon(points, count, FirstEdgeAngleDegrees(points, count));
        break;
    }
    case kKindRectangle:
    case kKindSquare:
    case kKindRoundedRectangle:
    case kKindRoundedSquare: {
        ElementCorners corners{};
        Get2DPrimitiveCorners(&d, &corners, nullptr, m_planScale);
        // Turned before the first edge is measured, so that the hatch angle follows the rotation.
        if (d.kind == kKindRectangle)
            RotateQuad(&corners, QuadCenter(corners), d.angle);
        Polygon(corners.data(), 4, FirstEdgeAngleDegrees(corners.data(), 4));
        break;
    }
    case kKindOval:
        Ellipse(d.x2 / 2.0f, d.y2 / 2.0f);
        break;
    case kKindCircle: {
        // x2 and y2 are the box's width and height, and the smaller one decides. A box of 6 by 4
        // gives radius 2, with the circle against the x1, y1 corner and not centred in the box.
        const float radius = std::min(d.x2, d.y2) / 2.0f;
        Ellipse(radius, radius);
        break;
    }
    default:
        break;
    }
    // Sent after the shape and whatever the kind, even for kinds that write no shape.
    if (m_record.linkedObject3D)
        CallExporter(exporter_slot::kObject3D, m_record.linkedObject3D);
}

} // namespace

const ExporterCallbacks* CurrentExporter() { return g_exporter ? &*g_exporter : nullptr; }

namespace {

// The 1-based position of a value in the standard widths; 0 for none.
template<class Value>
int32_t WidthIndexIn(const std::array<Value, 8>& widths, Value value)
{
    // Floats are compared exactly, so 0.5f gives 4 but 0.3f gives 0. Both width lists must keep
    // the same order for 0.5 mm and 50 hundredths to give the same index.
    const auto found = std::find(widths.begin(), widths.end(), value);
    return found == widths.end() ? 0 : int32_t(found - widths.begin() + 1);
}

} // namespace

int32_t LineWidthIndex(float millimetres)
{
    return WidthIndexIn(std::array<float, 8>{0.18f, 0.25f, 0.35f, 0.5f, 0.7f, 1.0f, 1.4f, 2.0f}, millimetres);
}

int32_t LineWidthIndexOfHundredths(int32_t hundredths)
{
    return WidthIndexIn(std::array<int32_t, 8>{18, 25, 35, 50, 70, 100, 140, 200}, hundredths);
}

int32_t ExporterLineStyle(int32_t borderStyle) { return PenStyleOfBorderStyle(borderStyle); }

ExportColour ExportColourOf(uint32_t colour)
{
    return {{float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f, float((colour >> 16) & 0xFF) / 255.0f}};
}

} // namespace dmconn

int32_t dqLinkExportBegin(const ExportDescription* description, const ExporterCallbacks* callbacks)
{
    // Null callbacks clear a table left from an earlier begin, and the call still returns 1.
    g_exporter = callbacks ? std::optional<ExporterCallbacks>(*callbacks) : std::nullopt;
    const char* name = description && description->name ? description->name : "";
    TraceLine(QStringLiteral("Export beginnt: %1\n").arg(FromHostText(name)));
    return 1;
}

void dqLinkExportEnd()
{
    g_exporter.reset();
    TraceLine(QStringLiteral("Export beendet\n"));
}

void dqLinkExportRegisterPlans() {}
void dqLinkExportRegisterPlan() {}
void dqLinkExportPlanBegin() {}
void dqLinkExportPlanEnd() {}
void dqLinkExport() {}

void dqLinkExportKonstObj(uint32_t hostHandle)
{
    GraphicElementTable& table = ElementTable();
    GraphicElementRecord* record = table.Record(table.IndexOfHostHandle(hostHandle));
    if (!record || !(record->elementData.flags & kFlagVisible))
        return;
    ElementExport(*record, table.PlanScale()).Write();
}
