#include "region/CRegion.h"

#include "numbers/Rounding.h"
#include "region/PolygonScan.h"

#include <QPainterPath>
#include <QPolygon>

CRegion CRegion::FromPolygon(const QPoint* points, int32_t count)
{
    return CRegion(ScanPolygonOddEven(points, count));
}

CRegion CRegion::FromPolygon(const QPolygon& polygon)
{
    return CRegion(ScanPolygonOddEven(polygon.constData(), int32_t(polygon.size())));
}

CRegion CRegion::FromPath(const QPainterPath& path)
{
    QPainterPath oddEven = path;
    oddEven.setFillRule(Qt::OddEvenFill);
    // One polygon for all subpaths: each is closed back to its start, which
    // keeps the odd-even fill of the whole path.
    const QPolygonF flattened = oddEven.toFillPolygon();
    QPolygon polygon;
    polygon.reserve(flattened.size());
    for (const QPointF& point : flattened)
        polygon.append(QPoint(RoundHalfDown(point.x()), RoundHalfDown(point.y())));
    return FromPolygon(polygon);
}

CRegion CRegion::FromRect(const QRect& rect)
{
    return CRegion(QRegion(rect.normalized()));
}
