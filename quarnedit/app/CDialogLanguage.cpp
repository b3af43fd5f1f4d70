#include "CDialogLanguage.h"

#include "CEditorState.h"
#include "CatalogLists.h"
#include "CatalogOptions.h"
#include "strings/ResStrings.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kCodeFields[] = {1232, 1234, 1236, 1238, 1240};
constexpr uint32_t kDefaultCodes = 508;
constexpr uint32_t kCodesMissing = 629;
constexpr uint32_t kCodesEqual = 630;

} // namespace

CDialogLanguage::CDialogLanguage(const EditorContext& context, QWidget* parent)
    : CEditorDialog(QStringLiteral("CDialogLanguage"), QStringLiteral("Správa jazyků"), parent), m_context(context)
{
    CEditorState& state = *m_context.state;
    auto* layout = new QVBoxLayout(this);
    LoadLanguageList(*state.database, state.languageList);
    for (int n = 0; n < 5; ++n) {
        QLineEdit* field = AddField(*layout, kCodeFields[n], QStringLiteral("Kód jazyku %1:*").arg(n + 1));
        field->setMaxLength(3);
        field->setText(state.languageList.empty() ? platform::LoadStr(kDefaultCodes + static_cast<uint32_t>(n))
                       : static_cast<size_t>(n) < state.languageList.size()
                           ? state.languageList[static_cast<size_t>(n)].name
                           : QString());
    }
    auto* buttons = new QHBoxLayout;
    auto* overwrite = AddButton(*buttons, 1, QStringLiteral("Přepsat"));
    overwrite->setDefault(true);
    connect(overwrite, &QPushButton::clicked, this, &CDialogLanguage::OnOverwrite);
    connect(AddButton(*buttons, 2, QStringLiteral("Storno")), &QPushButton::clicked, this,
            &CDialogLanguage::reject);
    layout->addLayout(buttons);
}

void CDialogLanguage::OnOverwrite()
{
    CEditorState& state = *m_context.state;
    QStringList codes;
    for (const int id : kCodeFields)
        codes << FieldText(id);
    switch (CheckLanguageCodes(codes)) {
    case LanguageCodesFault::Empty: m_context.ui->messageBox(kCodesMissing, platform::MessageIcon::Exclamation); return;
    case LanguageCodesFault::Duplicate: m_context.ui->messageBox(kCodesEqual, platform::MessageIcon::Exclamation); return;
    case LanguageCodesFault::None: break;
    }
    if (!WriteLanguageCodes(*state.database, codes, state.identification, m_context.clock->now())) {
        m_context.ui->messageText(state.database->LastError(), platform::MessageIcon::Exclamation);
        return;
    }
    accept();
}

void CDialogLanguage::reject()
{
    // A catalogue without languages gets them with either button.
    if (m_context.state->languageList.empty())
        OnOverwrite();
    else
        CEditorDialog::reject();
}
