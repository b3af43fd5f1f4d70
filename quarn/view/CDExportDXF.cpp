/*
 * Builds the dialog for the DXF export settings and moves values between its widgets and a
 * DxfExportSettingsForm. The constructor makes the form from the stored drawing settings and
 * ShowForm puts it on screen; ReadForm goes the other way, and Store passes what it read on to the
 * caller's settings. Accepting the dialog just checks the sizes and closes it, so the caller has
 * to call Store to get the values. Fonts and colours travel as entry numbers of their combo boxes,
 * which ties the form to the order in which the boxes are filled.
 */
#include "CDExportDXF.h"

#include "CColorStatic.h"
#include "ViewDrawingObjects.h"
#include "fonts/CFontCombo.h"
#include "kernel/DxfColor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Keeps the order of the combo, so a position in the result is also an entry number of the combo.
QStringList FontNames(const QComboBox& combo)
{
    QStringList names;
    for (int i = 0; i < combo.count(); ++i)
        names << combo.itemText(i);
    return names;
}

QColor ColourOf(int32_t index) { return ViewDrawingObjects::FromColorRef(DxfColorToRgb(index)); }

QLineEdit* SizeEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // Without bounds the validator takes the whole int range, negative numbers included; an empty
    // field or a lone minus is not acceptable.
    edit->setValidator(new QIntValidator(edit));
    return edit;
}

// Leaves value as it was when the text is not a whole number, so the caller keeps what it had put
// there.
bool ReadInt(const QLineEdit& edit, int32_t& value)
{
    bool ok = false;
    const int32_t read = edit.text().toInt(&ok);
    if (ok)
        value = read;
    return ok;
}

// Field names by layer number: the order has to match layerNames in the constructor and the
// entries of m_colours and m_swatches.
const char* const kColourFields[] = {"legendColor", "elementColor", "areaColor", "tileColor"};

} // namespace

CDExportDXF::CDExportDXF(const CQuarnSettings::DxfDrawing& drawing, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Nastavení exportu DXF"));
    auto* layout = new QVBoxLayout(this);

    auto* unitsRow = new QHBoxLayout;
    unitsRow->addWidget(new QLabel(QStringLiteral("Jednotky:"), this));
    m_units = new QButtonGroup(this);
    const char* const unitNames[] = {"mm", "cm", "m"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(unitNames[i]), this);
        // The button's id is the unit's number in the form: 0 for mm, 1 for cm, 2 for m.
        m_units->addButton(radio, i);
        unitsRow->addWidget(radio);
    }
    layout->addLayout(unitsRow);

    auto* colours = new QGroupBox(QStringLiteral("Barvy hladin (ACI)"), this);
    auto* colourGrid = new QGridLayout(colours);
    const char* const layerNames[] = {"Legenda", "Konstrukční elementy", "Plochy pokládky",
                                      "Dlaždice (více hladin)"};
    for (int layer = 0; layer < 4; ++layer) {
        m_swatches[layer] = new CColorStatic(colours);
        m_swatches[layer]->setFixedSize(16, 16);
        m_colours[layer] = new QComboBox(colours);
        // Colour numbers start at 1 and entries at 0, so colour 7 is entry 6. The colour itself
        // goes along as item data, from which ShowSwatch reads it.
        for (int32_t index = 1; index <= DxfExportSettingsForm::kColourCount; ++index)
            m_colours[layer]->addItem(QString::number(index), ColourOf(index));
        colourGrid->addWidget(m_swatches[layer], layer, 0);
        colourGrid->addWidget(m_colours[layer], layer, 1);
        colourGrid->addWidget(new QLabel(QString::fromUtf8(layerNames[layer]), colours), layer, 2);
        // activated comes from a choice by the user, not from setCurrentIndex; code that sets an
        // entry has to call ShowSwatch itself.
        connect(m_colours[layer], &QComboBox::activated, this, [this, layer] { ShowSwatch(layer); });
    }
    layout->addWidget(colours);

    auto* styles = new QGroupBox(QStringLiteral("Styly textu"), this);
    auto* styleForm = new QFormLayout(styles);
    m_legendFont = new CFontCombo(styles);
    m_legendTextSize = SizeEdit(styles);
    m_idFont = new CFontCombo(styles);
    m_idTextSize = SizeEdit(styles);
    styleForm->addRow(QStringLiteral("Písmo legendy"), m_legendFont);
    styleForm->addRow(QStringLiteral("Velikost (mm)"), m_legendTextSize);
    styleForm->addRow(QStringLiteral("Písmo identifikátorů"), m_idFont);
    styleForm->addRow(QStringLiteral("Velikost (mm)"), m_idTextSize);
    layout->addWidget(styles);

    auto* legend = new QGroupBox(QStringLiteral("Nastavení legendy"), this);
    auto* legendForm = new QFormLayout(legend);
    m_legendOffset = SizeEdit(legend);
    m_lineHeight = SizeEdit(legend);
    legendForm->addRow(QStringLiteral("Odsunutí od kresby (mm):"), m_legendOffset);
    legendForm->addRow(QStringLiteral("Výška řádku (mm):"), m_lineHeight);
    layout->addWidget(legend);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // A button with the reset role sends neither accepted nor rejected, so the dialog stays open
    // and its own click is connected.
    QPushButton* standard = buttons->addButton(QStringLiteral("Standardní"), QDialogButtonBox::ResetRole);
    connect(standard, &QPushButton::clicked, this, &CDExportDXF::OnStandard);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDExportDXF::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDExportDXF::reject);
    layout->addWidget(buttons);

    // Both boxes must be filled before the form is made. The names are taken from the legend's box
    // alone, yet form.idFont is used as an entry of the other box, so the two need the same list
    // in the same order.
    m_legendFont->FillFontList();
    m_idFont->FillFontList();
    m_form = DxfExportSettingsForm::FromSettings(drawing, FontNames(*m_legendFont));
    ShowForm(m_form);
}

