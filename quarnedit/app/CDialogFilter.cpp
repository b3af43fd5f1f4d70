/*
 * Edits a CTileFilter through a form whose controls are the only working copy of the values.
 * Tables tie control ids to filter members, so that one loop can serve several conditions. The
 * constructor builds and names the controls, lets Show() fill them and connects the signals last;
 * from then on UpdateEnabling() and UpdateCanvas() derive the form's look from the controls after
 * a change. accept() refuses a property condition without an entry, and Store() is the separate
 * step that writes the controls into a filter.
 */
#include "CDialogFilter.h"

#include "CEditorState.h"
#include "CTileFilter.h"
#include "CTileShapeCanvas.h"
#include "CatalogCombo.h"
#include "TileEntry.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

constexpr int kWidthOn = 1029;
constexpr int kHeightOn = 1030;
constexpr int kShapeOn = 1037;
constexpr int kCornersOn = 1038;
constexpr int kCutOn = 1039;
constexpr int kWidthOperator1 = 1081;
constexpr int kWidthOperator2 = 1082;
constexpr int kWidthValue1 = 1035;
constexpr int kWidthValue2 = 1040;
constexpr int kHeightOperator1 = 1083;
constexpr int kHeightOperator2 = 1084;
constexpr int kHeightValue1 = 1036;
constexpr int kHeightValue2 = 1041;
constexpr int kShape = 1043;
constexpr int kInversionLabel = 1055;
constexpr int kChamferRadio = 1256;
constexpr int kXyRadio = 1257;
constexpr int kChamferValue = 1255;
constexpr int kChamferUnit = 1049;
constexpr int kXyValue = 1053;
constexpr int kXyUnit = 1052;
constexpr int kCanvas = 1270;
constexpr int kSketch = 1271;
constexpr uint32_t kNoEntryChosen = 662;
constexpr uint32_t kShapeNames[] = {900, 901};

// The corner boxes with their bit.
constexpr std::pair<int, uint8_t> kCorners[] = {{1045, TileEntry::kCornerUpperLeft},
                                                {1047, TileEntry::kCornerUpperRight},
                                                {1046, TileEntry::kCornerLowerLeft},
                                                {1048, TileEntry::kCornerLowerRight}};
constexpr int kInverseLeft = 1057;
constexpr int kInverseRight = 1058;

// A property condition: its check box, its combo, its label.
struct Property {
    int check;
    int combo;
    const char* label;
    // Pointers to members let the loops below treat the conditions alike: for the first row,
    // filter.*property.on is filter.materialOn.
    const IdNameList CEditorState::*list;
    bool CTileFilter::*on;
    // The entry's position in the combo box, not a catalogue id, so it has meaning only for a list
    // in the same order. -1 stands for no entry.
    int32_t CTileFilter::*position;
};
// A row added here gets its controls, enabling, the check in accept() and its storing from the
// loops, with no further code.
const Property kProperties[] = {
    {1031, 1102, "materiál", &CEditorState::materialList, &CTileFilter::materialOn, &CTileFilter::material},
    {1032, 1095, "struktura", &CEditorState::structureList, &CTileFilter::structureOn, &CTileFilter::structure},
    {1033, 1096, "mat / lesk", &CEditorState::glossList, &CTileFilter::glossOn, &CTileFilter::gloss},
    {1034, 1097, "typ", &CEditorState::typeList, &CTileFilter::typeOn, &CTileFilter::type},
};

// The two size conditions: check box, operators and values.
struct SizeCondition {
    int check, operator1, operator2, value1, value2;
    bool CTileFilter::*on;
    int32_t CTileFilter::*op1;
    // Numbered like op1, where 0 is "=". The second box has no "=", so its values start at 1.
    int32_t CTileFilter::*op2;
    float CTileFilter::*v1;
    float CTileFilter::*v2;
};
// The order counts: the constructor takes index 0 for the width and index 1 for the height.
const SizeCondition kSizes[] = {
    {kWidthOn, kWidthOperator1, kWidthOperator2, kWidthValue1, kWidthValue2, &CTileFilter::widthOn,
     &CTileFilter::widthOperator1, &CTileFilter::widthOperator2, &CTileFilter::widthValue1, &CTileFilter::widthValue2},
    {kHeightOn, kHeightOperator1, kHeightOperator2, kHeightValue1, kHeightValue2, &CTileFilter::heightOn,
     &CTileFilter::heightOperator1, &CTileFilter::heightOperator2, &CTileFilter::heightValue1,
     &CTileFilter::heightValue2},
};

} // namespace

