/*
 * Paints one 2D element onto a canvas: text, line, image, polygon or box-like shape, followed by
 * its marks. Paint first chooses pen, brush and drawing modes from the element's styles, then
 * calls the routine for its kind, then DrawMarks, and finally puts the canvas back as it was. The
 * choices are kept in members that the drawing steps read, above all whether dashes are drawn edge
 * by edge rather than by the pen. DrawPolygon also leaves its device points for DrawMarks, so the
 * marks must come after it. Dimming of disabled elements is settled before any colour is chosen.
 */
#include "ElementPainter.h"

#include "DisabledColours.h"
#include "HatchModuleEntries.h"
#include "LabelPictureDrawing.h"
#include "LineStyles.h"
#include "PenBrushCache.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace dmconn {

namespace {

constexpr double kRadiansToDegrees = 180.0 / double(kElementPi);

// Lives for a single paint. It holds references to the element, the request and the view, so all
// three must outlive it, and changes made through d reach the caller's element.
class Painter {
public:
    Painter(GraphicElementData* data, uint32_t* penSlot, uint32_t* brushSlot, const PaintRequest& request)
        : d(*data), m_penSlot(penSlot), m_brushSlot(brushSlot), r(request), c(request.canvas), v(request.view)
    {
    }

    void Paint();

private:
    uint32_t Shade(uint32_t colour) const { return m_dimmed ? DimColor(colour) : colour; }
    DevicePoint Device(PlanPoint p) const { return ToDevice(v, p); }
    std::vector<DevicePoint> DevicePoints(const PlanPoint* points, int count) const
    {
        std::vector<DevicePoint> device;
        // One place more than needed, so that DrawPolygon can append the closing point without a
        // reallocation.
        device.reserve(std::size_t(count) + 1);
        for (int i = 0; i < count; ++i)
            device.push_back(Device(points[i]));
        return device;
    }
    void SelectPen(CanvasObject pen);
    void SelectBrush(CanvasObject brush);
    void Restore();
    void ChoosePen();
    void ChooseBrushAndModes();
    void DrawEdges(const PlanPoint* points, int count, bool closed);
    // The hatch step over plan points; false when the hatch module cannot
    // draw, which abandons the rest of the step.
    bool Hatch(const PlanPoint* points, int count, float angleDegrees);
    void DrawPolygon();
    void DrawShape();
    void DrawBox(const ElementCorners& corners, bool outlineByEdges);
    void DrawMarks();