CDExportDXF::~CDExportDXF() = default;

void CDExportDXF::ShowForm(const DxfExportSettingsForm& form)
{
    // A unit number without a button leaves the choice as it is.
    if (QAbstractButton* unit = m_units->button(form.units))
        unit->setChecked(true);
    m_legendFont->setCurrentIndex(form.legendFont);
    m_idFont->setCurrentIndex(form.idFont);
    m_legendTextSize->setText(QString::number(form.legendTextSize));
    m_idTextSize->setText(QString::number(form.idTextSize));
    m_legendOffset->setText(QString::number(form.legendOffset));
    m_lineHeight->setText(QString::number(form.lineHeight));
    for (int layer = 0; layer < 4; ++layer) {
        m_colours[layer]->setCurrentIndex(form.colours[layer]);
        ShowSwatch(layer);
    }
}

void CDExportDXF::ShowSwatch(int layer)
{
    const int entry = m_colours[layer]->currentIndex();
    // With no entry chosen the index is -1, and the swatch keeps its last colour.
    if (entry >= 0)
        m_swatches[layer]->SetColor(m_colours[layer]->itemData(entry).value<QColor>());
}

bool CDExportDXF::ReadForm(DxfExportSettingsForm& form) const
{
    // Starting from the form made in the constructor gives a value to whatever cannot be read from
    // the widgets.
    form = m_form;
    form.units = m_units->checkedId() >= 0 ? m_units->checkedId() : form.units;
    form.legendFont = m_legendFont->currentIndex();
    form.idFont = m_idFont->currentIndex();
    for (int layer = 0; layer < 4; ++layer)
        form.colours[layer] = m_colours[layer]->currentIndex();
    // Reading stops at the first size that is not a whole number; that size and the ones after it
    // keep the values of m_form, while units, fonts and colours are already read.
    return ReadInt(*m_legendTextSize, form.legendTextSize) && ReadInt(*m_idTextSize, form.idTextSize)
           && ReadInt(*m_legendOffset, form.legendOffset) && ReadInt(*m_lineHeight, form.lineHeight);
}

// Returns false and leaves drawing untouched when a size cannot be read.
bool CDExportDXF::Store(CQuarnSettings::DxfDrawing& drawing) const
{
    DxfExportSettingsForm form;
    if (!ReadForm(form))
        return false;
    form.Store(drawing);
    return true;
}

// A size that is not a whole number keeps the dialog open on its field.
void CDExportDXF::accept()
{
    // The fields are tried from top to bottom, and the first unacceptable one, an empty one for
    // example, gets the focus with its text selected for retyping.
    for (QLineEdit* edit : {m_legendTextSize, m_idTextSize, m_legendOffset, m_lineHeight}) {
        if (!edit->hasAcceptableInput()) {
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    QDialog::accept();
}

// Works on a copy read from the screen and shows it again. Neither m_form nor the stored settings
// change, so Cancel still drops the standard values.
void CDExportDXF::OnStandard()
{
    DxfExportSettingsForm form;
    // The result is ignored on purpose of the flow: a size that cannot be read does not stop the
    // reset.
    ReadForm(form);
    form.RestoreStandard();
    ShowForm(form);
}

// Sets one field by its name, as a user would on screen, and returns whether the value was taken;
// an unknown name gives false.
bool CDExportDXF::setFieldValue(const QString& field, const QVariant& value)
{
    if (field == QLatin1String("standard")) {
        OnStandard();
        return true;
    }
    if (field == QLatin1String("units")) {
        QAbstractButton* unit = m_units->button(value.toInt());
        if (unit)
            unit->setChecked(true);
        return unit != nullptr;
    }
    if (field == QLatin1String("legendFont") || field == QLatin1String("idFont")) {
        CFontCombo* combo = field == QLatin1String("legendFont") ? m_legendFont : m_idFont;
        // findText looks for the exact name, case included; a font not in the list leaves the
        // choice unchanged.
        const int entry = combo->findText(value.toString());
        if (entry >= 0)
            combo->setCurrentIndex(entry);
        return entry >= 0;
    }
    const std::pair<const char*, QLineEdit*> sizes[] = {{"legendTextSize", m_legendTextSize},
                                                         {"idTextSize", m_idTextSize},
                                                         {"legendOffset", m_legendOffset},
                                                         {"lineHeight", m_lineHeight}};
    for (const auto& [name, edit] : sizes) {
        if (field == QLatin1String(name)) {
            // The text is put in even when it is not a whole number: the call then returns false,
            // and accept() will stop at this field.
            edit->setText(value.toString());
            return edit->hasAcceptableInput();
        }
    }
    for (int layer = 0; layer < 4; ++layer) {
        if (field == QLatin1String(kColourFields[layer])) {
            // The value is a colour number, which ColourEntry turns into an entry of the box; a
            // negative result means there is none, and the box stays as it was.
            const int entry = DxfExportSettingsForm::ColourEntry(value.toInt());
            if (entry < 0)
                return false;
            m_colours[layer]->setCurrentIndex(entry);
            ShowSwatch(layer);
            return true;
        }
    }
    return false;
}
