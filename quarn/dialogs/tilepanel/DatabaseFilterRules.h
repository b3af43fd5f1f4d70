#pragma once

#include "host/CTileFilter.h"

// Which controls of the database filter dialog are enabled for what its
// switches and choices show (the form: the record as the controls hold it).
struct FilterEnabling
{
    bool widthFirst = false;  // comparison and value
    bool widthSecond = false; // second comparison and value: not with "="
    bool heightFirst = false;
    bool heightSecond = false;
    bool shapeChoice = false;  // shape combo and preview
    bool cornerSwitch = false; // the corner switch and the parameter switch
    bool corners = false;      // the four corners and the two reversals
    bool parameterKinds = false;
    bool bevelValue = false;
    bool xyValue = false;
    bool material = false, structure = false, gloss = false, type = false;
};
FilterEnabling FilterEnablingOf(const CTileFilter& form);

// What OK stores of the form into the record: every switch and lookup, the
// first bounds, and each dependent value only while what it depends on is
// chosen (a second bound not with "=", the shape's details only with cut
// corners on). Fields not stored keep their values.
void StoreFilterForm(const CTileFilter& form, CTileFilter& record);

// A stored lookup index, or -1 when it names no entry of the list.
int LookupSelection(int index, int count);
