/*
 * Edits the rows of tl_Serie on the shared table dialog and adds a family choice with a read-only
 * brand beside it. The constructor loads brands and families into the editor state, whose lists
 * then translate between combo positions and ids. Showing a row selects its family and looks up
 * that family's brand in the database; taking the form back adds the chosen family to the record
 * as FamilyID. The brand is derived for display and is not put in the record.
 */
#include "CDialogSerie.h"

#include "CEditorState.h"
#include "CatalogCombo.h"
#include "CatalogLists.h"
#include "CatalogValue.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kNoFamily = 604;
constexpr uint32_t kAddNoFamily = 621;
constexpr uint32_t kOverwriteNoFamily = 634;
constexpr int kFamilyCombo = 1125;
constexpr int kBrandName = 1127;

std::vector<CTableDialog::TextField> SerieFields()
{
    return CTableDialog::NameFields({"Serie1", "Serie2", "Serie3", "Serie4", "Serie5"},
                                    {"Název 1:*", "Název 2:", "Název 3:", "Název 4:", "Název 5:"},
                                    {1133, 1137, 1139, 1141, 1143}, {1247, 1248, 1249, 1250, 1251}, 615, 626);
}

} // namespace

CDialogSerie::CDialogSerie(const EditorContext& context, QWidget* parent)
    : CTableDialog(context, QStringLiteral("CDialogSerie"), QStringLiteral("Správa sérií"),
                   QStringLiteral("tl_Serie"), 1123, {1134, 1128, 1129, 1130}, SerieFields(), parent)
{
    CEditorState& state = State();
    // Zero means success. The || stops at the first failure, so the families are not read after a
    // failed brand load and LastError still belongs to the call that failed.
    if (LoadBrandList(Database(), state.brandList) != 0
        || LoadFamilyList(Database(), state.viewingLanguage, noValue, state.familyList) != 0) {
        Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
        EndBeforeShowing();
    } else if (state.familyList.empty()) {
        Ui().messageBox(kNoFamily, platform::MessageIcon::Exclamation);
        EndBeforeShowing();
    }
    // Called from this body, not the base constructor, because a virtual call made while the base
    // is being built would not reach the overrides below. The lists come first because
    // AddExtraControls fills its combo from familyList.
    Build();
}

int32_t CDialogSerie::LoadList(IdNameList& list)
{
    CEditorState& state = State();
    const int32_t result = LoadSerieList(Database(), state.viewingLanguage, noValue, state.serieList);
    list = state.serieList;
    return result;
}

void CDialogSerie::AddExtraControls(QVBoxLayout& layout)
{
    layout.addWidget(new QLabel(QStringLiteral("Program:*"), this));
    m_families = new QComboBox(this);
    m_families->setObjectName(ControlName(kFamilyCombo));
    FillCombo(m_families, State().familyList);
    layout.addWidget(m_families);
    // The activated signal is emitted for a choice by the user but not for setCurrentIndex, which
    // is why ShowExtra calls OnSelectFamily itself.
    connect(m_families, &QComboBox::activated, this, &CDialogSerie::OnSelectFamily);
    layout.addWidget(new QLabel(QStringLiteral("Značka:"), this));
    m_brand = new QLineEdit(this);
    m_brand->setObjectName(ControlName(kBrandName));
    m_brand->setReadOnly(true);
    layout.addWidget(m_brand);
}

QStringList CDialogSerie::ExtraColumns() const
{
    return {QStringLiteral("FamilyID")};
}

void CDialogSerie::ShowExtra(const std::vector<QVariant>& values)
{
    // A serie whose family is gone shows no family and no brand, so that
    // nothing of the serie shown before stays in the form.
    m_families->setCurrentIndex(values.empty() ? -1 : PositionOf(State().familyList, LongValue(values[0])));
    OnSelectFamily();
}

void CDialogSerie::OnSelectFamily()
{
    const CEditorState& state = State();
    const int32_t family = ChosenId(m_families, state.familyList);
    const int32_t brand = family == noValue ? noValue : BrandOfFamily(Database(), family);
    const int position = brand == noValue ? -1 : PositionOf(state.brandList, brand);
    // The test keeps -1 from being cast to size_t, where it would index far past the list.
    m_brand->setText(position < 0 ? QString() : state.brandList[static_cast<size_t>(position)].name);
}

bool CDialogSerie::TakeExtra(CatalogRecord& record, bool adding)
{
    return TakeChoice(record, m_families, State().familyList, "FamilyID",
                      adding ? kAddNoFamily : kOverwriteNoFamily);
}
