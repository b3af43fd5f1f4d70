/*
 * Redraws and returns to area selection only once the document accepts the click.
 */
#include "modes/TakeLayingTool.h"

#include "modes/IEditToolView.h"

#include "doc/CQuarnDoc.h"

void TakeLayingTool::OnLButtonDown(const MouseInput& input)
{
    if (!Doc().TakeOverLayingAt(input.point))
        return;
    View().Redraw();
    View().OnSelectArea();
}
