#pragma once

#include "ContextMenus.h"
#include "NumericPointInput.h"
#include "ViewDialogForm.h"

#include <QPoint>

#include <cstdint>
#include <functional>

class CTileArea;

// What the design view asks of the program besides the document: the bar
// fields it reads, the dialogs it shows, the check of a new tile area and
// the wall resize.
// Each may be left empty: the bars then read as zeros, dialogs end with
// Cancel, every new area counts as valid and the wall keeps its size; the
// mouse's panes and bar values go nowhere, menus open for real, the tile
// panel's angle is 0 and a dropped tile or an import does nothing.
struct ViewHooks
{
    std::function<NumericBarValues()> readNumericBar;
    // The quick-operations bar's margin fields (left/right, top/bottom).
    std::function<QPoint()> readMarginFields;
    ViewDialogForm::Presenter presentDialog;
    // 0 valid; 1 reaches into several construction elements or well outside
    // one; 2 too small (surface 0 or not); 3 not on the wall.
    std::function<int32_t(CTileArea&)> validateNewArea;
    // Grows the wall by the differences (width, height), everything on it
    // keeping its document coordinates; false when refused.
    std::function<bool(int32_t dw, int32_t dh)> resizeWall;
    // The status bar's panes of the snapped point ("x:", "y:"; empty without
    // a snap) and of the cursor, as shown.
    std::function<void(const QString& snapX, const QString& snapY, const QString& cursorX, const QString& cursorY)>
        showCoordinates;
    // The numeric bar shows |dx|, |dy|, the length and the angle of the
    // segment (model units, y down).
    std::function<void(QPoint from, QPoint to)> showSegment;
    // A context menu at the global position: the chosen command, or 0.
    std::function<int(const PopupMenu& menu, QPoint globalPosition)> showPopup;
    // The tile panel: its tile angle, and the dragged tile given to the
    // selected areas (1 primary, 2 secondary).
    std::function<float()> tilePanelAngle;
    std::function<void(int kind)> giveDraggedTile;
};
