/*
 * Draws the host's polygon records on a canvas, one short-lived painter per record. Both entry
 * points go through DrawPolys, which builds the request and walks the list. The painter's
 * constructor settles colours, outline and device points, Draw selects pen and brush and paints,
 * and the destructor puts the canvas state back. Outlines a single pen can draw take the simple
 * path; wide styled ones are filled first and then drawn edge by edge.
 */
#include "PolyRecordDrawing.h"

#include "DisabledColours.h"
#include "GraphicElementTable.h"
#include "LineStyles.h"
#include "PolyRecordList.h"

#include <vector>

namespace dmconn {

namespace {

// Outline indexes: 0 none, else the record's style + 1 (BorderStyle numbering).
constexpr int32_t kNoOutlineStyle = 6;
// Indexed by the outline index minus 1: record style 2 becomes index 3 and picks kDot.
constexpr int kOutlinePenStyles[] = {pen_style::kSolid,      pen_style::kDash,       pen_style::kDot,
                                     pen_style::kDashDot,    pen_style::kDashDotDot, pen_style::kInsideFrame};
// Outlines thinner than this many hundredths of a millimetre are one pixel.
constexpr int32_t kThinnestOutline = 10;

// Draw must run once before destruction, because the destructor selects back the objects and modes
// that ChoosePen and ChooseBrush saved. The request and the record are held by reference and must
// outlive the painter.
class PolyRecordPainter {
public:
    PolyRecordPainter(const PolyDrawRequest& request, const PolyRecord& record);
    ~PolyRecordPainter();

    // A hatch id and its module's functions for a record filled by the module.
    void Draw(const HatchGuid* hatch, const HatchDrawingEntries* entries);

private:
    uint32_t Shade(uint32_t colour) const { return m_dimmed ? DimColor(colour) : colour; }
    void ChoosePen();
    void ChooseBrush(bool moduleHatch);
    void FillUnderNullPen(uint32_t colour);
    void ModuleHatch(const HatchGuid& hatch, const HatchDrawingEntries& entries);
    void StyledEdges();

