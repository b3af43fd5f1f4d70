#pragma once

#include <QString>

#include <cstdint>

namespace platform {
class UiServices;
}

// Shifts a stored project file to a storey whose height changed by delta
// (truncated toward zero) in place: the workspace, the laying raster and
// helper lines, the walls' lower edges and heights, every opening point, the
// areas' vertices, laying origins and decor placements; the top of a wall
// keeps its place in view coordinates. 0 when done or when the file holds no
// project; 1 when it does not load or cannot be written (the reason shown).
int32_t TransformStoreyHeight(platform::UiServices& ui, const QString& path, double delta);
