/*
 * The tool keeps no state: both mouse handlers ask the view for waiting outlines and do nothing
 * when there are none.
 */
#include "modes/PlaceImportedTool.h"

#include "modes/IEditToolView.h"

void PlaceImportedTool::Deactivate()
{
    EditTool::Deactivate();
    View().ClearImportedAreas();
}

void PlaceImportedTool::OnLButtonDown(const MouseInput& input)
{
    if (!View().ImportedOutlines().empty())
        View().PlaceImportedAreas(input.point);
}

void PlaceImportedTool::OnMouseMove(const MouseInput& input)
{
    if (!View().ImportedOutlines().empty())
        View().ShowImportedAreasAt(input.point);
}
