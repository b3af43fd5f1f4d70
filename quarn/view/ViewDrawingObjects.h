#pragma once

#include "CQuarnSettings.h"
#include "host/IViewPens.h"

#include <QBrush>
#include <QColor>
#include <QPen>

// The design view's pens and brushes, made from the [Colors] settings. All
// pens are solid and one pixel wide (cosmetic); the pick pen's width follows
// the zoom.
struct ViewDrawingObjects
{
    // The colours a new view starts with, before the settings are read.
    ViewDrawingObjects() : ViewDrawingObjects(CQuarnSettings::Colors{}) {}
    explicit ViewDrawingObjects(const CQuarnSettings::Colors& colors);

    // A colour stored as 0x00BBGGRR.
    static QColor FromColorRef(COLORREF color);

    QPen Pen(IViewPens::ViewPen pen) const;
    QBrush Brush(IViewPens::ViewBrush brush) const;

    QPen pickPen;
    QPen areaPen;
    QPen pickSegPen;
    QPen hlinePen;
    QPen hlineAutoPen;
    QPen outlinePen{Qt::black, 0};
    QPen rasterPen;
    QPen patternVecPen;
    QPen snapPen;
    QBrush originBrush{FromColorRef(0x8C9600)};
    QBrush workspaceBrush;
    QBrush areaHatchBrush;
    QBrush pickHatchBrush;
    QBrush pickCrossBrush;
    QBrush areaCrossBrush;
    QBrush pickSegBrush;
    QBrush patternVecBrush;
    QBrush rasterBrush;
};
