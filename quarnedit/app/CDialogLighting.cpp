#include "CDialogLighting.h"

#include "CEditorState.h"
#include "CStaticColor.h"
#include "CatalogCombo.h"
#include "CatalogLists.h"
#include "ChangeStamp.h"
#include "TileFormLimits.h"
#include "EditorMessageIds.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr uint32_t kNoStructure = 602;
constexpr int kFactorIds[] = {1239, 1241, 1243, 1245};
constexpr const char* kFactorLabels[] = {"Ambientní:", "Difúzní:", "Zrcadlový:", "Lesk:"};
constexpr float StructureLighting::*kFactors[] = {&StructureLighting::ambient, &StructureLighting::diffuse,
                                                  &StructureLighting::mirror, &StructureLighting::lustre};

} // namespace

CDialogLighting::CDialogLighting(const EditorContext& context, QWidget* parent)
    : CEditorDialog(QStringLiteral("CDialogLighting"), QStringLiteral("Správa parametrů osvětlení"), parent),
      m_context(context)
{
    CEditorState& state = *m_context.state;
    auto* layout = new QGridLayout(this);
    m_structures = new QComboBox(this);
    m_structures->setObjectName(ControlName(1235));
    m_glosses = new QComboBox(this);
    m_glosses->setObjectName(ControlName(1237));
    layout->addWidget(new QLabel(QStringLiteral("Struktura:"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("má tuhle"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Lesklost:"), this), 0, 2);
    layout->addWidget(m_structures, 1, 0);
    layout->addWidget(m_glosses, 1, 2);
    for (int i = 0; i < 4; ++i) {
        m_factors[i] = new QDoubleSpinBox(this);
        m_factors[i]->setObjectName(ControlName(kFactorIds[i]));
        m_factors[i]->setRange(kLightingFactorLowest, kLightingFactorHighest);
        m_factors[i]->setDecimals(3);
        m_factors[i]->setSingleStep(0.05);
        layout->addWidget(new QLabel(QString::fromUtf8(kFactorLabels[i]), this), 2 + i, 0);
        layout->addWidget(m_factors[i], 2 + i, 1);
    }
    const std::pair<int, const char*> colourButtons[] = {{1268, "Barva světla..."},
                                                         {1271, "Barva světla při zrcadlení..."}};
    for (int i = 0; i < 2; ++i) {
        m_swatches[i] = new CStaticColor(this);
        m_swatches[i]->setObjectName(ControlName(i == 0 ? 1269 : 1270));
        auto* button = new QPushButton(QString::fromUtf8(colourButtons[i].second), this);
        button->setObjectName(ControlName(colourButtons[i].first));
        connect(button, &QPushButton::clicked, this, [this, i] { OnLightColour(i == 1); });
        layout->addWidget(m_swatches[i], 6 + i, 0);
        layout->addWidget(button, 6 + i, 1, 1, 2);
    }
    layout->addWidget(new QLabel(QStringLiteral("pro vybranou strukturu a lesklost"), this), 8, 0, 1, 3);
    auto* overwrite = new QPushButton(QStringLiteral("Přepsat"), this);
    overwrite->setObjectName(ControlName(4));
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(ControlName(2));
    layout->addWidget(overwrite, 9, 1);
    layout->addWidget(cancel, 9, 2);
    connect(overwrite, &QPushButton::clicked, this, &CDialogLighting::OnOverwrite);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_structures, &QComboBox::activated, this, &CDialogLighting::OnSelectStructure);
    m_lighting.lightColour = m_lighting.mirrorColour = 0xFFFFFF;
    ShowColours();

    bool refused = false;
    if (state.structureList.empty()) {
        m_context.ui->messageBox(kNoStructure, platform::MessageIcon::None);
        refused = true;
    }
    if (state.glossList.empty()) {
        m_context.ui->messageBox(editmsg::kNoGloss, platform::MessageIcon::None);
        refused = true;
    }
    if (refused) {
        m_ended = true;
        return;
    }
    FillCombo(m_structures, state.structureList);
    FillCombo(m_glosses, state.glossList);
    if (!SeedLighting(*state.database, state.structureList, state.glossList.front().id)) {
        m_context.ui->messageText(state.database->LastError(), platform::MessageIcon::Exclamation);
        m_ended = true;
        return;
    }
    m_structures->setCurrentIndex(0);
    OnSelectStructure();
}

int CDialogLighting::execModal()
{
    return m_ended ? platform::kDialogCancel : CEditorDialog::execModal();
}

void CDialogLighting::ShowColours()
{
    m_swatches[0]->SetColour(m_lighting.lightColour);
    m_swatches[1]->SetColour(m_lighting.mirrorColour);
}

void CDialogLighting::OnSelectStructure()
{
    CEditorState& state = *m_context.state;
    const int32_t structure = ChosenId(m_structures, state.structureList);
    bool found = false;
    StructureLighting lighting;
    if (structure == noValue || !ReadStructureLighting(*state.database, structure, found, lighting)) {
        if (structure != noValue)
            m_context.ui->messageText(state.database->LastError(), platform::MessageIcon::Exclamation);
        return;
    }
    if (!found)
        return;
    m_lighting = lighting;
    m_glosses->setCurrentIndex(PositionOf(state.glossList, lighting.glossId));
    for (int i = 0; i < 4; ++i)
        m_factors[i]->setValue(static_cast<double>(m_lighting.*kFactors[i]));
    ShowColours();
}

void CDialogLighting::OnLightColour(bool mirror)
{
    uint32_t& colour = mirror ? m_lighting.mirrorColour : m_lighting.lightColour;
    if (const std::optional<uint32_t> chosen = m_context.ui->chooseColour(colour))
        colour = *chosen;
    ShowColours();
}

void CDialogLighting::OnOverwrite()
{
    CEditorState& state = *m_context.state;
    const int32_t gloss = ChosenId(m_glosses, state.glossList);
    const int32_t structure = ChosenId(m_structures, state.structureList);
    if (structure == noValue || gloss == noValue || !m_context.ui->question(editmsg::kReallyOverwrite))
        return;
    m_lighting.glossId = gloss;
    for (int i = 0; i < 4; ++i)
        m_lighting.*kFactors[i] = static_cast<float>(m_factors[i]->value());
    if (!WriteStructureLighting(*state.database, structure, m_lighting)) {
        m_context.ui->messageText(state.database->LastError(), platform::MessageIcon::Exclamation);
        return;
    }
    // The tiles' gloss follows their structure.
    if (SetStructureTilesGloss(*state.database, structure, gloss) != 0)
        m_context.ui->messageText(state.database->LastError(), platform::MessageIcon::Exclamation);
    StampChange(m_context);
}
