#include "modes/TakeLayingTool.h"

#include "CQuarnView.h"

#include "doc/CQuarnDoc.h"

void TakeLayingTool::OnLButtonDown(const MouseInput& input)
{
    CTileAreaList& areas = Doc().Project().tileAreas;
    if (!areas.FindAt(input.point.x(), input.point.y()))
        return;
    Doc().SetModifiedFlag();
    areas.TakeOverLaying(areas.hoverArea);
    View().Redraw();
    View().OnSelectArea();
}
