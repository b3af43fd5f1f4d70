#pragma once

#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <vector>

// A point as the host's 3D interface takes it: x, y and three values that
// the polygon operations neither read nor set.
struct HostPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(HostPoint) == 20, "five 32-bit floats");

// An outer boundary with its holes.
template <class Point>
struct PolygonWithHoles
{
    std::vector<Point> points;
    std::vector<std::vector<Point>> holes;
};

using IntPolygonWithHoles = PolygonWithHoles<QPoint>;
using HostPolygonWithHoles = PolygonWithHoles<HostPoint>;
using IntPolygonList = std::vector<IntPolygonWithHoles>;
using HostPolygonList = std::vector<HostPolygonWithHoles>;
// Real coordinates of the plan, in units: a tile as it lies exactly.
using PlanPolygonWithHoles = PolygonWithHoles<QPointF>;
using PlanPolygonList = std::vector<PlanPolygonWithHoles>;
