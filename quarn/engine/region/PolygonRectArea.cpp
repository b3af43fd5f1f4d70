#include "region/PolygonRectArea.h"

#include <cmath>

namespace {

// Keeps the part of the polygon where inside(p) >= 0, inside being an
// affine function of the point (the signed distance from one side of the
// rectangle, scaled). A vertex on the side is kept exactly; where an edge
// crosses the side the crossing is put on it.
template <typename Inside>
void ClipBy(const std::vector<QPointF>& in, std::vector<QPointF>& out, Inside inside)
{
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const QPointF& a = in[i];
        const QPointF& b = in[(i + 1) % n];
        const double da = inside(a), db = inside(b);
        if (da >= 0.0)
            out.push_back(a);
        if ((da > 0.0 && db < 0.0) || (da < 0.0 && db > 0.0)) {
            const double t = da / (da - db);
            out.emplace_back(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()));
        }
    }
}

// Twice the signed area (shoelace), the closing edge included.
double TwiceSignedArea(const std::vector<QPointF>& polygon)
{
    double sum = 0.0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % n];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

} // namespace

double PolygonArea(const std::vector<QPointF>& polygon)
{
    return std::abs(TwiceSignedArea(polygon)) / 2.0;
}

double PolygonRectArea::AreaInRect(const std::vector<QPointF>& polygon, double left, double top, double right,
                                   double bottom)
{
    std::vector<QPointF>& a = m_first;
    std::vector<QPointF>& b = m_second;
    ClipBy(polygon, a, [left](const QPointF& p) { return p.x() - left; });
    ClipBy(a, b, [right](const QPointF& p) { return right - p.x(); });
    ClipBy(b, a, [top](const QPointF& p) { return p.y() - top; });
    ClipBy(a, b, [bottom](const QPointF& p) { return bottom - p.y(); });
    return b.size() < 3 ? 0.0 : std::abs(TwiceSignedArea(b)) / 2.0;
}
