#pragma once

// The engine's polygons as Clipper paths (64-bit integer coordinates), and
// the net area of a Clipper result.

#include "polygon/PolygonWithHoles.h"

#include <clipper.hpp>

#include <QPoint>

#include <vector>

ClipperLib::Path ToClipperPath(const std::vector<QPoint>& points);
// Outer boundaries and holes as one list of paths, to be filled odd-even.
ClipperLib::Paths ToClipperPaths(const IntPolygonList& polygons);
// Outer boundaries count positive, holes negative, whatever their direction
// in the list: the result of an odd-even fill.
double NetArea(const ClipperLib::Paths& paths);
