/*
 * Holds the decisions behind a tile filter form, without touching a control. FilterEnablingOf
 * derives which inputs are usable, and StoreFilterForm copies the form into the lasting record
 * along the same dependencies, so a value behind a closed choice is not stored. Both must change
 * together when a dependency changes.
 */
#include "DatabaseFilterRules.h"

namespace {

constexpr int32_t kEquals = 0;
constexpr int32_t kCutCorners = 1;
constexpr int32_t kBevel = 0;

} // namespace

FilterEnabling FilterEnablingOf(const CTileFilter& form)
{
    FilterEnabling on;
    on.widthFirst = form.wON;
    // The second bound makes a range: with index 1 it is open, with index 0 (equals) one value is
    // enough.
    on.widthSecond = form.wON && form.wIndex != kEquals;
    on.heightFirst = form.hON;
    on.heightSecond = form.hON && form.hIndex != kEquals;
    on.shapeChoice = form.shON;
    // The flags below build on this one, so a rectangle closes the whole corner and parameter
    // branch even when its switches are on.
    on.cornerSwitch = form.shON && form.shIndex == kCutCorners;
    on.corners = on.cornerSwitch && form.shcON;
    on.parameterKinds = on.cornerSwitch && form.shpON;
    on.bevelValue = on.parameterKinds && form.shpIndex == kBevel;
    on.xyValue = on.parameterKinds && form.shpIndex != kBevel;
    on.material = form.mON;
    on.structure = form.sON;
    on.gloss = form.gON;
    on.type = form.tON;
    return on;
}

void StoreFilterForm(const CTileFilter& form, CTileFilter& record)
{
    record.mON = form.mON;
    record.mIndex = form.mIndex;
    record.sON = form.sON;
    record.sIndex = form.sIndex;
    record.gON = form.gON;
    record.gIndex = form.gIndex;
    record.tON = form.tON;
    record.tIndex = form.tIndex;
    record.wON = form.wON;
    record.wValue = form.wValue;
    record.hON = form.hON;
    record.hValue = form.hValue;
    record.wIndex = form.wIndex;
    // The old second bound stays in the record and is there again when the comparison changes
    // back.
    if (form.wIndex != kEquals) {
        record.w2Index = form.w2Index;
        record.w2Value = form.w2Value;
    }
    record.hIndex = form.hIndex;
    if (form.hIndex != kEquals) {
        record.h2Index = form.h2Index;
        record.h2Value = form.h2Value;
    }
    record.shON = form.shON;
    // With the shape switched off its earlier details survive; only the switch is stored.
    if (!form.shON)
        return;
    record.shIndex = form.shIndex;
    if (form.shIndex != kCutCorners)
        return;
    record.shcON = form.shcON;
    record.shpON = form.shpON;
    if (form.shcON) {
        record.cc = form.cc;
        record.ilON = form.ilON;
        record.irON = form.irON;
    }
    if (form.shpON) {
        record.shpIndex = form.shpIndex;
        if (form.shpIndex == kBevel)
            record.chValue = form.chValue;
        else
            record.xyValue = form.xyValue;
    }
}

int LookupSelection(int index, int count) { return index >= 0 && index < count ? index : -1; }
