#include "CDialogFind.h"

#include "CEditorDialog.h"
#include "CTileEntryList.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr uint32_t kBackAtStart = 660;

} // namespace

CDialogFind::CDialogFind(platform::UiServices& ui, CTileEntryList& entries, std::function<void(int)> showRow,
                         QWidget* parent)
    : QDialog(parent), m_ui(ui), m_entries(entries), m_showRow(std::move(showRow))
{
    setObjectName(QStringLiteral("CDialogFind"));
    setWindowTitle(QStringLiteral("Hledání v seznamu dlaždic"));
    setModal(false);
    auto* layout = new QGridLayout(this);
    auto* title = Named(new QRadioButton(QStringLiteral("Označení"), this), 1278);
    title->setChecked(true);
    m_supplyNumber = Named(new QRadioButton(QStringLiteral("Katalogové číslo"), this), 1280);
    m_text = Named(new QLineEdit(this), 1281);
    m_matchCase = Named(new QCheckBox(QStringLiteral("Rozlišovat malá/velká"), this), 1285);
    m_wholeString = Named(new QCheckBox(QStringLiteral("Celý řetězec"), this), 1284);
    m_searchUp = Named(new QCheckBox(QStringLiteral("Hledat nahoru"), this), 1282);
    auto* next = Named(new QPushButton(QStringLiteral("Najít další"), this), 1279);
    next->setDefault(true);
    auto* close = Named(new QPushButton(QStringLiteral("Zavřít"), this), 1283);
    layout->addWidget(title, 0, 0);
    layout->addWidget(m_supplyNumber, 0, 1);
    layout->addWidget(m_text, 1, 0, 1, 2);
    layout->addWidget(m_matchCase, 2, 0);
    layout->addWidget(m_wholeString, 2, 1);
    layout->addWidget(m_searchUp, 3, 0);
    layout->addWidget(next, 0, 2);
    layout->addWidget(close, 1, 2);
    connect(next, &QPushButton::clicked, this, &CDialogFind::FindNext);
    connect(close, &QPushButton::clicked, this, [this] {
        NewSearch();
        hide();
    });
    connect(m_text, &QLineEdit::textChanged, this, &CDialogFind::NewSearch);
    for (QCheckBox* box : {m_matchCase, m_wholeString, m_searchUp})
        connect(box, &QCheckBox::toggled, this, &CDialogFind::NewSearch);
    connect(m_supplyNumber, &QRadioButton::toggled, this, &CDialogFind::NewSearch);
}

void CDialogFind::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_text->setFocus(Qt::OtherFocusReason);
    m_text->selectAll();
}

void CDialogFind::NewSearch()
{
    m_entries.newSearch = true;
}

void CDialogFind::FindNext()
{
    const bool startsNew = m_entries.newSearch;
    if (startsNew)
        m_entries.StartFind({m_supplyNumber->isChecked() ? CTileEntryList::FindSupplyNumber : CTileEntryList::FindTitle,
                             m_text->text(), m_searchUp->isChecked(), m_matchCase->isChecked(),
                             m_wholeString->isChecked()});
    const int32_t row = m_entries.FindNext(startsNew);
    if (row < 0) {
        NewSearch();
        m_ui.messageBox(kBackAtStart, platform::MessageIcon::Information);
        return;
    }
    m_showRow(row);
}
