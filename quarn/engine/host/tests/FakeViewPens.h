/*
 * Maps each pen and brush kind to a fixed colour, so that a test can work back from a drawn pixel
 * or a painter's pen to the kind that was asked for.
 */
#pragma once

#include "host/IViewPens.h"

#include <QColor>

// A pen and a brush of a colour of its own for each kind, so that a test can
// tell what was drawn with which.
class FakeViewPens : public IViewPens
{
public:
    QPen Pen(ViewPen pen) const override
    {
        switch (pen) {
        // Pens of width 0 are cosmetic in Qt: one pixel wide at any painter scale. The two pick
        // pens have width 2.
        case ViewPen::Pick: return QPen(QColor(Qt::red), 2);
        case ViewPen::Area: return QPen(QColor(Qt::blue), 0);
        case ViewPen::PickSeg: return QPen(QColor(Qt::green), 2);
        case ViewPen::OriginPicked: return QPen(QColor(Qt::magenta), 0);
        case ViewPen::OriginUnpicked: return QPen(QColor(Qt::darkMagenta), 0);
        case ViewPen::HLine: return QPen(QColor(Qt::cyan), 0);
        case ViewPen::HLineAuto: return QPen(QColor(Qt::darkCyan), 0);
        case ViewPen::Raster: return QPen(QColor(Qt::gray), 0);
        case ViewPen::Snap: return QPen(QColor(Qt::darkGreen), 0);
        }
        // The switch has no default, so a compiler can warn when a new kind lacks a case; a value
        // outside the enum ends here.
        return QPen();
    }
    QBrush Brush(ViewBrush brush) const override
    {
        switch (brush) {
        // The two hatches of a pair share their colour and differ only in pattern, so a test must
        // compare the style too.
        case ViewBrush::PickCrossHatch: return QBrush(QColor(Qt::red), Qt::DiagCrossPattern);
        case ViewBrush::PickBackDiagonal: return QBrush(QColor(Qt::red), Qt::FDiagPattern);
        case ViewBrush::AreaCrossHatch: return QBrush(QColor(Qt::blue), Qt::DiagCrossPattern);
        case ViewBrush::AreaBackDiagonal: return QBrush(QColor(Qt::blue), Qt::FDiagPattern);
        case ViewBrush::PickSegSolid: return QBrush(QColor(Qt::green));
        case ViewBrush::OriginPicked: return QBrush(QColor(Qt::magenta));
        case ViewBrush::OriginUnpicked: return QBrush(QColor(Qt::darkMagenta));
        case ViewBrush::Raster: return QBrush(QColor(Qt::gray));
        }
        return QBrush();
    }
    QPen PatternVectorPen() const override { return QPen(QColor(Qt::darkYellow), 0); }
    QBrush PatternVectorBrush() const override { return QBrush(QColor(Qt::darkYellow)); }
};
