/*
 * Asks whether a family belongs to an existing brand or to a new one given by its short name. The
 * constructor loads the brand list into the shared state and fills the combo box from it; the
 * radio buttons then switch between box and text field. Choice() turns the controls into a
 * FamilyBrand, and accept() keeps that result for Chosen() or refuses to close. The state is held
 * by reference, so it must outlive the dialog.
 */
#include "CDialogFamilyBrand.h"

#include "CEditorState.h"
#include "CatalogCombo.h"
#include "CatalogLists.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kNoBrandName = 616;
constexpr int kNewBrand = 1263;
constexpr int kExistingBrand = 1264;
constexpr int kBrandCombo = 1265;
constexpr int kFamilyName = 1266;
constexpr int kShortName = 1267;
constexpr int kShortNameLength = 255;

} // namespace

CDialogFamilyBrand::CDialogFamilyBrand(platform::UiServices& ui, CatalogDatabase& database, CEditorState& state,
                                       const QString& familyName, QWidget* parent)
    : CEditorDialog(QStringLiteral("CDialogFamilyBrand"), QStringLiteral("Určete značku k programu"), parent),
      m_ui(ui),
      m_state(state)
{
    LoadBrandList(database, m_state.brandList);
    auto* layout = new QVBoxLayout(this);
    QLineEdit* family = AddField(*layout, kFamilyName, QStringLiteral("Program:"));
    family->setText(familyName);
    family->setReadOnly(true);

    m_new = new QRadioButton(QStringLiteral("nová:"), this);
    m_new->setObjectName(ControlName(kNewBrand));
    layout->addWidget(m_new);
    // Has no label of its own, since the radio button above serves as one.
    AddField(*layout, kShortName, QString())->setMaxLength(kShortNameLength);
    m_existing = new QRadioButton(QStringLiteral("existující:"), this);
    m_existing->setObjectName(ControlName(kExistingBrand));
    layout->addWidget(m_existing);
    m_brands = new QComboBox(this);
    m_brands->setObjectName(ControlName(kBrandCombo));
    FillCombo(m_brands, m_state.brandList);
    layout->addWidget(m_brands);
    AddButtons(*layout, QStringLiteral("Storno"));

    // The short name stays open in both cases until a choice is clicked.
    if (m_state.brandList.empty()) {
        // With no brand to pick, the existing choice is locked and the new one preselected, so
        // Choice() is never asked for a position in an empty list.
        m_brands->setEnabled(false);
        m_existing->setEnabled(false);
        m_new->setChecked(true);
    } else {
        m_brands->setCurrentIndex(0);
        m_existing->setChecked(true);
    }
    // clicked does not fire on setChecked, so the preselection above neither runs these slots nor
    // moves the focus.
    connect(m_existing, &QRadioButton::clicked, this, &CDialogFamilyBrand::OnExistingBrand);
    connect(m_new, &QRadioButton::clicked, this, &CDialogFamilyBrand::OnNewBrand);
}

void CDialogFamilyBrand::OnExistingBrand()
{
    findChild<QLineEdit*>(ControlName(kShortName))->setEnabled(false);
    m_brands->setEnabled(true);
    m_brands->setFocus();
}

void CDialogFamilyBrand::OnNewBrand()
{
    m_brands->setEnabled(false);
    QLineEdit* shortName = findChild<QLineEdit*>(ControlName(kShortName));
    shortName->setEnabled(true);
    shortName->setFocus();
}

std::optional<FamilyBrand> CDialogFamilyBrand::Choice() const
{
    // The combo box position is an index into brandList, which must still have the order it had
    // when the box was filled.
    return ChooseFamilyBrand(m_state.brandList, m_existing->isChecked(), m_brands->currentIndex(),
                             FieldText(kShortName));
}

void CDialogFamilyBrand::accept()
{
    const std::optional<FamilyBrand> chosen = Choice();
    if (!chosen) {
        m_ui.messageBox(kNoBrandName, platform::MessageIcon::Exclamation);
        // Returning without the base call keeps the dialog open for another try. m_chosen is
        // written only past this point, so a cancelled dialog leaves it at its default.
        return;
    }
    m_chosen = *chosen;
    CEditorDialog::accept();
}
