#pragma once

#include <QPoint>

struct ProjectContent;

// The laying raster's reference point as the user types it: millimetres
// right of and above the wall's lower left corner, the workspace margin
// left out. View y grows downward, so y counts from the workspace's bottom.
QPoint RasterReferenceFromLowerLeft(const ProjectContent& project);
// Puts the laying raster's reference at that place on the project's workspace.
void PlaceRasterReference(ProjectContent& project, QPoint fromLowerLeft);
