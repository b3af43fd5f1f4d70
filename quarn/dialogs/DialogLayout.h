#pragma once

#include "dialogs/FieldExchange.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class CColorStatic;

namespace platform {
class FieldReader;
class UiServices;
}

using platform::Named;

// Pieces the dialogs lay out alike: a number field named by its
// control id, a row of a label and an x and y field, OK and "Storno".
QLineEdit* MakeField(QWidget* parent, int controlId);
// A field that shows a value the user cannot edit.
QLineEdit* MakeReadOnlyField(QWidget* parent, int controlId);
QCheckBox* MakeCheck(QWidget* parent, int controlId, const QString& text);
QLabel* MakeLabel(QWidget* parent, int controlId, const QString& text);
// A push button that Enter does not press: Enter confirms the dialog.
QPushButton* MakeButton(QWidget* parent, int controlId, const QString& text = {});
// A combo box whose width does not follow its items' texts (a pattern's
// name may fill a file name): it is as wide as `letters` letters, and each
// item and the box itself show their whole text as the tool tip.
QComboBox* MakeBoundedCombo(QWidget* parent, int controlId, int letters);
void AddPointRow(QGridLayout& grid, int row, const QString& label, int xId, int yId);
// Radio buttons named by their control ids, in a group that numbers them
// from 0 in order; the caller lays them out (group->button(i)).
QButtonGroup* MakeRadioGroup(QWidget* parent, const std::vector<std::pair<int, QString>>& radios);
void AddOkCancel(QDialog& dialog, QBoxLayout& layout, bool withCancel = true);
void PutPoint(QWidget& dialog, int xId, int yId, QPoint point);
void ReadPoint(platform::FieldReader& reader, int xId, int yId, QPoint& point);

// A colour swatch named by its control id, showing the colour (0x00BBGGRR).
CColorStatic* MakeSwatch(QWidget* parent, int controlId, uint32_t colour);
// The colour dialog started with the colour; when the user confirms a new
// one, the colour and the swatch take it. False when cancelled.
bool ChooseColourInto(platform::UiServices& ui, uint32_t& colour, CColorStatic& swatch);
