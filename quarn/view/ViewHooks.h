#pragma once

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
// Cancel, every new area counts as valid and the wall keeps its size.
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
};
