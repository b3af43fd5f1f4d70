#pragma once

#include <QLine>
#include <QRect>

#include <vector>

// Every pixel whose closed unit square an edge (whole-unit ends) meets,
// and some of their neighbours: a rectangle that none of them lies in is
// apart from every edge by a unit or more, however thin the form those
// edges bound. The pixels as banded rectangles (rows top to bottom, runs
// left to right, neither overlapping nor touching), as CBandCoverage takes
// them.
std::vector<QRect> EdgePixelBands(const std::vector<QLine>& edges);
