#pragma once

#include "IdNameEntry.h"

#include <QtGlobal>

class QComboBox;

// A combo box over a catalogue list shows the list's names in list order,
// so a combo index is a list index.

// The position of the id in the list, or -1.
int PositionOf(const IdNameList& list, int32_t id);
// Fills the combo with the names of the list's first `count` entries (all
// when it is -1), without a change notification.
void FillCombo(QComboBox* combo, const IdNameList& list, qsizetype count = -1);
// The id of the combo's chosen entry; noValue without a choice.
int32_t ChosenId(const QComboBox* combo, const IdNameList& list);
