/*
 * Builds the controls of the DXF export settings dialog and moves values between them and a
 * DxfExportSettingsForm. The constructor lays out the widgets, fills the font lists, loads the
 * form from the settings and shows it. From then on the controls hold the user's choices:
 * ShownChoices reads back units, fonts and colours, and OnOk adds the four sizes before anything
 * is stored. m_form supplies the font list and the values that ShownChoices does not read. The
 * settings behind m_drawing are written only at the end of OnOk.
 */
#include "CDExportDXF.h"

#include "CColorStatic.h"
#include "DialogLayout.h"
#include "ViewDrawingObjects.h"
#include "fonts/CFontCombo.h"
#include "kernel/DxfColor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row of the colour grid. A row's position in kLayers is also its index in m_colours,
// m_swatches and the form's colours, so reordering the table alone would store colours under the
// wrong layers.
struct LayerControls {
    int combo;
    int swatch;
    int label;
    const char* text;
};

// Legend, construction elements, tile areas, tiles: the order of the
// form's colours.
constexpr LayerControls kLayers[] = {
    {CDExportDXF::kLegendColour, CDExportDXF::kLegendSwatch, 1553, "Legenda"},
    {CDExportDXF::kElementColour, CDExportDXF::kElementSwatch, 1557, "Konstrukční elementy"},
    {CDExportDXF::kAreaColour, CDExportDXF::kAreaSwatch, 1558, "Plochy pokládky"},
    {CDExportDXF::kTileColour, CDExportDXF::kTileSwatch, 1559, "Dlaždice (více hladin)"},
};

// Keeps the combo's order, so that an index into the returned list is also an entry of the combo;
// the form's font choices depend on this.
QStringList FontNames(const QComboBox& combo)
{
    QStringList names;
    for (int i = 0; i < combo.count(); ++i)
        names << combo.itemText(i);
    return names;
}

QGroupBox* Group(QWidget* parent, int controlId, const QString& title)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(platform::ControlName(controlId));
    return group;
}

} // namespace

