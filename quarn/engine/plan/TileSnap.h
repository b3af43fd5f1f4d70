#pragma once

#include <QRect>

#include <cstdint>

class QTransform;

// Where the rectangular tiles of a laying lie on the screen: each edge on a
// whole pixel, and every joint of the laying the same whole number of
// pixels wide, however the zoom places the tiles between pixels; the tiles
// take up the rounding, a pixel more or less in width or height. Rounding
// each edge on its own would make joints of one width alternate thick and
// thin.
class TileSnap
{
public:
    // The mapping moves and scales by positive factors only; the joint is
    // the gap (plan units) between neighbouring tiles. A joint shown stays
    // at least a pixel wide, where tiles are drawn large enough to tell
    // apart; otherwise it narrows to nothing below half a pixel.
    TileSnap(const QTransform& mapping, int32_t joint, bool jointShown);

    // The device pixels of a tile's box (plan units): from its left edge to
    // where the next tile to the right starts, less the joint; so down.
    QRect DeviceBox(const QRect& planBox) const;

    QSize JointPixels() const { return QSize(m_jointX, m_jointY); }

private:
    double m_scaleX, m_scaleY, m_dx, m_dy;
    int32_t m_joint;
    int32_t m_jointX, m_jointY;
};
