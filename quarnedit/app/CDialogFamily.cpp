/*
 * Runs the table dialog over tl_Family and adds a brand to the names of each row. The constructor
 * hands the table, control ids and name fields to CTableDialog and loads the brand list into the
 * shared CEditorState; the overrides then work on a combo box filled from that list. A position in
 * the box is used as a position in the list, so the list must keep its order while the dialog
 * lives.
 */
#include "CDialogFamily.h"

#include "CEditorState.h"
#include "CatalogCombo.h"
#include "CatalogLists.h"
#include "CatalogValue.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kNoBrand = 601;
constexpr uint32_t kAddNoBrand = 616;
constexpr uint32_t kOverwriteNoBrand = 627;
constexpr int kBrandCombo = 1117;

std::vector<CTableDialog::TextField> FamilyFields()
{
    return CTableDialog::NameFields({"Family1", "Family2", "Family3", "Family4", "Family5"},
                                    {"Název 1:*", "Název 2:", "Název 3:", "Název 4:", "Název 5:"},
                                    {1120, 1126, 1128, 1130, 1132}, {1242, 1243, 1244, 1245, 1246}, 615, 626);
}

} // namespace

CDialogFamily::CDialogFamily(const EditorContext& context, QWidget* parent)
    : CTableDialog(context, QStringLiteral("CDialogFamily"), QStringLiteral("Správa programů"),
                   QStringLiteral("tl_Family"), 1114, {1121, 1122, 1123, 1125}, FamilyFields(), parent)
{
    CEditorState& state = State();
    if (LoadBrandList(Database(), state.brandList) != 0) {
        Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
        EndBeforeShowing();
    } else if (state.brandList.empty()) {
        Ui().messageBox(kNoBrand, platform::MessageIcon::Exclamation);
        EndBeforeShowing();
    }
    // Comes after the brand list is loaded, because AddExtraControls fills its combo box from it.
    // It also runs when the dialog is about to end.
    Build();
}

int32_t CDialogFamily::LoadList(IdNameList& list)
{
    CEditorState& state = State();
    // The shared familyList is loaded first and then copied out, even when the result reports a
    // failure.
    const int32_t result = LoadFamilyList(Database(), state.viewingLanguage, noValue, state.familyList);
    list = state.familyList;
    return result;
}

void CDialogFamily::AddExtraControls(QVBoxLayout& layout)
{
    layout.addWidget(new QLabel(QStringLiteral("Značka:*"), this));
    m_brands = new QComboBox(this);
    m_brands->setObjectName(ControlName(kBrandCombo));
    FillCombo(m_brands, State().brandList);
    layout.addWidget(m_brands);
}

QStringList CDialogFamily::ExtraColumns() const
{
    // ShowExtra reads this column as values[0], so the two must stay in step.
    return {QStringLiteral("BrandID")};
}

void CDialogFamily::ShowExtra(const std::vector<QVariant>& values)
{
    // A brand deleted meanwhile shows no brand.
    m_brands->setCurrentIndex(values.empty() ? -1 : PositionOf(State().brandList, LongValue(values[0])));
}

bool CDialogFamily::TakeExtra(CatalogRecord& record, bool adding)
{
    // Adding and overwriting differ just in the message number passed on.
    return TakeChoice(record, m_brands, State().brandList, "BrandID", adding ? kAddNoBrand : kOverwriteNoBrand);
}
