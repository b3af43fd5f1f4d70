/*
 * Builds the view's pens and brushes once from the colour settings and hands out copies by role.
 * The constructor converts each colour through FromColorRef; Pen and Brush then only look up a
 * member, and several roles may share one. Changed settings therefore need a newly built object to
 * show.
 */
#include "ViewDrawingObjects.h"

namespace {

// Width 0 makes the pen cosmetic: it stays one pixel wide whatever the painter's scale.
QPen SolidPen(COLORREF color) { return QPen(ViewDrawingObjects::FromColorRef(color), 0); }

} // namespace

ViewDrawingObjects::ViewDrawingObjects(const CQuarnSettings::Colors& colors)
    : pickPen(SolidPen(colors.pick)),
      areaPen(SolidPen(colors.area)),
      pickSegPen(SolidPen(colors.pickSeg)),
      hlinePen(SolidPen(colors.hline)),
      hlineAutoPen(SolidPen(colors.hlineAuto)),
      rasterPen(SolidPen(colors.raster)),
      patternVecPen(SolidPen(colors.patternVec)),
      snapPen(SolidPen(colors.snap)),
      workspaceBrush(FromColorRef(colors.ws)),
      areaHatchBrush(FromColorRef(colors.area), Qt::BDiagPattern),
      pickHatchBrush(FromColorRef(colors.pick), Qt::BDiagPattern),
      pickCrossBrush(FromColorRef(colors.pick), Qt::CrossPattern),
      areaCrossBrush(FromColorRef(colors.area), Qt::CrossPattern),
      pickSegBrush(FromColorRef(colors.pickSeg)),
      patternVecBrush(FromColorRef(colors.patternVec)),
      rasterBrush(FromColorRef(colors.raster))
{
}

QColor ViewDrawingObjects::FromColorRef(COLORREF color)
{
    // A COLORREF holds red in its lowest byte, the reverse of QRgb: 0x00FF8000 gives red 0, green
    // 128 and blue 255.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QPen ViewDrawingObjects::Pen(IViewPens::ViewPen pen) const
{
    using P = IViewPens::ViewPen;
    switch (pen) {
    case P::Pick: return pickPen;
    case P::Area: return areaPen;
    case P::PickSeg: return pickSegPen;
    // The origin roles have no pens of their own: a picked origin follows the raster colour, an
    // unpicked one the colour of automatic helper lines.
    case P::OriginPicked: return rasterPen;
    case P::OriginUnpicked: return hlineAutoPen;
    case P::HLine: return hlinePen;
    case P::HLineAuto: return hlineAutoPen;
    case P::Raster: return rasterPen;
    case P::Snap: return snapPen;
    }
    // Reached only by a value outside the listed roles; the result is Qt's default pen, solid
    // black.
    return QPen();
}

QBrush ViewDrawingObjects::Brush(IViewPens::ViewBrush brush) const
{
    using B = IViewPens::ViewBrush;
    switch (brush) {
    case B::PickCrossHatch: return pickCrossBrush;
    case B::PickBackDiagonal: return pickHatchBrush;
    case B::AreaCrossHatch: return areaCrossBrush;
    case B::AreaBackDiagonal: return areaHatchBrush;
    case B::PickSegSolid: return pickSegBrush;
    case B::OriginPicked: return rasterBrush;
    case B::OriginUnpicked: return originBrush;
    case B::Raster: return rasterBrush;
    }
    // A default QBrush has the style NoBrush, so an unlisted value fills nothing.
    return QBrush();
}
