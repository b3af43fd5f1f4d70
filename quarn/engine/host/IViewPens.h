#pragma once

#include <QBrush>
#include <QPen>

// The design view's pens and brushes, made from the [Colors] settings.
class IViewPens
{
public:
    enum class ViewPen { Pick, Area, PickSeg, OriginPicked, OriginUnpicked, HLine, HLineAuto, Raster, Snap };
    enum class ViewBrush {
        PickCrossHatch,
        PickBackDiagonal,
        AreaCrossHatch,
        AreaBackDiagonal,
        PickSegSolid,
        OriginPicked,
        OriginUnpicked,
        Raster
    };

    virtual ~IViewPens() = default;

    virtual QPen Pen(ViewPen pen) const = 0;
    virtual QBrush Brush(ViewBrush brush) const = 0;
    // The pattern-vector pen and brush ([Colors] PatternVec): the origin, the
    // shift vectors and the gap marks.
    virtual QPen PatternVectorPen() const = 0;
    virtual QBrush PatternVectorBrush() const = 0;
};
