/*
 * Shows a list of messages under a caption and a text, and lets the user print them or save them
 * as CSV. SetData must come before DoModal, which copies the messages into the list widget.
 * Printing and saving then read the rows back from that widget, not from the caller's list. Both
 * outputs carry the caption, the text and the current date taken from the clock.
 */
#include "CDMsgSummary.h"

#include "CQuarnSettings.h"
#include "CTablePrint.h"
#include "strings/ResStrings.h"
#include "tables/BudgetExports.h"
#include "tables/QuotedCsv.h"
#include "tables/ShownTable.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum : uint32_t {
    kStrCannotCreateFile = 25,
    kStrCsvFilter = 351,
};

// A list row is read back through a buffer of 256 characters.
constexpr int kMaxRowLength = 255;
// The least width of the printed column; a longer message widens it.
constexpr int kColumnWidth = 300;

} // namespace

CDMsgSummary::CDMsgSummary(platform::UiServices& ui, const CQuarnSettings& settings, const platform::Clock& clock,
                           TablePrinting printing, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDMsgSummary"), QStringLiteral("Dialog"), parent), m_settings(settings),
      m_clock(clock), m_printing(printing), m_list(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLineEdit(this);
    text->setObjectName(platform::ControlName(kText));
    text->setReadOnly(true);
    layout->addWidget(text);
    m_list->setObjectName(platform::ControlName(kList));
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(platform::ControlName(1));
    QPushButton* print = buttons->addButton(QStringLiteral("Tisk..."), QDialogButtonBox::ActionRole);
    print->setObjectName(platform::ControlName(kPrint));
    QPushButton* save = buttons->addButton(QStringLiteral("Uložit CSV..."), QDialogButtonBox::ActionRole);
    save->setObjectName(platform::ControlName(kSaveCsv));
    // Print and save have the action role, so they leave the dialog open; OK is what accepts it.
    connect(print, &QPushButton::clicked, this, &CDMsgSummary::OnPrint);
    connect(save, &QPushButton::clicked, this, &CDMsgSummary::OnSaveCsv);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void CDMsgSummary::SetData(const QString& caption, const QString& text, const QStringList* messages)
{
    // A null or empty list leaves the earlier caption, text and messages in force together.
    if (!messages || messages->isEmpty())
        return;
    m_messages = messages;
    m_caption = caption;
    m_text = text;
}

int CDMsgSummary::DoModal()
{
    setWindowTitle(m_caption);
    // Without messages both buttons are disabled, yet the dialog still runs with an empty list.
    const bool any = m_messages && !m_messages->isEmpty();
    platform::EnableControl(*this, kPrint, any);
    platform::EnableControl(*this, kSaveCsv, any);
    // Cleared first, so a second run does not show the messages twice.
    m_list->clear();
    if (any)
        m_list->addItems(*m_messages);
    platform::PutText(*this, kText, m_text);
    return Run();
}

QString CDMsgSummary::Today() const { return ExportDateText(m_clock.now().date()); }

QString CDMsgSummary::HeaderLine() const
{
    // With caption "A" and text "B" the line reads "A : B : " followed by the date.
    return m_caption + QStringLiteral(" : ") + m_text + QStringLiteral(" : ") + Today();
}

void CDMsgSummary::OnPrint()
{
    // Without a printer choice there is nothing to print through, so the button does nothing.
    if (!m_printing.choice || m_list->count() == 0)
        return;
    ShownTable table;
    // One column with an empty heading, as the messages have no column name.
    table.captions = QStringList{QString()};
    table.alignments = {Qt::AlignLeft};
    int width = kColumnWidth;
    for (int row = 0; row < m_list->count(); ++row) {
        const QString message = m_list->item(row)->text();
        table.rows << QStringList{message};
        // Measured in the list's font: messages 120 and 450 wide give a column of 450, while 120
        // and 200 leave it at 300.
        width = std::max(width, m_list->fontMetrics().horizontalAdvance(message));
    }
    table.widths = {width};

    const CQuarnSettings::Print& print = m_settings.print;
    CTablePrint job(Ui(), *m_printing.choice);
    job.m_pParentWnd = this;
    job.m_pPrinterDefaults = m_printing.defaults;
    job.m_strTitle = m_text;
    // The job gets the address of the local table, which therefore has to live until Print
    // returns.
    job.m_pList = &table;
    job.m_strHeader = HeaderLine();
    job.m_strPageFormat = QStringLiteral("%d/%d");
    job.m_nLeftMargin = print.leftMargin;
    job.m_nTopMargin = print.topMargin;
    job.m_nRightMargin = print.rightMargin;
    job.m_nBottomMargin = print.bottomMargin;
    job.m_strHeaderFont = print.headerFont;
    job.m_strFooterFont = print.footerFont;
    job.m_strTextFont = print.textFont;
    job.m_nHeaderFontSize = print.headerFontSize;
    job.m_nFooterFontSize = print.footerFontSize;
    job.m_nTextFontSize = print.textFontSize;
    job.m_bPageNumbers = true;
    job.m_bGrid = false;
    job.Print();
}

void CDMsgSummary::OnSaveCsv()
{
    platform::FileDialogOptions options;
    options.title = m_caption;
    options.filter = platform::LoadStr(kStrCsvFilter);
    options.defaultSuffix = QStringLiteral("csv");
    const QString path = Ui().saveFileName(options);
    // An empty path means no file was chosen, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    // The first line has three fields, the second a single dash that divides it from the messages.
    QList<QStringList> lines{{m_caption, m_text, Today()}, {QStringLiteral("-")}};
    // One line per message with one field. Of a 300-character message the last 45 characters are
    // dropped here, while the printout takes the whole text.
    for (int row = 0; row < m_list->count(); ++row)
        lines << QStringList{m_list->item(row)->text().left(kMaxRowLength)};
    // The writer's reason for failing is added to the message under a blank line.
    QString why;
    if (!WriteQuotedCsv(path, lines, &why))
        Ui().messageBox(kStrCannotCreateFile, platform::LoadStr(kStrCannotCreateFile) + QStringLiteral("\n\n") + why,
                        platform::MessageIcon::Exclamation);
}