// The state is read during construction only: databaseOpen is copied and the lists go into the
// combo boxes, so later changes to the state do not reach an open dialog.
CDialogFilter::CDialogFilter(platform::UiServices& ui, const CEditorState& state, const QImage& chamferSketch,
                             const QImage& xySketch, QWidget* parent)
    : CEditorDialog(QStringLiteral("CDialogFilter"), QStringLiteral("Databázový filtr"), parent), m_ui(ui),
      m_databaseOpen(state.databaseOpen), m_chamferSketch(QPixmap::fromImage(chamferSketch)),
      m_xySketch(QPixmap::fromImage(xySketch))
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    const auto number = [this](int id) {
        auto* field = Named(new QDoubleSpinBox(this), id);
        // Without this the spin box would stop at Qt's default maximum of 99.99. Values outside
        // the range are clamped, so 6000 becomes 5000, and a third decimal is rounded away.
        field->setRange(0.0, 5000.0);
        field->setDecimals(2);
        return field;
    };
    for (const auto& [check, label] : {std::pair(kWidthOn, "šířka"), std::pair(kHeightOn, "výška")}) {
        const SizeCondition& size = kSizes[check == kWidthOn ? 0 : 1];
        grid->addWidget(Named(new QCheckBox(QString::fromUtf8(label), this), check), row, 0);
        auto* op1 = Named(new QComboBox(this), size.operator1);
        // Store() saves the entry's position as the operator, so this order is part of the
        // filter's meaning: ">=" is 3. Reordering the entries would change what stored filters
        // say.
        op1->addItems({QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">="),
                       QStringLiteral(">")});
        auto* op2 = Named(new QComboBox(this), size.operator2);
        // The same operators without "=", so each sits one place lower than in the first box: "<="
        // is 2 there and 1 here. Show() and Store() make up the difference.
        op2->addItems({QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral(">")});
        grid->addWidget(op1, row, 1);
        grid->addWidget(number(size.value1), row, 2);
        grid->addWidget(op2, row, 3);
        grid->addWidget(number(size.value2), row, 4);
        ++row;
    }
    grid->addWidget(Named(new QCheckBox(QStringLiteral("tvar"), this), kShapeOn), row, 0);
    auto* shape = Named(new QComboBox(this), kShape);
    for (const uint32_t name : kShapeNames)
        shape->addItem(platform::LoadStr(name));
    grid->addWidget(shape, row, 1, 1, 3);
    m_canvas = Named(new CTileShapeCanvas(this), kCanvas);
    grid->addWidget(m_canvas, row++, 4);
    grid->addWidget(Named(new QCheckBox(QStringLiteral("ořezání rohů"), this), kCornersOn), row, 0);
    // These ids have to match those in kCorners, through which the other methods find the boxes.
    const std::pair<int, const char*> corners[] = {{1045, "LH"}, {1047, "PH"}, {1046, "LD"}, {1048, "PD"}};
    int column = 1;
    for (const auto& [id, label] : corners)
        grid->addWidget(Named(new QCheckBox(QString::fromUtf8(label), this), id), row, column++);
    ++row;
    grid->addWidget(Named(new QLabel(QStringLiteral("inverze"), this), kInversionLabel), row, 0);
    grid->addWidget(Named(new QCheckBox(QStringLiteral("L"), this), kInverseLeft), row, 1);
    grid->addWidget(Named(new QCheckBox(QStringLiteral("P"), this), kInverseRight), row++, 2);
    grid->addWidget(Named(new QCheckBox(QStringLiteral("parametry ořezání (45°)"), this), kCutOn), row++, 0, 1, 3);
    m_sketch = Named(new QLabel(this), kSketch);
    // Spans the two rows of radio buttons that follow, so it is placed before row moves on.
    grid->addWidget(m_sketch, row, 3, 2, 2);
    grid->addWidget(Named(new QRadioButton(QStringLiteral("úkos:"), this), kChamferRadio), row, 0);
    grid->addWidget(number(kChamferValue), row, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("mm [+/- 1]"), this), kChamferUnit), row++, 2);
    grid->addWidget(Named(new QRadioButton(QStringLiteral("X,Y:"), this), kXyRadio), row, 0);
    grid->addWidget(number(kXyValue), row, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("mm"), this), kXyUnit), row++, 2);
    for (const Property& property : kProperties) {
        grid->addWidget(Named(new QCheckBox(QString::fromUtf8(property.label), this), property.check), row, 0);
        auto* combo = Named(new QComboBox(this), property.combo);
        FillCombo(combo, state.*property.list);
        grid->addWidget(combo, row++, 1, 1, 4);
    }
    layout->addLayout(grid);
    AddButtons(*layout, QStringLiteral("Storno"));

    // Without a database no filter is shown, but one radio button still has to be checked, because
    // UpdateEnabling() picks the sketch by it.
    if (m_databaseOpen)
        Show(state.tileEntries.filter);
    else
        Radio(kChamferRadio)->setChecked(true);
    // Connected after Show(), so filling the form does not move the focus or refresh once per
    // control. The two calls at the end of the constructor do that work once.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            // Has to come before the focus is set: the field was disabled until now, and Qt gives
            // no focus to a disabled widget. Boxes found in neither table, such as the corners,
            // just refresh the form.
            UpdateEnabling();
            UpdateCanvas();
            if (!on)
                return;
            // A condition switched on takes the focus into its first field.
            for (const Property& property : kProperties) {
                if (box == Check(property.check))
                    Combo(property.combo)->setFocus();
            }
            for (const SizeCondition& size : kSizes) {
                if (box == Check(size.check)) {
                    Number(size.value1)->setFocus();
                    Number(size.value1)->selectAll();
                }
            }
        });
    // Two kinds of box matter here: a first operator other than "=" opens the second value, and
    // the shape decides whether the corner and cut conditions are open.
    for (QComboBox* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            UpdateEnabling();
            UpdateCanvas();
        });
    for (const int radio : {kChamferRadio, kXyRadio})
        connect(Radio(radio), &QRadioButton::clicked, this, [this, radio] {
            UpdateEnabling();
            QDoubleSpinBox* field = Number(radio == kChamferRadio ? kChamferValue : kXyValue);
            field->setFocus();
            field->selectAll();
        });
    UpdateEnabling();
    UpdateCanvas();
}

