#pragma once

#include <cstdint>

// One node of a vertex list of the polygon set operation. A list is open:
// the first node has no previous node, the last no next one, and the closing
// edge from the last node back to the first is implied. The polygons of one
// set form a chain through nextPolygon of their first nodes.
struct PolygonVertex
{
    double x = 0.0;
    double y = 0.0;
    // Parameter of an intersection along its edge, 0 to 1.
    float alpha = 0.0f;
    uint8_t intersection = 0;
    // The intersection lies on an input vertex, which carries the mark itself.
    uint8_t onVertex = 0;
    // Set when the first set's edge leaves the second set's area here.
    uint8_t entry = 0;
    uint8_t visited = 0;
    PolygonVertex* next = nullptr;
    PolygonVertex* prev = nullptr;
    PolygonVertex* nextPolygon = nullptr;
    // The matching intersection node in the other set.
    PolygonVertex* neighbour = nullptr;
};
