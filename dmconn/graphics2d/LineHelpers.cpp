/*
 * Draws or exports one line described by a LineRecord. The drawing entry points fetch the plan
 * scale from the element table and meet in DrawLineRecord, which settles colour, scale and pen and
 * leaves the dashes to DrawOneLine. The export goes to the exporter's slots instead and needs no
 * canvas or view.
 */
#include "LineHelpers.h"

#include "GraphicElementTable.h"
#include "LineStyles.h"
#include "PlanExport.h"

namespace dmconn {

namespace {

constexpr float kFixedDeviceUnits = 5000.0f;

} // namespace

void DrawLineRecord(const LineRecord& line, uint32_t flags, uint32_t planScale)
{
    if (!line.canvas || !line.view)
        return;
    uint32_t colour = line.colour;
    if (flags & line_flag::kGreyed)
        colour = DimColor(colour);
    else if (flags & line_flag::kRed)
        colour = GetSelectionColor();
    // The fixed scale stands in for the library's plan scale only for this line.
    ViewTransform view = *line.view;
    if (flags & line_flag::kFixedScale) {
        planScale = 1;
        view.scaleX = kFixedDeviceUnits;
        view.scaleY = -kFixedDeviceUnits;
    }
    // Computed after the fixed scale is settled, which changes the result: a width of 0.25 then
    // gives 0.25 / 1000 * 5000 + 0.5 = 1.75, so 1 pixel.
    const int penWidth = PenWidthToPixels(line.width, view, planScale);
    Canvas* canvas = line.canvas;
    const CanvasObject pen = canvas->CreatePen(pen_style::kSolid, penWidth, colour);
    if (!pen)
        return;
    const CanvasObject oldPen = canvas->SelectObject(pen);
    // The ends are already device units and pass unchanged; the view and plan scale only size the
    // dash pattern.
    DrawOneLine(line.x1, line.y1, line.x2, line.y2, line.style, penWidth, canvas, view, planScale, colour, line.background);
    canvas->SelectObject(oldPen);
    canvas->DeleteObject(pen);
}

} // namespace dmconn

using namespace dmconn;

void dqLinkKonstDrawOneLine(const LineRecord* line) { dqLinkKonstDrawOneLineEx(line, 0); }

void dqLinkKonstDrawOneLineEx(const LineRecord* line, uint32_t flags)
{
    if (line)
        DrawLineRecord(*line, flags, ElementTable().PlanScale());
}

void dqLinkKonstExportOneLine(const LineRecord* line)
{
    if (!line)
        return;
    const float from[2] = {line->x1, line->y1};
    const float to[2] = {line->x2, line->y2};
    const ExportColour colour = ExportColourOf(line->colour);
    // Width, style and colour are set before the segment is sent.
    CallExporter(exporter_slot::kLineWidth, LineWidthIndex(line->width));
    CallExporter(exporter_slot::kLineStyle, ExporterLineStyle(line->style));
    CallExporter(exporter_slot::kLineColour, static_cast<const float*>(colour.rgb));
    CallExporter(exporter_slot::kSegment, static_cast<const float*>(from), static_cast<const float*>(to));
}
