/*
 * Fixes the joint's pixel width once per axis, then sizes each box between two rounded tile
 * starts, so neighbours agree on where they meet.
 */
#include "plan/TileSnap.h"

#include "numbers/Rounding.h"

#include <QTransform>

#include <algorithm>

namespace {

int32_t JointWidth(double scale, int32_t joint, bool shown)
{
    if (joint <= 0)
        return 0;
    const int32_t pixels = RoundToInt(scale * joint);
    return shown ? std::max(pixels, 1) : pixels;
}

} // namespace

TileSnap::TileSnap(const QTransform& mapping, int32_t joint, bool jointShown)
    : m_scaleX(mapping.m11()), m_scaleY(mapping.m22()), m_dx(mapping.dx()), m_dy(mapping.dy()),
      m_joint(std::max(joint, 0)), m_jointX(JointWidth(m_scaleX, joint, jointShown)),
      m_jointY(JointWidth(m_scaleY, joint, jointShown))
{
}

QRect TileSnap::DeviceBox(const QRect& planBox) const
{
    const int32_t left = RoundToInt(m_scaleX * planBox.x() + m_dx);
    const int32_t top = RoundToInt(m_scaleY * planBox.y() + m_dy);
    // At scale 0.3, tiles 99 wide with a joint of 3 start at 0, 31 and 61, so they come out 30 and
    // 29 pixels wide.
    const int32_t nextLeft = RoundToInt(m_scaleX * (double(planBox.x()) + planBox.width() + m_joint) + m_dx);
    const int32_t nextTop = RoundToInt(m_scaleY * (double(planBox.y()) + planBox.height() + m_joint) + m_dy);
    // The size can be zero: 5 units at scale 0.1 with a shown joint of 1 give 1 - 1 - 0.
    return QRect(left, top, nextLeft - m_jointX - left, nextTop - m_jointY - top);
}
