#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>

class CPolygonTileArea;
class CRectTileArea;

// What the numeric bar holds: X and Y in model units, the angle in degrees
// counter-clockwise from the document's x axis, the length as typed.
struct NumericBarValues
{
    int32_t x = 0;
    int32_t y = 0;
    float angle = 0.0f;
    float length = 0.0f;
};

// Which of the bar's four fields are switched into use.
struct NumericFieldsInUse
{
    bool x = false;
    bool y = false;
    bool angle = false;
    bool length = false;
};

// Turns the numeric bar's fields in use into a point. The first rule whose
// fields are all in use decides: X with the angle (tangent, horizontal leg),
// Y with the angle (tangent, vertical leg), the angle with the length
// (polar), X with Y (coordinates). Points are view coordinates (y down);
// typed absolute coordinates are document coordinates (y up, 20 units in
// from the workspace's lower left corner), except in pattern design, where
// they are taken as they stand.
class NumericPointInput
{
public:
    enum class Rule { None, TangentX, TangentY, Polar, Coordinates };

    NumericPointInput(const NumericBarValues& values, const NumericFieldsInUse& inUse, bool absolute,
                      int32_t workspaceHeight, bool patternCoordinates = false);

    Rule ChosenRule() const { return m_rule; }
    // The length is used truncated toward zero; nothing when it lies beyond
    // 32 bits (a typed 1e30), which refuses the polar rule.
    std::optional<int32_t> Length() const;
    // (X, Y) as a view point (converted unless pattern coordinates).
    QPoint AbsolutePoint() const;

    // The point that follows from the previous one (null: none, so the
    // input counts as absolute); nothing when no rule applies or the rule
    // refuses the values.
    std::optional<QPoint> PointFrom(const QPoint* previous) const;

    // The same rules through the area's own input, the last vertex or corner
    // being the previous point; false when the area refuses the point or no
    // rule applies.
    bool AppendVertexTo(CPolygonTileArea& polygon) const;
    bool SetNextCornerOf(CRectTileArea& rectangle) const;

private:
    NumericBarValues m_values;
    Rule m_rule;
    bool m_absolute;
    int32_t m_workspaceHeight;
    bool m_patternCoordinates;
};
