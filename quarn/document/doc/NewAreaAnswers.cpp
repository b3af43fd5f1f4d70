/*
 * Turns the finding on a new area into a message or question and returns whether the area stays; a
 * valid one passes silently.
 */
#include "doc/NewAreaAnswers.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "ui/UiServices.h"
#include "ViewEditingStringIds.h"

bool ConfirmNewArea(platform::UiServices& ui, CTileArea& area, int32_t finding)
{
    switch (finding) {
    case CQuarnDoc::kAreaValid:
        return true;
    case CQuarnDoc::kAreaOffWalls:
        if (!ui.question(kStrAreaInSeveralElements))
            return false;
        area.noWallCrop = true;
        return true;
    case CQuarnDoc::kAreaShapeInvalid:
        // A surface of exactly zero is refused outright; any other is left to the user.
        if (area.surface == 0.0f) {
            ui.messageBox(kStrAreaSurfaceZero, platform::MessageIcon::Exclamation);
            return false;
        }
        return ui.question(kStrAreaVerySmall);
    default:
        ui.messageBox(kStrAreaUnreachable, platform::MessageIcon::Exclamation);
        return false;
    }
}
