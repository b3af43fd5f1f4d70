#include "modes/PlaceImportedTool.h"

#include "CQuarnView.h"

#include "doc/CQuarnDoc.h"

void PlaceImportedTool::OnLButtonDown(const MouseInput& input)
{
    if (!Modes().inputActive)
        return;
    Doc().SetModifiedFlag();
    PointB() = input.point;
    Modes().inputActive = false;
    View().HideOverlay(OverlaySlot::RubberBand);
    View().PlaceImportedAreas();
    View().OnSelectArea();
}
