#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

// The controls the bars put in place of buttons, each with its size in
// pixels: a combo box's height is the height of its drop-down list.
QComboBox* MakeBarCombo(QWidget* bar, int width, int dropDownHeight);
QLineEdit* MakeBarEdit(QWidget* bar, int width);