    GraphicElementData& d;
    uint32_t* m_penSlot;
    uint32_t* m_brushSlot;
    const PaintRequest& r;
    Canvas* c;
    const ViewTransform& v;
    bool m_dimmed = false;
    // True when the outline is drawn line by line through DrawOneLine. The pen is then solid and
    // fills are made under a null pen, so that no second outline appears.
    bool m_ownDashes = false;
    int m_penWidth = 1;
    uint32_t m_penColour = 0;
    // The fill or background colour behind the outline, handed to DrawOneLine along with the pen
    // colour.
    uint32_t m_blendColour = 0;
    CanvasObject m_pen = 0;
    CanvasObject m_brush = 0;
    // These flags, not the handles, tell whether something has to be put back.
    bool m_penSelected = false;
    bool m_brushSelected = false;
    CanvasObject m_oldPen = 0;
    CanvasObject m_oldBrush = 0;
    bool m_modesSet = false;
    int m_oldRop = 0;
    int m_oldBkMode = 0;
    uint32_t m_oldBkColour = 0;
    std::vector<DevicePoint> m_markPoints;  // a polygon's device points, for polygon marks
};

void Painter::SelectPen(CanvasObject pen)
{
    const CanvasObject previous = c->SelectObject(pen);
    // Only the first selection records what the canvas held. Later ones, such as the black pen for
    // the marks, would otherwise make Restore put back one of the painter's own objects.
    if (!m_penSelected)
        m_oldPen = previous;
    m_penSelected = true;
}

void Painter::SelectBrush(CanvasObject brush)
{
    const CanvasObject previous = c->SelectObject(brush);
    if (!m_brushSelected)
        m_oldBrush = previous;
    m_brushSelected = true;
}

void Painter::Restore()
{
    if (m_penSelected)
        c->SelectObject(m_oldPen);
    if (m_brushSelected)
        c->SelectObject(m_oldBrush);
    // Text, images and xor painting never set the modes, so there are no saved values to put back
    // for them.
    if (m_modesSet) {
        c->SetROP2(m_oldRop);
        c->SetBkMode(m_oldBkMode);
        c->SetBkColor(m_oldBkColour);
    }
}

void Painter::ChoosePen()
{
    const bool selected = d.flags & kFlagSelected;
    m_penWidth = PenWidthToPixels(d.borderWidth, v, r.planScale);
    // An image gets a pen only for a border outside xor mode, and its border colour is not dimmed.
    // Returning here also leaves its border style unchecked.
    if (d.kind == kKindImage) {
        if (!r.xorMode && d.borderStyle != 0) {
            m_penColour = selected ? GetSelectionColor() : d.borderColor;
            m_pen = GetCachedPen(m_penSlot, m_penWidth, pen_style::kSolid, m_penColour, c);
        }
        return;
    }
    // Written back to the element itself: an unknown style becomes 0, which draws no border
    // outside xor mode.
    if (d.borderStyle < 0 || d.borderStyle > 6)
        d.borderStyle = 0;
    const uint16_t kind = d.kind;
    const bool dashedKind = kind == kKindPolygon || kind == kKindRectangle || kind == kKindOval || kind == kKindCircle;
    // Outside xor mode a line always takes this path; the four closed kinds do only with a real
    // width and a style from 2 to 6. A rectangle of width 0.5 and style 3 is drawn by edges; with
    // width 0 the pen itself carries the style. Squares and rounded shapes leave it to the pen as
    // well.
    m_ownDashes = !r.xorMode
                  && (kind == kKindLine || (dashedKind && d.borderWidth != 0.0f && d.borderStyle != 0 && d.borderStyle != 1));
    if (d.borderStyle != 0 || r.xorMode) {
        m_penColour = selected ? GetSelectionColor() : Shade(d.borderColor);
        const int style = m_ownDashes ? pen_style::kSolid : PenStyleOfBorderStyle(d.borderStyle);
        m_pen = GetCachedPen(m_penSlot, m_penWidth, style, m_penColour, c);
        // In xor mode no fill brush is chosen later, so this keeps closed shapes to their outline.
        // Otherwise Paint selects the chosen brush over it.
        if (kind >= kKindPolygon)
            SelectBrush(c->GetStockObject(StockObject::NullBrush));
    } else {
        m_pen = c->GetStockObject(StockObject::NullPen);
    }
}

void Painter::ChooseBrushAndModes()
{
    // A label needs a brush only for an opaque background, and returns before the drawing modes
    // are touched.
    if (d.kind == kKindText) {
        if (d.backStyle != 0)
            m_brush = GetCachedBrush(m_brushSlot, true, 0, Shade(d.backColor), c);
        return;
    }
    // Style 0 fills with the fill colour, style 1 shows only an opaque background, and styles 2 to
    // 7 become pattern numbers 0 to 5, so style 5 asks for pattern 3. If no case applies m_brush
    // stays 0, and DrawShape then selects a null brush.
    if (d.fillStyle == 0) {
        m_brush = GetCachedBrush(m_brushSlot, true, 0, Shade(d.fillColor), c);
        m_blendColour = d.fillColor;
    } else if (d.fillStyle == 1 && d.backStyle != 0) {
        m_brush = GetCachedBrush(m_brushSlot, true, 0, Shade(d.backColor), c);
        m_blendColour = d.backColor;
    } else if (d.fillStyle >= 2 && d.fillStyle <= 7) {
        m_blendColour = Shade(d.fillColor);
        m_brush = GetCachedBrush(m_brushSlot, false, d.fillStyle - 2, m_blendColour, c);
    } else if (d.fillStyle == 1 && d.kind == kKindPolygon) {
        m_brush = c->GetStockObject(StockObject::NullBrush);
    }
    m_oldRop = c->SetROP2(d.drawMode);
    m_oldBkMode = c->SetBkMode(d.backStyle != 0 ? kOpaque : kTransparent);
    // Hatch reads this colour back from the canvas for its own background, so it must be set
    // before any drawing.
    m_oldBkColour = c->SetBkColor(Shade(d.backColor));
    m_modesSet = true;
}

// Passes the device coordinates on unrounded. With closed set, four points give the edges 0-1,
// 1-2, 2-3 and 3-0; without it the last one is left out.
void Painter::DrawEdges(const PlanPoint* points, int count, bool closed)
{
    const auto edge = [&](PlanPoint a, PlanPoint b) {
        DrawOneLine(DeviceX(v, a.x), DeviceY(v, a.y), DeviceX(v, b.x), DeviceY(v, b.y), d.borderStyle, m_penWidth, c,
                    v, r.planScale, m_penColour, m_blendColour);
    };
    for (int i = 1; i < count; ++i)
        edge(points[i - 1], points[i]);
    if (closed && count > 0)
        edge(points[count - 1], points[0]);
}

bool Painter::Hatch(const PlanPoint* points, int count, float angleDegrees)
{
    const DmHatchFillPolygonFunction fill = HatchFillEntry();
    if (!fill)
        return false;
    std::vector<DevicePoint> device = DevicePoints(points, count);
    // The hatch module draws only the lines, so an opaque background is laid under them first. The
    // null pen keeps this fill from adding an outline.
    if (d.backStyle != 0) {
        // The background colour is the element's, dimmed already when it is disabled.
        const CanvasObject background = c->CreateSolidBrush(c->GetBkColor());
        const CanvasObject oldBrush = c->SelectObject(background);
        const CanvasObject oldPen = c->SelectObject(c->GetStockObject(StockObject::NullPen));
        c->Polygon(device.data(), count);
        // The temporary brush must be out of the canvas before it is deleted.
        c->SelectObject(oldPen);
        c->SelectObject(oldBrush);
        c->DeleteObject(background);
    }
    const ViewTransform view = v;
    // The info points to the local copy of the view, so it is valid only during the call below.
    // The points go over in plan units as plain floats, which relies on PlanPoint being exactly an
    // x and y float pair.
    const HatchDrawInfo info{c, &view, float(r.planScale), angleDegrees, {0, 0, 0}, Shade(d.fillColor)};
    fill(d.hatchHandle, reinterpret_cast<const float*>(points), count, &info);
    return true;
}

void Painter::DrawPolygon()
{
    // For a polygon bufferSize counts points, not bytes.
    const int count = int(d.bufferSize);
    if (!d.buffer || count < 1)
        return;
    const auto* points = static_cast<const PlanPoint*>(d.buffer);
    std::vector<DevicePoint> device = DevicePoints(points, count);
    const bool open = d.flags & kFlagOpen;
    const bool hatched = !open && d.fillStyle == kFillStyleHatch && d.hatchHandle != 0;
    float angle = 0.0f;
    // The hatching turns with the first edge: from (0, 0) to (1, 1) gives 45 degrees. If the first
    // two points coincide the angle stays 0.
    if (hatched && count > 1) {
        const float dx = points[1].x - points[0].x;
        const float dy = points[1].y - points[0].y;
        if (std::fabs(dx) >= 1e-15f || std::fabs(dy) >= 1e-15f)
            angle = float(std::atan2(dy, dx) * kRadiansToDegrees);
    }
    if (!m_ownDashes) {
        // Copied before the closing point is appended below, so the first corner is not marked
        // twice.
        m_markPoints = device;
        if (open) {
            c->Polyline(device.data(), count);
        } else if (hatched) {
            // The hatch fill has no outline of its own, so the closed ring is drawn over it. When
            // the hatch module is missing, the outline is left out too.
            if (Hatch(points, count, angle)) {
                device.push_back(device.front());
                c->Polyline(device.data(), count + 1);
            }
        } else {
            c->Polygon(device.data(), count);
        }
        return;
    }
    if (!open) {
        m_markPoints = device;
        if (hatched) {
            Hatch(points, count, angle);
        } else {
            // Fill only: with the normal pen a solid outline would show through the gaps of the
            // dashes drawn below.
            const CanvasObject pen = c->SelectObject(c->GetStockObject(StockObject::NullPen));
            c->Polygon(device.data(), count);
            c->SelectObject(pen);
        }
    }
    DrawEdges(points, count, !open);
}

// The outline laid over a hatched rectangle or square, either edge by edge or as one closed line
// of five points.
void Painter::DrawBox(const ElementCorners& corners, bool outlineByEdges)
{
    if (outlineByEdges) {
        DrawEdges(corners.data(), 4, true);
        return;
    }
    std::array<DevicePoint, 5> outline;
    for (std::size_t i = 0; i < 4; ++i)
        outline[i] = Device(corners[i]);
    outline[4] = outline[0];
    c->Polyline(outline.data(), 5);
}

void Painter::DrawShape()
{
    // x1, y1 is the top-left corner in plan units and x2, y2 are width and height. Plan y grows
    // upwards, so the bottom edge is y - h.
    const float x = DeviceX(v, d.x1);
    const float y = DeviceY(v, d.y1);
    const float w = d.x2 * v.scaleX;
    const float h = d.y2 * v.scaleY;
    // Square kinds use the smaller extent from the top-left corner: w = 60 and h = -40 give a side
    // of 40.
    const float side = std::min(std::fabs(w), std::fabs(h));
    const int32_t left = RoundDevice(x);
    const int32_t top = RoundDevice(y);
    // Without this the brush the canvas came with would fill the shape.
    if (!m_brush)
        SelectBrush(c->GetStockObject(StockObject::NullBrush));
    const bool hatched = d.fillStyle == kFillStyleHatch && d.hatchHandle != 0;
    const bool rotated = IsRotated(d.angle);
    // Swaps the pen directly instead of through SelectPen, since the chosen pen has to be back as
    // soon as the fill is done.
    const auto underNullPen = [&](auto draw) {
        const CanvasObject pen = c->SelectObject(c->GetStockObject(StockObject::NullPen));
        draw();
        c->SelectObject(pen);
    };
    switch (d.kind) {
    case kKindRectangle:
    case kKindSquare: {
        const ElementCorners corners = RotatedCorners(d);
        const bool square = d.kind == kKindSquare;
        if (hatched) {
            if (Hatch(corners.data(), 4, float(d.angle * kRadiansToDegrees)))
                DrawBox(corners, m_ownDashes && !square);
        } else if (rotated) {
            // Rectangle draws only axis-parallel boxes, so a turned one goes through its corners
            // as a polygon.
            std::array<DevicePoint, 4> device;
            for (std::size_t i = 0; i < 4; ++i)
                device[i] = Device(corners[i]);
            if (m_ownDashes) {
                underNullPen([&] { c->Polygon(device.data(), 4); });
                DrawEdges(corners.data(), 4, true);
            } else {
                c->Polygon(device.data(), 4);
            }
        } else if (square) {
            c->Rectangle(left, top, RoundDevice(x + side), RoundDevice(y + side));
        } else if (m_ownDashes) {
            underNullPen([&] { c->Rectangle(left, top, RoundDevice(x + w), RoundDevice(y - h)); });
            // A closed path of five points makes four lines. With x = 10, y = 20, w = 30 and h =
            // -15 it runs (10, 20), (10, 35), (40, 35), (40, 20) and back.
            const std::array<std::array<float, 2>, 5> edges{{{x, y}, {x, y - h}, {x + w, y - h}, {x + w, y}, {x, y}}};
            for (std::size_t i = 1; i < edges.size(); ++i)
                DrawOneLine(edges[i - 1][0], edges[i - 1][1], edges[i][0], edges[i][1], d.borderStyle, m_penWidth, c, v,
                            r.planScale, m_penColour, m_blendColour);
        } else {
            c->Rectangle(left, top, RoundDevice(x + w), RoundDevice(y - h));
        }
        break;
    }
    case kKindOval:
    case kKindCircle: {
        const bool circle = d.kind == kKindCircle;
        const auto ellipse = [&] {
            if (circle)
                c->Ellipse(left, top, RoundDevice(x + side), RoundDevice(y + side));
            else
                c->Ellipse(left, top, RoundDevice(x + w), RoundDevice(y - h));
        };
        if (!hatched) {
            ellipse();
            break;
        }
        // Centre and radii in plan units, as the hatch needs a polygon. A box at (2, 10), 6 wide
        // and 4 high, gives a circle of radius 2 around (4, 8), but an oval with radii 3 and 2
        // around (5, 8).
        const float radius = std::min(d.x2, d.y2) / 2.0f;
        const float rx = circle ? radius : d.x2 / 2.0f;
        const float ry = circle ? radius : d.y2 / 2.0f;
        const EllipseRing ring = EllipseToPolygon(d.x1 + rx, d.y1 - ry, rx, ry);
        if (Hatch(ring.data(), kEllipsePoints, 0.0f)) {
            if (m_ownDashes)
                DrawEdges(ring.data(), kEllipsePoints, false);
            else
                ellipse();
        }
        break;
    }
    case kKindRoundedRectangle:
        // The corner ellipses measure a fifth of the box in each direction, so a width of 50
        // pixels gives 10.
        c->RoundRect(left, top, RoundDevice(x + w), RoundDevice(y - h), drawable::TruncateToDevice(std::fabs(w) / 5.0f),
                     drawable::TruncateToDevice(std::fabs(h) / 5.0f));
        break;
    default:
        // The rounded square: the rounded rectangle's rule applied to the common side.
        c->RoundRect(left, top, RoundDevice(x + side), RoundDevice(y + side), drawable::TruncateToDevice(side / 5.0f),
                     drawable::TruncateToDevice(side / 5.0f));
        break;
    }
}

void Painter::DrawMarks()
{
    const uint8_t type = uint8_t(d.marksMode);
    // Marks are left out during a drag, when the request suppresses them, and on disabled
    // elements.
    if (r.dragState || r.marksSuppressed || (d.flags & kFlagDisabled) || type == 0)
        return;
    SelectPen(c->GetStockObject(StockObject::BlackPen));
    SelectBrush(c->GetStockObject(StockObject::NullBrush));
    const bool withLines = d.marksMode & kMarksWithLines;
    std::vector<DevicePoint> marks;
    bool joined = withLines;
    // Type 1 gives the four corners and then the four edge midpoints, type 2 only the corners. A
    // line has just its two ends and nothing to join.
    if (type == 1 || type == 2) {
        if (d.kind == kKindLine) {
            marks = {Device({d.x1, d.y1}), Device({d.x2, d.y2})};
            joined = false;
        } else {
            const ElementCorners corners = RotatedCorners(d);
            for (const PlanPoint& corner : corners)
                marks.push_back(Device(corner));
            if (type == 1) {
                for (std::size_t i = 0; i < 4; ++i) {
                    const PlanPoint a = corners[i];
                    const PlanPoint b = corners[(i + 1) % 4];
                    // Midpoints are taken in plan units before conversion: corners (0, 0) and (4,
                    // 0) give (2, 0).
                    marks.push_back(Device({(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}));
                }
            }
        }
    } else if (type == 3) {
        // Filled by DrawPolygon; for other kinds the list is empty and nothing is marked.
        marks = m_markPoints;
        joined = false;
    } else if (type == 4 && d.customMarks) {
        for (uint32_t i = 0; i < d.customMarkCount; ++i)
            marks.push_back({drawable::TruncateToDevice(DeviceX(v, d.customMarks[2 * i])),
                             drawable::TruncateToDevice(DeviceY(v, d.customMarks[2 * i + 1]))});
    }
    for (const DevicePoint& mark : marks)
        DrawMarker(c, mark.x, mark.y, d.angle);
    if (joined && !marks.empty()) {
        // The joining line runs through the corners only; the midpoints of type 1 come after the
        // first four and are skipped. Custom marks are all joined, in their stored order.
        const std::size_t outline = type == 4 ? marks.size() : std::min<std::size_t>(4, marks.size());
        c->MoveTo(marks[0].x, marks[0].y);
        for (std::size_t i = 1; i < outline; ++i)
            c->LineTo(marks[i].x, marks[i].y);
        c->LineTo(marks[0].x, marks[0].y);
    }
}

void Painter::Paint()
{
    if (d.kind < kKindText || d.kind > kKindRoundedSquare)
        return;
    m_dimmed = (d.flags & kFlagDisabled) && !DisabledKeepsTrueColours(*c);
    // An auto-sized label without an extent yet is measured here. The corners themselves are not
    // used, and since this precedes the visibility test, a hidden label goes through it too.
    if (d.kind == kKindText && (d.flags & kFlagAutoSize1) && std::fabs(d.x2) < 1e-15f && std::fabs(d.y2) < 1e-15f) {
        ElementCorners corners{};
        Get2DPrimitiveCorners(&d, &corners, &v, r.planScale);
    }
    // Nothing has been selected into the canvas yet, so this return needs no Restore.
    if (!(d.flags & kFlagVisible))
        return;
    // The pen comes first because ChoosePen may select a null brush, which the fill brush selected
    // below has to replace.
    ChoosePen();
    if (!r.xorMode && d.kind != kKindImage)
        ChooseBrushAndModes();
    if (m_brush)
        SelectBrush(m_brush);
    if (m_pen)
        SelectPen(m_pen);
    switch (d.kind) {
    case kKindText:
        // Labels are not drawn in xor mode or without text. The last argument says whether there
        // is a background brush.
        if (!r.xorMode && d.buffer && *static_cast<const char*>(d.buffer))
            Draw2DLabel(&d, c, v, r.planScale, m_brush != 0);
        break;
    case kKindLine:
        DrawOneLine(DeviceX(v, d.x1), DeviceY(v, d.y1), DeviceX(v, d.x2), DeviceY(v, d.y2), d.borderStyle, m_penWidth,
                    c, v, r.planScale, m_penColour, m_blendColour);
        break;
    case kKindImage:
        if (d.buffer)
            Draw2DImage(&d, c, r.clip, v, r.hostHandle);
        break;
    case kKindPolygon:
        DrawPolygon();
        break;
    default:
        DrawShape();
        break;
    }
    // Marks select their own pen and brush, so Restore must be the last step.
    DrawMarks();
    Restore();
}

} // namespace

// Does nothing without an element or a canvas. The slots are the caller's and hold the cached pen
// and brush, and the element may be changed: a border style out of range is reset.
void Draw2DPrimitive(GraphicElementData* data, uint32_t* penSlot, uint32_t* brushSlot, const PaintRequest& request)
{
    if (!data || !request.canvas)
        return;
    Painter(data, penSlot, brushSlot, request).Paint();
}

} // namespace dmconn
