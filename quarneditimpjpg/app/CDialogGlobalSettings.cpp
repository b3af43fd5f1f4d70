/*
 * Shows a small modal form that edits two values, an ini path and a resampling method, and keeps
 * them in its widgets alone. The constructor fills the widgets from its arguments, and the caller
 * reads them back through the getters once the dialog has ended. Nothing is stored here, so
 * cancelling has no effect as long as the caller checks the result first.
 */
#include "CDialogGlobalSettings.h"

#include "ImporterSettings.h"
#include "strings/ResStrings.h"
#include "ui/ActiveModal.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kIniFilter = 201;
constexpr uint32_t kIniTitle = 502;
constexpr int32_t kMethods = 9;

} // namespace

CDialogGlobalSettings::CDialogGlobalSettings(platform::UiServices& ui, const QString& mainIniPath, int32_t method,
                                             QWidget* parent)
    : QDialog(parent), m_ui(ui)
{
    setWindowTitle(QStringLiteral("Nastavení"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Úplná cesta k souboru QUARN.INI (pokud je instalován QUARN) :"), this));
    auto* row = new QHBoxLayout;
    m_path = new QLineEdit(mainIniPath, this);
    m_path->setObjectName(QStringLiteral("ctl_1000"));
    m_path->setToolTip(mainIniPath);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("ctl_1021"));
    connect(browse, &QPushButton::clicked, this, &CDialogGlobalSettings::OnBrowseIni);
    row->addWidget(m_path, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Metoda převzorkování textur:"), this));
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("ctl_1024"));
    for (int32_t i = 0; i < kMethods; ++i)
        m_method->addItem(ResampleMethodName(i));
    // A method outside the list lands on its nearest end: 12 selects 8 and -1 selects 0.
    // Unclamped, -1 would leave nothing selected and Method() would return -1.
    m_method->setCurrentIndex(std::clamp(method, 0, kMethods - 1));
    m_method->setToolTip(m_method->currentText());
    // Keeps the tooltip equal to the chosen name. The signal was not yet connected for the initial
    // selection, so the line above sets that one by hand.
    connect(m_method, &QComboBox::currentTextChanged, m_method, &QComboBox::setToolTip);
    layout->addWidget(m_method);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Storno"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString CDialogGlobalSettings::MainIniPath() const
{
    return m_path->text();
}

int32_t CDialogGlobalSettings::Method() const
{
    return m_method->currentIndex();
}

int CDialogGlobalSettings::execModal() { return platform::ExecActive(*this); }

bool CDialogGlobalSettings::setFieldValue(const QString& field, const QVariant& value)
{
    // Fields are matched by the object names given in the constructor, so both places must change
    // together. An unknown name changes nothing and returns false.
    if (field == m_path->objectName()) {
        m_path->setText(value.toString());
        return true;
    }
    if (field == m_method->objectName()) {
        m_method->setCurrentIndex(value.toInt());
        return true;
    }
    return false;
}

void CDialogGlobalSettings::OnBrowseIni()
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(kIniTitle);
    options.filter = platform::LoadStr(kIniFilter);
    const QString path = m_ui.openFileName(options);
    // An empty result means no file was chosen, so the old path stays.
    if (path.isEmpty())
        return;
    m_path->setText(path);
    m_path->setToolTip(path);
}