// The four lookups search by object name and type together. An id with no such control, or with
// one of another type, gives null, and the callers use the result unchecked, so each id must match
// what the constructor built.
QCheckBox* CDialogFilter::Check(int controlId) const
{
    return findChild<QCheckBox*>(ControlName(controlId));
}

QComboBox* CDialogFilter::Combo(int controlId) const
{
    return findChild<QComboBox*>(ControlName(controlId));
}

QDoubleSpinBox* CDialogFilter::Number(int controlId) const
{
    return findChild<QDoubleSpinBox*>(ControlName(controlId));
}

QRadioButton* CDialogFilter::Radio(int controlId) const
{
    return findChild<QRadioButton*>(ControlName(controlId));
}

void CDialogFilter::Show(const CTileFilter& filter)
{
    for (const Property& property : kProperties) {
        Check(property.check)->setChecked(filter.*property.on);
        // A stored -1 clears the box, and accept() then asks for an entry if the condition is on.
        Combo(property.combo)->setCurrentIndex(filter.*property.position);
    }
    for (const SizeCondition& size : kSizes) {
        Check(size.check)->setChecked(filter.*size.on);
        Combo(size.operator1)->setCurrentIndex(filter.*size.op1);
        // Undoes the offset of the second box: 2 becomes position 1, "<=". A stored 0 becomes -1
        // and leaves the box without a choice.
        Combo(size.operator2)->setCurrentIndex(filter.*size.op2 - 1);
        Number(size.value1)->setValue(static_cast<double>(filter.*size.v1));
        Number(size.value2)->setValue(static_cast<double>(filter.*size.v2));
    }
    Check(kShapeOn)->setChecked(filter.shapeOn);
    Check(kCornersOn)->setChecked(filter.cornersOn);
    Check(kCutOn)->setChecked(filter.cutOn);
    Combo(kShape)->setCurrentIndex(filter.shape);
    for (const auto& [id, bit] : kCorners)
        Check(id)->setChecked((filter.corners & bit) != 0);
    Check(kInverseLeft)->setChecked(filter.inverseLeft);
    Check(kInverseRight)->setChecked(filter.inverseRight);
    // Any mode but CompareXy falls to the chamfer. Checking one button clears the other, as both
    // have the same parent.
    Radio(filter.cutMode == CTileFilter::CompareXy ? kXyRadio : kChamferRadio)->setChecked(true);
    Number(kChamferValue)->setValue(static_cast<double>(filter.chamfer));
    Number(kXyValue)->setValue(static_cast<double>(filter.xy));
}

