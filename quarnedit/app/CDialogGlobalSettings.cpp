#include "CDialogGlobalSettings.h"

#include "ui/UiServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPathField = 1276;
constexpr int kBrowse = 1237;
constexpr int kLabel = 1277;
constexpr uint32_t kIniFilter = 1004;
constexpr uint32_t kIniTitle = 1209;

} // namespace

CDialogGlobalSettings::CDialogGlobalSettings(platform::UiServices& ui, const QString& mainIniPath, QWidget* parent)
    : CEditorDialog(QStringLiteral("CDialogGlobalSettings"), QStringLiteral("Nastavení programu"), parent), m_ui(ui)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Úplná cesta k souboru QUARN.INI (pokud je instalován QUARN) :"), this);
    label->setObjectName(ControlName(kLabel));
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    auto* path = new QLineEdit(mainIniPath, this);
    path->setObjectName(ControlName(kPathField));
    path->setReadOnly(true);
    path->setMinimumWidth(360);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(ControlName(kBrowse));
    connect(browse, &QPushButton::clicked, this, &CDialogGlobalSettings::OnBrowse);
    row->addWidget(path, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    AddButtons(*layout, QStringLiteral("Storno"));
}

QString CDialogGlobalSettings::MainIniPath() const
{
    return FieldText(kPathField);
}

void CDialogGlobalSettings::OnBrowse()
{
    ChooseFileInto(m_ui, kPathField, kIniTitle, kIniFilter);
}
