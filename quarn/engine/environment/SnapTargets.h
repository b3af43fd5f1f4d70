#pragma once

#include <cstdint>

// The [Snap] switches that the view passes to SnapCursor.
struct SnapTargets
{
    // [Snap] Target: what vertices and edges of laying mode belong to.
    static constexpr int32_t kConstruction = 1; // walls and openings
    static constexpr int32_t kAreas = 2;        // tile areas
    static constexpr int32_t kBoth = 3;

    bool grid = false;
    bool hlines = false;
    bool edges = false;
    bool edgesCentre = false;
    bool hxPoints = false;
    bool gapEdges = false;
    bool gapVertices = false;
    bool pattVpoints = false;
    bool vertices = false;
    int32_t target = kBoth;

    // Laying mode knows no gap or gap-mark targets.
    bool AnyForLaying() const { return grid || hlines || edges || edgesCentre || hxPoints || vertices; }
    bool AnyForPattern() const { return AnyForLaying() || gapEdges || gapVertices || pattVpoints; }
};