    const PolyDrawRequest& r;
    const PolyRecord& p;
    Canvas* c;
    const PlanPoint* m_points;
    int m_count;
    std::vector<DevicePoint> m_device;
    int m_outline = 0;
    float m_widthMillimetres = 0.0f;
    // True when the selected pen draws the whole outline: none, solid, or one pixel wide.
    bool m_simple = true;
    bool m_dimmed = false;
    uint32_t m_lineColour = 0;
    uint32_t m_fillColour = 0;
    uint32_t m_backgroundColour = 0;
    int m_penWidth = 1;
    CanvasObject m_pen = 0;  // made here; 0 for a stock pen
    CanvasObject m_brush = 0;  // made here; 0 for a stock brush
    CanvasObject m_oldPen = 0;
    CanvasObject m_oldBrush = 0;
    int m_oldBkMode = 0;
    uint32_t m_oldBkColour = 0;
};

PolyRecordPainter::PolyRecordPainter(const PolyDrawRequest& request, const PolyRecord& record)
    : r(request), p(record), c(request.canvas), m_points(reinterpret_cast<const PlanPoint*>(record.points)),
      m_count(record.pointCount)
{
    const int32_t style = p.outlineStyle;
    // A zero width or a style outside 0 to 5 means no outline; style 1 becomes index 2.
    m_outline = p.outlineWidth == 0 || style < 0 || style >= kNoOutlineStyle ? 0 : style + 1;
    // A width of 9 becomes 0 and so one pixel, while 50 becomes 0.5 mm. With style 1 the latter is
    // not simple and its dashes come from StyledEdges; with style 0 it is.
    m_widthMillimetres = p.outlineWidth < kThinnestOutline ? 0.0f : float(p.outlineWidth) / 100.0f;
    m_simple = m_widthMillimetres == 0.0f || m_outline <= 1;
    // Set before the colours, because Shade reads it.
    m_dimmed = r.mode == poly_mode::kDisabled && !DisabledKeepsTrueColours(*c);
    // Highlighting replaces the line colour only; the fill keeps the record's colours.
    m_lineColour = r.mode == poly_mode::kHighlighted ? GetSelectionColor() : Shade(p.outlineColour);
    m_fillColour = Shade(p.fillColour);
    m_backgroundColour = Shade(p.backgroundColour);
    m_device.reserve(std::size_t(m_count));
    for (int i = 0; i < m_count; ++i)
        m_device.push_back(ToDevice(r.view, m_points[i]));
}

// The old pen and brush go back first, since a GDI object must not be deleted while it is
// selected. Stock objects never reach m_pen or m_brush, so they are not deleted.
PolyRecordPainter::~PolyRecordPainter()
{
    c->SelectObject(m_oldPen);
    c->SelectObject(m_oldBrush);
    c->SetBkMode(m_oldBkMode);
    c->SetBkColor(m_oldBkColour);
    if (m_pen)
        c->DeleteObject(m_pen);
    if (m_brush)
        c->DeleteObject(m_brush);
}

void PolyRecordPainter::ChoosePen()
{
    CanvasObject pen = 0;
    if (m_outline == 0) {
        // A highlighted record without an outline still gets a one-pixel line, so that the
        // selection shows.
        pen = r.mode == poly_mode::kHighlighted ? (m_pen = c->CreatePen(pen_style::kSolid, 1, GetSelectionColor()))
                                                : c->GetStockObject(StockObject::NullPen);
    } else {
        m_penWidth = PenWidthToPixels(m_widthMillimetres, r.view, r.planScale);
        // A wide styled outline gets a solid pen here; the style itself is applied by StyledEdges.
        const int style = m_simple ? kOutlinePenStyles[m_outline - 1] : pen_style::kSolid;
        pen = m_pen = c->CreatePen(style, m_penWidth, m_lineColour);
    }
    m_oldPen = c->SelectObject(pen);
}

// A module hatch gets the null brush, so that the polygon drawn afterwards for the outline does
// not paint over the hatch lines. Fill kinds other than solid and hatch brush get it too.
void PolyRecordPainter::ChooseBrush(bool moduleHatch)
{
    CanvasObject brush = 0;
    if (!moduleHatch && p.fillKind == poly_fill::kSolid)
        brush = m_brush = c->CreateSolidBrush(m_fillColour);
    else if (!moduleHatch && p.fillKind == poly_fill::kHatchBrush)
        brush = m_brush = c->CreateHatchBrush(p.hatchStyle, m_fillColour);
    else
        brush = c->GetStockObject(StockObject::NullBrush);
    m_oldBrush = c->SelectObject(brush);
    // In GDI the background mode and colour decide whether the gaps of hatch brushes and dashed
    // pens are painted.
    m_oldBkMode = c->SetBkMode(p.backgroundMode);
    m_oldBkColour = c->SetBkColor(m_backgroundColour);
}

// Paints the area without an edge, then selects the previous pen and brush again before deleting
// its own brush, so the painter's selection is unchanged.
void PolyRecordPainter::FillUnderNullPen(uint32_t colour)
{
    const CanvasObject brush = c->CreateSolidBrush(colour);
    const CanvasObject oldBrush = c->SelectObject(brush);
    const CanvasObject oldPen = c->SelectObject(c->GetStockObject(StockObject::NullPen));
    c->Polygon(m_device.data(), m_count);
    c->SelectObject(oldPen);
    c->SelectObject(oldBrush);
    c->DeleteObject(brush);
}

void PolyRecordPainter::ModuleHatch(const HatchGuid& hatch, const HatchDrawingEntries& entries)
{
    // The background goes down first so that the hatch lines lie on top. It is painted even when
    // the module or the hatch turns out to be missing.
    if (p.backgroundMode == kOpaque)
        FillUnderNullPen(m_backgroundColour);
    uint32_t handle = 0;
    if (!entries.handleOf || !entries.fill)
        return;
    // A result of 0 means success, yet handle 0 still counts as no hatch.
    if (entries.handleOf(&hatch, &handle) != 0 || handle == 0)
        return;
    const ViewTransform view = r.view;
    // The module gets plan points together with the view, not the device points, and an angle
    // taken from the first edge.
    const HatchDrawInfo info{c, &view, float(r.planScale), FirstEdgeAngleDegrees(m_points, m_count), {0, 0, 0}, m_fillColour};
    entries.fill(handle, p.points, m_count, &info);
}

// Draws each edge as a line of its own: four points give three edges, and a fourth back to the
// start when the record is closed. DrawOneLine is given the outline index, not a pen style.
void PolyRecordPainter::StyledEdges()
{
    const auto edge = [&](PlanPoint a, PlanPoint b) {
        DrawOneLine(DeviceX(r.view, a.x), DeviceY(r.view, a.y), DeviceX(r.view, b.x), DeviceY(r.view, b.y), m_outline,
                    m_penWidth, c, r.view, r.planScale, m_lineColour, m_fillColour);
    };
    for (int i = 1; i < m_count; ++i)
        edge(m_points[i - 1], m_points[i]);
    if (IsClosed(p))
        edge(m_points[m_count - 1], m_points[0]);
}

void PolyRecordPainter::Draw(const HatchGuid* hatch, const HatchDrawingEntries* entries)
{
    // The first form passes no hatch id, so its records of this fill kind are drawn without a
    // fill.
    const bool moduleHatch = hatch && p.fillKind == poly_fill::kModuleHatch;
    const bool closed = IsClosed(p);
    // Both choices precede every return below, because the destructor relies on what they save.
    ChoosePen();
    ChooseBrush(moduleHatch);
    if (m_simple) {
        // An open record is a bare polyline and gets no fill.
        if (!closed) {
            c->Polyline(m_device.data(), m_count);
            return;
        }
        if (moduleHatch)
            ModuleHatch(*hatch, *entries);
        c->Polygon(m_device.data(), m_count);
        return;
    }
    if (moduleHatch) {
        ModuleHatch(*hatch, *entries);
    } else if (closed) {
        // The wide solid pen is taken out while filling, as it would otherwise cover the gaps
        // between the dashes.
        const CanvasObject pen = c->SelectObject(c->GetStockObject(StockObject::NullPen));
        c->Polygon(m_device.data(), m_count);
        c->SelectObject(pen);
    }
    StyledEdges();
}

} // namespace

HatchDrawingEntries BoundHatchDrawingEntries() { return {HatchHandleEntry(), HatchFillEntry()}; }

void DrawPolyRecord(const PolyDrawRequest& request, const PolyRecord& record)
{
    // The painter is a temporary, so the canvas state is restored before this returns.
    PolyRecordPainter(request, record).Draw(nullptr, nullptr);
}

void DrawPolyRecord2(const PolyDrawRequest& request, const PolyRecord2& record, const HatchDrawingEntries& hatch)
{
    const HatchGuid id = record.hatch;
    PolyRecordPainter(request, record.polygon).Draw(&id, &hatch);
}

} // namespace dmconn

