/*
 * Turns the numbers typed in the numeric bar into a point, a polygon vertex or a rectangle corner.
 * The constructor picks one rule from the fields in use, and PointFrom, AppendVertexTo and
 * SetNextCornerOf each branch on it. PointFrom returns the point, while the other two hand the
 * values to the shape, which knows its own earlier points. Without a usable pair of fields all
 * three fail, with nullopt or false.
 */
#include "NumericPointInput.h"

#include "area/AreaPointInput.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "numbers/Rounding.h"

namespace {

NumericPointInput::Rule ChooseRule(const NumericFieldsInUse& inUse)
{
    using Rule = NumericPointInput::Rule;
    // The first matching pair wins, so the order matters: with x, y and angle in use the rule is
    // TangentX and y is ignored. A single field, or length without the angle and without both
    // coordinates, gives None.
    if (inUse.x && inUse.angle)
        return Rule::TangentX;
    if (inUse.y && inUse.angle)
        return Rule::TangentY;
    if (inUse.angle && inUse.length)
        return Rule::Polar;
    if (inUse.x && inUse.y)
        return Rule::Coordinates;
    return Rule::None;
}

} // namespace

NumericPointInput::NumericPointInput(const NumericBarValues& values, const NumericFieldsInUse& inUse, bool absolute,
                                     int32_t workspaceHeight, bool patternCoordinates)
    : m_values(values),
      m_rule(ChooseRule(inUse)),
      m_absolute(absolute),
      m_workspaceHeight(workspaceHeight),
      m_patternCoordinates(patternCoordinates)
{
}

QPoint NumericPointInput::AbsolutePoint() const
{
    if (m_patternCoordinates)
        return QPoint(m_values.x, m_values.y);
    // The typed y counts upward and the workspace's downward, with a margin of 20 on both axes: at
    // height 1000, typed 100 and 50 become (120, 930).
    return QPoint(m_values.x + 20, m_workspaceHeight - m_values.y - 20);
}

std::optional<int32_t> NumericPointInput::Length() const
{
    // Tested before the cast, so that a length beyond the int32 range makes the polar rule fail
    // instead of giving a wrong number.
    if (!FitsInt32(m_values.length))
        return std::nullopt;
    return static_cast<int32_t>(m_values.length);
}

std::optional<QPoint> NumericPointInput::PointFrom(const QPoint* previous) const
{
    QPoint point;
    switch (m_rule) {
    case Rule::TangentX:
    case Rule::TangentY:
        // One typed coordinate and the angle fix the point; the flag tells whether that coordinate
        // is x or y.
        if (!AreaAngleLegPoint(previous, m_absolute, m_values.angle, m_rule == Rule::TangentX ? m_values.x : m_values.y,
                               m_rule == Rule::TangentX, m_workspaceHeight, point))
            return std::nullopt;
        return point;
    case Rule::Polar: {
        const std::optional<int32_t> length = Length();
        if (!length || !AreaPolarPoint(previous, m_absolute, m_values.angle, *length, m_workspaceHeight, point))
            return std::nullopt;
        return point;
    }
    case Rule::Coordinates:
        // Without a previous point relative numbers have nothing to count from and are read as
        // absolute. From (200, 300), typed 50 and 40 lead to (250, 260), or to (250, 340) in
        // pattern coordinates.
        if (m_absolute || !previous)
            return AbsolutePoint();
        // Pattern coordinates keep y downward.
        return QPoint(previous->x() + m_values.x,
                      m_patternCoordinates ? previous->y() + m_values.y : previous->y() - m_values.y);
    case Rule::None:
        break;
    }
    return std::nullopt;
}

bool NumericPointInput::AppendVertexTo(CPolygonTileArea& polygon) const
{
    switch (m_rule) {
    case Rule::TangentX:
        return polygon.AppendVertexByAngle(m_absolute, m_values.angle, m_values.x, true);
    case Rule::TangentY:
        return polygon.AppendVertexByAngle(m_absolute, m_values.angle, m_values.y, false);
    case Rule::Polar: {
        const std::optional<int32_t> length = Length();
        // Without a valid length the polygon is not touched.
        return length && polygon.AddVertexPolar(m_absolute, m_values.angle, *length);
    }
    case Rule::Coordinates:
        // The first vertex is absolute whatever the mode, as in PointFrom.
        if (m_absolute || polygon.vertices.empty()) {
            const QPoint point = AbsolutePoint();
            polygon.AppendVertex(true, point.x(), point.y());
        } else {
            // Relative numbers go over as typed; unlike in PointFrom, y is not turned round here.
            polygon.AppendVertex(false, m_values.x, m_values.y);
        }
        return true;
    case Rule::None:
        break;
    }
    return false;
}

bool NumericPointInput::SetNextCornerOf(CRectTileArea& rectangle) const
{
    switch (m_rule) {
    case Rule::TangentX:
        return rectangle.SetCornerByAngle(m_absolute, m_values.angle, m_values.x, true);
    case Rule::TangentY:
        return rectangle.SetCornerByAngle(m_absolute, m_values.angle, m_values.y, false);
    case Rule::Polar: {
        const std::optional<int32_t> length = Length();
        return length && rectangle.AddVertexPolar(m_absolute, m_values.angle, *length);
    }
    case Rule::Coordinates:
        // A rectangle without corners is treated like an empty polygon: its first corner is
        // absolute.
        if (m_absolute || rectangle.cornerCount == 0) {
            const QPoint point = AbsolutePoint();
            // The rectangle's own answer is passed on, whereas the polygon's coordinate branch
            // reports true in every case.
            return rectangle.SetCorner(true, point.x(), point.y());
        }
        return rectangle.SetCorner(false, m_values.x, m_values.y);
    case Rule::None:
        break;
    }
    return false;
}
