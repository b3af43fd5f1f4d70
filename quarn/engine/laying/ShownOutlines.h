#pragma once

// A laying without textures drawn into a painter that clips (the view, a
// preview) draws only what the clip shows: its cost follows the window, not
// the area. Tiles too small to tell apart on the device are not drawn one
// by one: the part shows the colour their outlines would give on average.

#include <QColor>
#include <QRect>

#include <optional>

class QPainter;

// Tiles whose mean side spans fewer device pixels show as a colour.
constexpr double kOutlinesBelowPixels = 4.0;

// The box of the painter's clip in the painter's own coordinates (plan
// units); none when the painter does not clip (a drawing of the whole area,
// or a pass that only matches decors).
std::optional<QRect> ShownPart(const QPainter& painter);

// Device pixels per plan unit along a side (the square root of the
// mapping's area scale), for an upright or a turned mapping alike.
double DevicePixelsPerUnit(const QPainter& painter);

// The mean colour of outlines one device pixel wide drawn over the ground
// on a lattice of tiles `side` device pixels wide: a row and a column of
// each tile's pixels carry its outline. The outline's colour at a side of a
// pixel or less.
QColor OutlineMeanColor(QColor outline, QColor ground, double side);