// Only a reference to drawing is kept, so the settings must outlive the dialog.
CDExportDXF::CDExportDXF(platform::UiServices& ui, CQuarnSettings::DxfDrawing& drawing, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDExportDXF"), QStringLiteral("Nastavení exportu DXF"), parent),
      m_drawing(drawing)
{
    auto* layout = new QVBoxLayout(this);

    auto* unitsRow = new QHBoxLayout;
    unitsRow->addWidget(new QLabel(QStringLiteral("Jednotky:"), this));
    // The group's button ids double as the stored units value: ShowForm looks a button up by
    // form.units, and ShownChoices stores checkedId. Choosing cm therefore stores 1.
    m_units = MakeRadioGroup(this, {{kMm, QStringLiteral("mm")}, {kCm, QStringLiteral("cm")}, {kM, QStringLiteral("m")}});
    for (QAbstractButton* unit : m_units->buttons())
        unitsRow->addWidget(unit);
    layout->addLayout(unitsRow);

    QGroupBox* colours = Group(this, 1563, QStringLiteral("Barvy hladin (ACI)"));
    auto* colourGrid = new QGridLayout(colours);
    for (int layer = 0; layer < 4; ++layer) {
        const LayerControls& controls = kLayers[layer];
        m_swatches[layer] = MakeSwatch(colours, controls.swatch, 0);
        m_colours[layer] = new QComboBox(colours);
        m_colours[layer]->setObjectName(platform::ControlName(controls.combo));
        // Entry n holds colour index n + 1: entry 0 reads "1" and entry 254 reads "255".
        // ColourEntry and Store convert on the same basis.
        for (int32_t index = 1; index <= DxfExportSettingsForm::kColourCount; ++index)
            m_colours[layer]->addItem(QString::number(index));
        colourGrid->addWidget(m_swatches[layer], layer, 0);
        colourGrid->addWidget(m_colours[layer], layer, 1);
        colourGrid->addWidget(MakeLabel(colours, controls.label, QString::fromUtf8(controls.text)), layer, 2);
        // Connected after the list is filled, because adding the first item already changes the
        // current index. The layer is captured by value, as the loop variable is gone when the
        // signal arrives.
        connect(m_colours[layer], &QComboBox::currentIndexChanged, this, [this, layer] { ShowSwatch(layer); });
    }
    layout->addWidget(colours);

    QGroupBox* styles = Group(this, 1569, QStringLiteral("Styly textu"));
    auto* styleForm = new QFormLayout(styles);
    m_legendFont = new CFontCombo(styles);
    m_legendFont->setObjectName(platform::ControlName(kLegendFont));
    m_idFont = new CFontCombo(styles);
    m_idFont->setObjectName(platform::ControlName(kIdFont));
    styleForm->addRow(QStringLiteral("Písmo legendy"), m_legendFont);
    styleForm->addRow(QStringLiteral("Velikost (mm)"), MakeField(styles, kLegendTextSize));
    styleForm->addRow(QStringLiteral("Písmo identifikátorů"), m_idFont);
    styleForm->addRow(QStringLiteral("Velikost (mm)"), MakeField(styles, kIdTextSize));
    layout->addWidget(styles);

    QGroupBox* legend = Group(this, 1577, QStringLiteral("Nastavení legendy"));
    auto* legendForm = new QFormLayout(legend);
    legendForm->addRow(QStringLiteral("Odsunutí od kresby (mm):"), MakeField(legend, kLegendOffset));
    legendForm->addRow(QStringLiteral("Výška řádku (mm):"), MakeField(legend, kLineHeight));
    layout->addWidget(legend);

    auto* standard = new QPushButton(QStringLiteral("Standardní"), this);
    standard->setObjectName(platform::ControlName(kStandard));
    connect(standard, &QPushButton::clicked, this, &CDExportDXF::OnStandard);
    layout->addWidget(standard, 0, Qt::AlignLeft);
    AddOkCancel(*this, *layout);

    // Both combos are filled before the form is loaded, since selecting an entry needs the list to
    // be there. Only the legend combo's names go into the form, so both lists must hold the same
    // fonts in the same order.
    m_legendFont->FillFontList();
    m_idFont->FillFontList();
    m_form = DxfExportSettingsForm::FromSettings(drawing, FontNames(*m_legendFont));
    ShowForm(m_form);
}

CDExportDXF::~CDExportDXF() = default;

// Changes the controls only and leaves m_form alone, which lets OnStandard show a form that Cancel
// can still discard.
void CDExportDXF::ShowForm(const DxfExportSettingsForm& form)
{
    // button() returns null for an id outside the group, so an unknown stored unit leaves the
    // radio selection as it is.
    if (QAbstractButton* unit = m_units->button(form.units))
        unit->setChecked(true);
    m_legendFont->setCurrentIndex(form.legendFont);
    m_idFont->setCurrentIndex(form.idFont);
    platform::PutWhole(*this, kLegendTextSize, form.legendTextSize);
    platform::PutWhole(*this, kIdTextSize, form.idTextSize);
    platform::PutWhole(*this, kLegendOffset, form.legendOffset);
    platform::PutWhole(*this, kLineHeight, form.lineHeight);
    for (int layer = 0; layer < 4; ++layer) {
        m_colours[layer]->setCurrentIndex(form.colours[layer]);
        // Called directly because setCurrentIndex emits no signal when the index stays the same. A
        // filled combo already stands at entry 0, so a stored colour 1 would otherwise leave its
        // swatch unpainted.
        ShowSwatch(layer);
    }
}

void CDExportDXF::ShowSwatch(int layer)
{
    const int entry = m_colours[layer]->currentIndex();
    // With no entry selected the swatch keeps its last colour. Otherwise the entry becomes a
    // colour index again, for example 29 becomes 30.
    if (entry >= 0)
        m_swatches[layer]->SetColor(ViewDrawingObjects::FromColorRef(DxfColorToRgb(entry + 1)));
}

DxfExportSettingsForm CDExportDXF::ShownChoices() const
{
    // Starting from m_form carries over the font list, which Store needs to turn entries into
    // names.
    DxfExportSettingsForm form = m_form;
    // checkedId is -1 when no unit is checked; the loaded value is then kept.
    if (m_units->checkedId() >= 0)
        form.units = m_units->checkedId();
    form.legendFont = m_legendFont->currentIndex();
    form.idFont = m_idFont->currentIndex();
    for (int layer = 0; layer < 4; ++layer)
        form.colours[layer] = m_colours[layer]->currentIndex();
    return form;
}

void CDExportDXF::OnStandard()
{
    // Starts from the shown choices so that the selected fonts survive when "Arial" is not listed.
    DxfExportSettingsForm form = ShownChoices();
    form.RestoreStandard();
    ShowForm(form);
}

bool CDExportDXF::OnOk()
{
    DxfExportSettingsForm form = ShownChoices();
    platform::FieldReader reader(*this, Ui());
    reader.Whole(kLegendTextSize, form.legendTextSize);
    reader.Whole(kIdTextSize, form.idTextSize);
    reader.Whole(kLegendOffset, form.legendOffset);
    reader.Whole(kLineHeight, form.lineHeight);
    // One check covers all four reads. On failure neither m_form nor the settings have been
    // touched, since the values went into a local copy.
    if (!reader.ok())
        return false;
    m_form = form;
    form.Store(m_drawing);
    return true;
}
