#include "CDialogOptions.h"

#include "CEditorState.h"
#include "CatalogOptions.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kVersionMissing = 637;
constexpr int kVersion = 1234;
constexpr int kLanguages = 1236;

} // namespace

CDialogOptions::CDialogOptions(const EditorContext& context, QWidget* parent)
    : CEditorDialog(QStringLiteral("CDialogOptions"), QStringLiteral("Nastavení databáze"), parent), m_context(context)
{
    CEditorState& state = *m_context.state;
    auto* layout = new QVBoxLayout(this);
    QString version;
    if (!ReadDatabaseOptions(*state.database, version, m_languages)) {
        m_context.ui->messageText(state.database->LastError(), platform::MessageIcon::Exclamation);
        m_failed = true;
    }
    AddField(*layout, kVersion, QStringLiteral("Verze databáze:*"))->setText(version);
    static_cast<QLineEdit*>(findChild<QLineEdit*>(ControlName(kVersion)))->setMaxLength(50);
    auto* languagesRow = new QHBoxLayout;
    auto* languagesLabel = new QLabel(QStringLiteral("Použitých jazyků:"), this);
    auto* languages = new QSpinBox(this);
    languages->setObjectName(ControlName(kLanguages));
    languages->setRange(1, 5);
    languages->setValue(m_languages);
    languagesLabel->setBuddy(languages);
    languagesRow->addWidget(languagesLabel);
    languagesRow->addWidget(languages, 1);
    layout->addLayout(languagesRow);
    auto* buttons = new QHBoxLayout;
    connect(AddButton(*buttons, 3, QStringLiteral("Přepsat")), &QPushButton::clicked, this,
            &CDialogOptions::OnOverwrite);
    connect(AddButton(*buttons, 2, QStringLiteral("Storno")), &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
}

int CDialogOptions::execModal()
{
    return m_failed ? platform::kDialogCancel : CEditorDialog::execModal();
}

void CDialogOptions::OnOverwrite()
{
    CEditorState& state = *m_context.state;
    const QString version = FieldText(kVersion);
    if (version.isEmpty()) {
        m_context.ui->messageBox(kVersionMissing, platform::MessageIcon::Exclamation);
        return;
    }
    const int32_t languages = findChild<QSpinBox*>(ControlName(kLanguages))->value();
    if (!WriteDatabaseOptions(*state.database, version, languages, state.identification, m_context.clock->now())) {
        m_context.ui->messageText(state.database->LastError(), platform::MessageIcon::Exclamation);
        return;
    }
    m_languages = languages;
    accept();
}
