#include "CDialogPassword.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPassword = 1066;
constexpr int kIdentification = 1067;
constexpr int kTextureRoot = 1068;
constexpr int kBrowseTextureRoot = 1069;
constexpr uint32_t kBrowseTitle = 1100;

} // namespace

CDialogPassword::CDialogPassword(platform::UiServices& ui, const Values& values, QString browseStartFolder,
                                 QWidget* parent)
    : CEditorDialog(QStringLiteral("CDialogPassword"), QStringLiteral("Nastavení parametrů pro otevření"), parent),
      m_ui(ui),
      m_browseStartFolder(std::move(browseStartFolder))
{
    auto* layout = new QVBoxLayout(this);
    AddField(*layout, kPassword, QStringLiteral("Heslo:"), true)->setText(values.password);
    AddField(*layout, kIdentification, QStringLiteral("Identifikace:"))->setText(values.identification);
    AddField(*layout, kTextureRoot, QStringLiteral("Kořenová složka textur:"))->setText(values.textureRoot);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(ControlName(kBrowseTextureRoot));
    connect(browse, &QPushButton::clicked, this, &CDialogPassword::OnBrowse);
    layout->addWidget(browse, 0, Qt::AlignRight);
    AddButtons(*layout);
}

CDialogPassword::Values CDialogPassword::Fields() const
{
    return {FieldText(kPassword), FieldText(kIdentification), FieldText(kTextureRoot)};
}

void CDialogPassword::OnBrowse()
{
    const QString chosen = m_ui.folderName(platform::LoadStr(kBrowseTitle), m_browseStartFolder);
    if (!chosen.isEmpty())
        findChild<QLineEdit*>(ControlName(kTextureRoot))->setText(chosen);
}