using namespace dmconn;

namespace {

template<class Record, class DrawOne>
void DrawPolys(Canvas* canvas, const ViewTransform* view, int32_t count, Record* records, int32_t mode,
               const float* matrix, DrawOne drawOne)
{
    if (!canvas || !view)
        return;
    // The plan scale comes from the element table, not from the host's call, and is the same for
    // the whole list.
    const PolyDrawRequest request{canvas, *view, mode, ElementTable().PlanScale()};
    ForEachPolyRecord(records, count, matrix, [&](const Record& record) { drawOne(request, record); });
}

} // namespace

void dqLinkKonstDrawPolys(Canvas* canvas, const ViewTransform* view, int32_t count, PolyRecord* records, int32_t mode,
                          const float* matrix)
{
    DrawPolys(canvas, view, count, records, mode, matrix, &DrawPolyRecord);
}

void dqLinkKonstDrawPolys2(Canvas* canvas, const ViewTransform* view, int32_t count, PolyRecord2* records, int32_t mode,
                           const float* matrix)
{
    // Looked up once, so that all records of the list use the same functions.
    const HatchDrawingEntries hatch = BoundHatchDrawingEntries();
    DrawPolys(canvas, view, count, records, mode, matrix,
              [&](const PolyDrawRequest& request, const PolyRecord2& record) { DrawPolyRecord2(request, record, hatch); });
}
