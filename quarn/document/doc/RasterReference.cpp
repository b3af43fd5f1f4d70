/*
 * Converts the raster reference between workspace coordinates and offsets from the lower left
 * corner; the two functions are inverses and must change together.
 */
#include "doc/RasterReference.h"

#include "doc/ProjectContent.h"

QPoint RasterReferenceFromLowerLeft(const ProjectContent& project)
{
    const RasterGrid& raster = project.paveEnv.raster;
    return {raster.refX - ProjectContent::kWorkspaceMargin,
            project.workspaceHeight - raster.refY - ProjectContent::kWorkspaceMargin};
}

void PlaceRasterReference(ProjectContent& project, QPoint fromLowerLeft)
{
    // With a workspace height of 1000 and a margin of 20, a y of 80 gives refY 900.
    RasterGrid& raster = project.paveEnv.raster;
    raster.refX = fromLowerLeft.x() + ProjectContent::kWorkspaceMargin;
    raster.refY = project.workspaceHeight - fromLowerLeft.y() - ProjectContent::kWorkspaceMargin;
}
