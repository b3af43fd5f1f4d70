#include "doc/RasterReference.h"

#include "doc/CQuarnDoc.h"

QPoint RasterReferenceFromLowerLeft(const ProjectContent& project)
{
    const RasterGrid& raster = project.paveEnv.raster;
    return {raster.refX - CQuarnDoc::kWorkspaceMargin,
            project.workspaceHeight - raster.refY - CQuarnDoc::kWorkspaceMargin};
}

void PlaceRasterReference(ProjectContent& project, QPoint fromLowerLeft)
{
    RasterGrid& raster = project.paveEnv.raster;
    raster.refX = fromLowerLeft.x() + CQuarnDoc::kWorkspaceMargin;
    raster.refY = project.workspaceHeight - fromLowerLeft.y() - CQuarnDoc::kWorkspaceMargin;
}
