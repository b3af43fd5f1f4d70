#include "CDialogPasswordChange.h"

#include "EditorMessageIds.h"
#include "ui/UiServices.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kDatabase = 1067;
constexpr int kBrowseDatabase = 1068;
constexpr int kOldPassword = 1069;
constexpr int kNewPassword = 1070;
constexpr int kVerification = 1071;
constexpr uint32_t kDatabaseTitle = 1200;

} // namespace

CDialogPasswordChange::CDialogPasswordChange(platform::UiServices& ui, QWidget* parent)
    : CEditorDialog(QStringLiteral("CDialogPasswordChange"), QStringLiteral("Změnit heslo MDB"), parent), m_ui(ui)
{
    auto* layout = new QVBoxLayout(this);
    AddField(*layout, kDatabase, QStringLiteral("Databáze:"))->setMinimumWidth(300);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(ControlName(kBrowseDatabase));
    connect(browse, &QPushButton::clicked, this, &CDialogPasswordChange::OnBrowse);
    layout->addWidget(browse, 0, Qt::AlignRight);
    AddField(*layout, kOldPassword, QStringLiteral("Staré heslo:"), true);
    AddField(*layout, kNewPassword, QStringLiteral("Nové heslo:"), true);
    AddField(*layout, kVerification, QStringLiteral("Ověření:"), true);
    AddButtons(*layout, QStringLiteral("Storno"));
}

CDialogPasswordChange::Values CDialogPasswordChange::Fields() const
{
    return {FieldText(kDatabase), FieldText(kOldPassword), FieldText(kNewPassword), FieldText(kVerification)};
}

void CDialogPasswordChange::OnBrowse()
{
    ChooseFileInto(m_ui, kDatabase, kDatabaseTitle, editmsg::kDatabaseFilter);
}
