#include "laying/ShownOutlines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

std::optional<QRect> ShownPart(const QPainter& painter)
{
    if (!painter.hasClipping())
        return std::nullopt;
    // The clip's box widened by a unit each way: mapped back from device
    // pixels it may have lost a fraction of a unit at its edges.
    return painter.clipBoundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
}

double DevicePixelsPerUnit(const QPainter& painter)
{
    return std::sqrt(std::abs(painter.combinedTransform().determinant()));
}

QColor OutlineMeanColor(QColor outline, QColor ground, double side)
{
    const double inside = side <= 1.0 ? 0.0 : (1.0 - 1.0 / side) * (1.0 - 1.0 / side);
    const auto mixed = [inside](int32_t line, int32_t back) {
        return static_cast<int32_t>(std::lround(back * inside + line * (1.0 - inside)));
    };
    return QColor(mixed(outline.red(), ground.red()), mixed(outline.green(), ground.green()),
                  mixed(outline.blue(), ground.blue()));
}
