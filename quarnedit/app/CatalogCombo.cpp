/*
 * Links a combo box with the list it was filled from by position alone, so the same list,
 * unchanged, has to be passed to ChosenId.
 */
#include "CatalogCombo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

int PositionOf(const IdNameList& list, int32_t id)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

void FillCombo(QComboBox* combo, const IdNameList& list, qsizetype count)
{
    // clear() and the first addItem both change the current index; the blocker mutes these signals
    // until the function returns.
    const QSignalBlocker quiet(combo);
    combo->clear();
    const qsizetype size = static_cast<qsizetype>(list.size());
    // With 3 entries, a count of 5 gives 3 and -1 gives all 3.
    const qsizetype end = count < 0 ? size : std::min(count, size);
    for (qsizetype i = 0; i < end; ++i)
        combo->addItem(list[static_cast<size_t>(i)].name);
}

int32_t ChosenId(const QComboBox* combo, const IdNameList& list)
{
    const int position = combo->currentIndex();
    if (position < 0 || position >= static_cast<int>(list.size()))
        return noValue;
    return list[static_cast<size_t>(position)].id;
}