// Each level is combined with the one above it: database, then shape, then the cut shape, then its
// corner and cut conditions. With the shape on, the cut shape chosen and the corners off, the
// corner boxes are grey while the check box for the cut stays open. Switching off an outer level
// greys what lies below but leaves its check marks, so they are back when it is switched on again.
void CDialogFilter::UpdateEnabling()
{
    const bool open = m_databaseOpen;
    for (const Property& property : kProperties)
        Combo(property.combo)->setEnabled(open && Check(property.check)->isChecked());
    for (const SizeCondition& size : kSizes) {
        const bool on = open && Check(size.check)->isChecked();
        Combo(size.operator1)->setEnabled(on);
        Number(size.value1)->setEnabled(on);
        // "=" needs one value; other operators may form a range with the second pair, such as ">=
        // 100" with "< 200".
        const bool range = on && Combo(size.operator1)->currentIndex() != CTileFilter::Equal;
        Combo(size.operator2)->setEnabled(range);
        Number(size.value2)->setEnabled(range);
    }
    const bool shape = open && Check(kShapeOn)->isChecked();
    Combo(kShape)->setEnabled(shape);
    m_canvas->setEnabled(shape);
    const bool cutShape = shape && Combo(kShape)->currentIndex() == 1;
    Check(kCornersOn)->setEnabled(cutShape);
    Check(kCutOn)->setEnabled(cutShape);
    const bool corners = cutShape && Check(kCornersOn)->isChecked();
    for (const auto& [id, bit] : kCorners)
        Check(id)->setEnabled(corners);
    for (const int id : {kInverseLeft, kInverseRight, kInversionLabel})
        findChild<QWidget*>(ControlName(id))->setEnabled(corners);
    const bool cut = cutShape && Check(kCutOn)->isChecked();
    // Taken from the radio button alone, so the sketch below matches the chosen mode even while
    // the cut condition is off.
    const bool chamfer = Radio(kChamferRadio)->isChecked();
    Radio(kChamferRadio)->setEnabled(cut);
    Radio(kXyRadio)->setEnabled(cut);
    for (const int id : {kChamferValue, kChamferUnit})
        findChild<QWidget*>(ControlName(id))->setEnabled(cut && chamfer);
    for (const int id : {kXyValue, kXyUnit})
        findChild<QWidget*>(ControlName(id))->setEnabled(cut && !chamfer);
    m_sketch->setPixmap(chamfer ? m_chamferSketch : m_xySketch);
}

void CDialogFilter::UpdateCanvas()
{
    // No selection, position -1, is drawn as shape 0.
    const int shape = Combo(kShape)->currentIndex() == 1 ? 1 : 0;
    uint8_t corners = 0;
    for (const auto& [id, bit] : kCorners)
        corners |= Check(id)->isChecked() ? bit : 0;
    m_canvas->UpdateShape(shape, corners, Check(kInverseLeft)->isChecked(), Check(kInverseRight)->isChecked());
}

