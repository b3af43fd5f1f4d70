#include "PreviewLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 10;
constexpr float kUnitMillimetres = 300.0f;
constexpr float kJointMillimetres = 5.0f;

int Up(float value)
{
    return static_cast<int>(std::ceil(value));
}

int Nearest(float value)
{
    return static_cast<int>(std::lround(value));
}

// How many steps from `start` until the position reaches `end`.
int StepsToReach(int start, int step, int end)
{
    if (step <= 0)
        return 0;
    int count = 0;
    for (int position = start; position < end; position += step)
        ++count;
    return count;
}

} // namespace

TexturePreviewLayout LayTexturePreview(QSize client, int width, int height, const std::vector<QPoint>& outline)
{
    TexturePreviewLayout layout;
    if (width <= 0 || height <= 0)
        return layout;
    const int availableWidth = client.width() - 2 * kMargin;
    const int availableHeight = client.height() - 2 * kMargin;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The whole width unless the tile's height would then leave the canvas:
    // then the whole height. Either way both sides take one scale, so the
    // tile keeps its proportions on a canvas of any shape; the other side is
    // rounded to the nearest pixel, which keeps a strip of 30 pixels within
    // 2 % of its shape where rounding up would not. Decided before rounding,
    // so no side is rounded beyond the canvas.
    const float heightAtFullWidth = h / w * static_cast<float>(availableWidth);
    int pictureWidth = availableWidth;
    int pictureHeight = availableHeight;
    if (heightAtFullWidth <= static_cast<float>(availableHeight))
        pictureHeight = Nearest(heightAtFullWidth);
    else
        pictureWidth = Nearest(w / h * static_cast<float>(availableHeight));
    const int x = Up(static_cast<float>(availableWidth - pictureWidth) / 2.0f) + kMargin;
    const int y = Up(static_cast<float>(availableHeight - pictureHeight) / 2.0f) + kMargin;
    layout.picture = QRect(x, y, pictureWidth, pictureHeight);
    const float scaleX = static_cast<float>(pictureWidth) / w;
    const float scaleY = static_cast<float>(pictureHeight) / h;
    for (const QPoint& point : outline)
        layout.outline.emplace_back(Up(static_cast<float>(x) + scaleX * static_cast<float>(point.x())),
                                    Up(scaleY * static_cast<float>(point.y()) + static_cast<float>(y)));
    return layout;
}

LayingPreviewLayout LayLayingPreview(QSize client, int width, int height, const std::vector<QPoint>& outline,
                                     bool interlock, int cut)
{
    LayingPreviewLayout layout;
    if (width <= 0 || height <= 0)
        return layout;
    const float unit = static_cast<float>(Up(static_cast<float>(std::min(client.width(), client.height())) * 2.0f / 3.0f));
    const int tileWidth = Up(static_cast<float>(width) / kUnitMillimetres * unit);
    const int tileHeight = Up(static_cast<float>(height) / kUnitMillimetres * unit);
    layout.gap = Up(kJointMillimetres / kUnitMillimetres * unit);
    const int cutPixels = Up(static_cast<float>(cut) / kUnitMillimetres * unit);
    layout.tile = QRect(-Up(static_cast<float>(tileWidth) / 2.0f), -Up(static_cast<float>(tileHeight) / 2.0f),
                        tileWidth, tileHeight);
    const float scaleX = static_cast<float>(tileWidth) / static_cast<float>(width);
    const float scaleY = static_cast<float>(tileHeight) / static_cast<float>(height);
    for (const QPoint& point : outline)
        layout.outline.emplace_back(Up(scaleX * static_cast<float>(point.x())), Up(scaleY * static_cast<float>(point.y())));
    layout.horizontalStep = interlock ? tileWidth - cutPixels : tileWidth;
    layout.verticalStep = tileHeight;
    layout.columns = StepsToReach(layout.tile.x(), layout.horizontalStep + layout.gap, client.width());
    layout.rows = StepsToReach(layout.tile.y(), layout.verticalStep + layout.gap, client.height());
    return layout;
}
