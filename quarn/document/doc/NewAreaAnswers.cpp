#include "doc/NewAreaAnswers.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "ui/UiServices.h"

namespace {

// String ids of the findings about a new tile area.
constexpr uint32_t kAreaInSeveralElements = 71;
constexpr uint32_t kAreaSurfaceZero = 72;
constexpr uint32_t kAreaVerySmall = 73;
constexpr uint32_t kAreaUnreachable = 74;

} // namespace

bool ConfirmNewArea(CQuarnDoc& doc, CTileArea& area, int32_t finding)
{
    platform::UiServices& ui = doc.Ui();
    switch (finding) {
    case CQuarnDoc::kAreaValid:
        return true;
    case CQuarnDoc::kAreaOffWalls:
        if (!ui.question(kAreaInSeveralElements))
            return false;
        area.noWallCrop = true;
        return true;
    case CQuarnDoc::kAreaShapeInvalid:
        if (area.surface == 0.0f) {
            ui.messageBox(kAreaSurfaceZero, platform::MessageIcon::Exclamation);
            return false;
        }
        return ui.question(kAreaVerySmall);
    default:
        ui.messageBox(kAreaUnreachable, platform::MessageIcon::Exclamation);
        return false;
    }
}