// Sets a control by its object name, trying one type after another; names that match none of the
// three go to the base class.
bool CDialogFilter::setFieldValue(const QString& field, const QVariant& value)
{
    if (auto* box = findChild<QCheckBox*>(field)) {
        // QVariant takes the texts "0" and "false" and an empty text as false and other text as
        // true. A change of state also runs the toggled handler, which refreshes the form.
        box->setChecked(value.toBool());
        return true;
    }
    if (auto* number = findChild<QDoubleSpinBox*>(field)) {
        // Text that is no number converts to 0, and the field's range and rounding apply as for
        // typed input.
        number->setValue(value.toDouble());
        return true;
    }
    if (auto* radio = findChild<QRadioButton*>(field)) {
        radio->setChecked(value.toBool());
        return true;
    }
    return CEditorDialog::setFieldValue(field, value);
}

void CDialogFilter::accept()
{
    // Without an entry the condition would compare with nothing.
    for (const Property& property : kProperties) {
        // An empty list leaves its box at -1, so a checked condition on it cannot be accepted. The
        // loop stops at the first such condition in table order and puts the focus there.
        if (Check(property.check)->isChecked() && Combo(property.combo)->currentIndex() < 0) {
            m_ui.messageBox(kNoEntryChosen, platform::LoadStr(kNoEntryChosen).arg(QString::fromUtf8(property.label)),
                            platform::MessageIcon::Exclamation);
            Combo(property.combo)->setFocus();
            return;
        }
    }
    CEditorDialog::accept();
}

// Members that are skipped keep what the filter held before. With "=" that is the second operator
// and value; with the shape off, it is everything that belongs to the shape.
void CDialogFilter::Store(CTileFilter& filter) const
{
    for (const Property& property : kProperties) {
        filter.*property.on = Check(property.check)->isChecked();
        // Saved even when the condition is off, so the entry is still there when the filter is
        // shown again; it may be -1.
        filter.*property.position = Combo(property.combo)->currentIndex();
    }
    for (const SizeCondition& size : kSizes) {
        filter.*size.on = Check(size.check)->isChecked();
        // A box without a choice gives -1, which counts as 0, the "=" entry.
        filter.*size.op1 = std::max(0, Combo(size.operator1)->currentIndex());
        // Up to 5000 a float is exact to about 0.0005, so the two decimals typed here come back
        // the same when Show() rounds them.
        filter.*size.v1 = static_cast<float>(Number(size.value1)->value());
        if (filter.*size.op1 != CTileFilter::Equal) {
            // Back to the first box's numbering: ">=" is position 2 here and is stored as 3.
            filter.*size.op2 = std::max(0, Combo(size.operator2)->currentIndex()) + 1;
            filter.*size.v2 = static_cast<float>(Number(size.value2)->value());
        }
    }
    filter.shapeOn = Check(kShapeOn)->isChecked();
    if (!filter.shapeOn)
        return;
    filter.shape = std::max(0, Combo(kShape)->currentIndex());
    if (filter.shape != 1) {
        // Other shapes have no cut corners, so both flags are cleared and cannot linger from an
        // earlier cut shape. The corner bits and cut sizes stay as they were.
        filter.cornersOn = filter.cutOn = false;
        return;
    }
    filter.cornersOn = Check(kCornersOn)->isChecked();
    filter.cutOn = Check(kCutOn)->isChecked();
    if (filter.cornersOn) {
        // Bits are only added in the loop, so without this a corner that has been unchecked would
        // stay set.
        filter.corners = 0;
        for (const auto& [id, bit] : kCorners)
            filter.corners |= Check(id)->isChecked() ? bit : 0;
        filter.inverseLeft = Check(kInverseLeft)->isChecked();
        filter.inverseRight = Check(kInverseRight)->isChecked();
    }
    if (filter.cutOn) {
        filter.cutMode = Radio(kXyRadio)->isChecked() ? CTileFilter::CompareXy : CTileFilter::CompareChamfer;
        // Just the value of the chosen mode is written; the other mode's value survives in the
        // filter.
        if (filter.cutMode == CTileFilter::CompareXy)
            filter.xy = static_cast<float>(Number(kXyValue)->value());
        else
            filter.chamfer = static_cast<float>(Number(kChamferValue)->value());
    }
}
