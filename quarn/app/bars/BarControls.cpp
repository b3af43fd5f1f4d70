/*
 * Makes combo boxes and edit fields of a fixed width for the toolbars, each a child of the bar it
 * is given.
 */
#include "BarControls.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Also taken as the height of one list item: a drop-down of 500 pixels shows 500 / 16 = 31 items.
constexpr int kSelectionFieldHeight = 16;

} // namespace

QComboBox* MakeBarCombo(QWidget* bar, int width, int dropDownHeight)
{
    auto* combo = new QComboBox(bar);
    combo->setFixedWidth(width);
    combo->setMinimumHeight(kSelectionFieldHeight);
    // The drop-down shows as many items as its height holds.
    combo->setMaxVisibleItems(qMax(1, dropDownHeight / kSelectionFieldHeight));
    return combo;
}

QLineEdit* MakeBarEdit(QWidget* bar, int width)
{
    auto* edit = new QLineEdit(bar);
    edit->setFixedWidth(width);
    return edit;
}
