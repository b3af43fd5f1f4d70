#pragma once

#include <QString>

#include <cstdint>
#include <list>

class CCoords;

// The bars where the user enters places: the coordinate stack, the numeric
// input and the quick operations' margins. Without windows they show nothing
// and hold no selection or text.
class ICoordinateBars
{
public:
    virtual ~ICoordinateBars() = default;

    // The coordinate-stack bar shows the stack (head first).
    virtual void FillCoordStack(const std::list<CCoords>& /*stack*/) {}
    // The bar's selected item, -1 when none.
    virtual int32_t SelectedCoordIndex() const { return -1; }
    virtual QString CoordEditText() const { return {}; }
    // Replaces the selected item's text and clears the edit field.
    virtual void ReplaceCoordEntry(const QString& /*text*/) {}
    // The numeric-input bar's X and Y fields, and its angle field (degrees).
    virtual void SetNumericInput(int32_t /*x*/, int32_t /*y*/) {}
    virtual void SetNumericAngle(float /*degrees*/) {}
    // Empties the numeric-input bar's fields: values typed or shown for
    // another project mean nothing in the one that came in.
    virtual void ClearNumericInput() {}
    // The quick-operations bar's margin fields; ShowQuickBar shows or hides
    // the bar (docked again when shown).
    virtual void ShowMargins(int32_t /*x*/, int32_t /*y*/) {}
    virtual void ShowQuickBar(bool /*show*/) {}
};
