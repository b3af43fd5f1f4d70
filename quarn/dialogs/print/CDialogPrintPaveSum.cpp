/*
 * Asks for the look of a budget printout and hands it to a print job. DoModal fills the controls
 * from the stored print settings, and OnOk reads them back, checks them, and copies them to the
 * public members and on to the settings. ApplyTo then takes its values from the members alone, so
 * it belongs after an accepted DoModal. The kind of table is not passed to the job; the caller
 * reads it from m_nTableKind.
 */
#include "CDialogPrintPaveSum.h"

#include "CQuarnSettings.h"
#include "CTablePrint.h"
#include "DialogLayout.h"
#include "PrintSetupDialog.h"
#include "fonts/CFontCombo.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <limits>

namespace {

enum : uint32_t {
    kStrFontSizeRange = 115,
    kStrBudgetPrintCaption = 705,
};

// Sizes offered in the drop-down lists. The boxes are editable, so others within the permitted
// range can be typed, such as 7 or 13.
const int kFontSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22};

QLineEdit* MarginField(QWidget* parent, int controlId)
{
    auto* edit = MakeField(parent, controlId);
    // The pattern lets through digits or nothing, which keeps signs and letters out while typing.
    // The upper limit is not known here; OnOk checks it. The field is the validator's parent and
    // deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    edit->setMaximumWidth(60);
    return edit;
}

} // namespace

int32_t LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    // One sign at most is skipped: "-3" reads as -3, but "--3" stops at the second sign and reads
    // as 0.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Limited after every digit, so a long row of digits stays at 2147483647 instead of
    // overflowing. The largest value before the limit is 2147483647 * 10 + 9, which needs the 64
    // bits. The digits end at the first other character: "12 pt" reads as 12 and "11.5" as 11.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i].unicode() - u'0'), std::numeric_limits<int32_t>::max());
    // The limit is symmetric, so the negated value fits into 32 bits as well.
    return int32_t(negative ? -value : value);
}

CDialogPrintPaveSum::CDialogPrintPaveSum(platform::UiServices& ui, CQuarnSettings& settings, PrinterDefaults* printers,
                                         QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogPrintPaveSum"), QStringLiteral("Tisk rozpočtu pokládky"), parent),
      m_strCaption(platform::LoadStr(kStrBudgetPrintCaption)), m_settings(settings), m_printers(printers)
{
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Parametry tisku"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(MakeCheck(group, kGrid, QStringLiteral("mřížka tabulky")), 0, 0, 1, 2);
    grid->addWidget(MakeCheck(group, kPageNumbers, QStringLiteral("čísla stránek")), 1, 0, 1, 2);

    // The margins sit in a cross: top above, left and right, bottom below.
    grid->addWidget(new QLabel(QStringLiteral("okraje [mm]:"), group), 2, 0, 1, 2);
    auto* cross = new QGridLayout;
    cross->addWidget(MarginField(group, kTopMargin), 0, 1);
    cross->addWidget(MarginField(group, kLeftMargin), 1, 0);
    cross->addWidget(MarginField(group, kRightMargin), 1, 2);
    cross->addWidget(MarginField(group, kBottomMargin), 2, 1);
    grid->addLayout(cross, 3, 0, 1, 2);

    // Label, font box and size box of one row belong together here; the ids are the ones DoModal
    // and OnOk use to find the boxes again.
    const struct
    {
        const char* label;
        int font, size;
    } fontRows[] = {{"písmo záhlaví (projekt, datum, společnost):", kHeaderFont, kHeaderSize},
                    {"písmo pro text buněk:", kTextFont, kTextSize},
                    {"písmo zápatí (poznámka):", kFooterFont, kFooterSize}};
    // Rows 0 to 3 are taken by the checks, the margin label and the cross. Each font takes two
    // rows, the label and below it the two boxes, so the three fonts fill rows 4 to 9 and the
    // radio buttons land in row 10.
    int row = 4;
    for (const auto& fontRow : fontRows) {
        grid->addWidget(new QLabel(QString::fromUtf8(fontRow.label), group), row++, 0, 1, 2);
        grid->addWidget(Named(new CFontCombo(group), fontRow.font), row, 0);
        auto* size = Named(new QComboBox(group), fontRow.size);
        size->setEditable(true);
        for (int points : kFontSizes)
            size->addItem(QString::number(points));
        grid->addWidget(size, row++, 1);
    }
    // The group makes the two buttons exclusive. Its ids 0 and 1 match the values of m_nTableKind.
    auto* kinds = new QButtonGroup(group);
    kinds->addButton(Named(new QRadioButton(QStringLiteral("Podrobný"), group), kDetailed), 0);
    kinds->addButton(Named(new QRadioButton(QStringLiteral("Souhrn"), group), kSummary), 1);
    grid->addWidget(kinds->button(0), row, 0);
    grid->addWidget(kinds->button(1), row, 1);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QStringLiteral("Tisk"), QDialogButtonBox::AcceptRole);
    print->setObjectName(platform::ControlName(kPrint));
    print->setDefault(true);
    buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    QPushButton* setup = buttons->addButton(QStringLiteral("Nastavení tisku..."), QDialogButtonBox::ActionRole);
    setup->setObjectName(platform::ControlName(kPrinterSetup));
    // Without printer settings there is nothing for the setup to edit.
    setup->setEnabled(m_printers != nullptr);
    connect(setup, &QPushButton::clicked, this, &CDialogPrintPaveSum::OnPrinterSetup);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CDialogPrintPaveSum::FillFontRow(int fontId, int sizeId, const QString& face, int32_t size)
{
    auto* fonts = ControlOf<CFontCombo>(fontId);
    // The list is filled before a face is selected, so that there are entries to select from.
    fonts->FillFontList();
    if (face.isEmpty())
        fonts->setCurrentIndex(-1);
    else
        fonts->SelectFace(face);
    // Set as text and not by index, so a stored size missing from the list, such as 7, still
    // shows.
    ControlOf<QComboBox>(sizeId)->setEditText(QString::number(size));
}

int CDialogPrintPaveSum::DoModal()
{
    setWindowTitle(m_strCaption);
    const CQuarnSettings::Print& print = m_settings.print;
    platform::PutCheck(*this, kGrid, print.tabLines);
    platform::PutCheck(*this, kPageNumbers, print.pageNums);
    platform::PutWhole(*this, kTopMargin, print.topMargin);
    platform::PutWhole(*this, kLeftMargin, print.leftMargin);
    platform::PutWhole(*this, kRightMargin, print.rightMargin);
    platform::PutWhole(*this, kBottomMargin, print.bottomMargin);
    FillFontRow(kHeaderFont, kHeaderSize, print.headerFont, print.headerFontSize);
    FillFontRow(kTextFont, kTextSize, print.textFont, print.textFontSize);
    FillFontRow(kFooterFont, kFooterSize, print.footerFont, print.footerFontSize);
    // The size members start from the settings too; OnOk replaces them once the typed sizes pass.
    m_nHeaderFontSize = print.headerFontSize;
    m_nTextFontSize = print.textFontSize;
    m_nFooterFontSize = print.footerFontSize;
    // A caller with a single table gets both buttons hidden as well as disabled.
    for (int radio : {int(kDetailed), int(kSummary)}) {
        platform::EnableControl(*this, radio, m_bShowTableKind);
        platform::ShowControl(*this, radio, m_bShowTableKind);
    }
    // Done even when the buttons are hidden, because OnOk reads the kind back from them. A kind
    // other than 0 selects the summary.
    platform::PutCheck(*this, m_nTableKind == 0 ? kDetailed : kSummary, true);
    return Run();
}

void CDialogPrintPaveSum::OnPrinterSetup()
{
    if (m_printers)
        RunPrintSetup(Ui(), *m_printers, this);
}

// Works in two stages: everything is read into locals and checked first, and the members and
// settings change after that. Input that is refused therefore leaves the earlier choice whole.
bool CDialogPrintPaveSum::OnOk()
{
    bool grid = false;
    bool pageNumbers = false;
    int32_t margins[4] = {};
    platform::FieldReader reader(*this, Ui());
    reader.Check(kGrid, grid);
    reader.Check(kPageNumbers, pageNumbers);
    // The order top, left, right, bottom is the one in which margins[] is unpacked below; change
    // both together.
    const int marginIds[4] = {kTopMargin, kLeftMargin, kRightMargin, kBottomMargin};
    for (int i = 0; i < 4; ++i)
        reader.Whole(marginIds[i], margins[i], 0, kMaxMargin);
    if (!reader.ok())
        return false;
    // Header, text, footer, again matching the assignments below.
    const int32_t sizes[3] = {LeadingNumber(ControlOf<QComboBox>(kHeaderSize)->currentText()),
                              LeadingNumber(ControlOf<QComboBox>(kTextSize)->currentText()),
                              LeadingNumber(ControlOf<QComboBox>(kFooterSize)->currentText())};
    // Sizes from 5 to 30 pass. An empty or non-numeric box reads as 0 and so fails the same test.
    // The first size out of range ends the check, so one message appears even if several are
    // wrong.
    for (int32_t size : sizes) {
        if (size < kMinFontSize || size > kMaxFontSize) {
            Ui().messageBox(kStrFontSizeRange, platform::MessageIcon::Information);
            return false;
        }
    }
    m_bGrid = grid;
    m_bPageNumbers = pageNumbers;
    m_nTopMargin = margins[0];
    m_nLeftMargin = margins[1];
    m_nRightMargin = margins[2];
    m_nBottomMargin = margins[3];
    m_nHeaderFontSize = sizes[0];
    m_nTextFontSize = sizes[1];
    m_nFooterFontSize = sizes[2];
    m_strHeaderFont = ControlOf<QComboBox>(kHeaderFont)->currentText();
    m_strTextFont = ControlOf<QComboBox>(kTextFont)->currentText();
    m_strFooterFont = ControlOf<QComboBox>(kFooterFont)->currentText();
    m_nTableKind = ControlOf<QRadioButton>(kDetailed)->isChecked() ? 0 : 1;

    // Grid and page numbers are left out on purpose of the copy, so the stored values stay as they
    // were.
    CQuarnSettings::Print& print = m_settings.print;
    print.headerFont = m_strHeaderFont;
    print.textFont = m_strTextFont;
    print.footerFont = m_strFooterFont;
    print.headerFontSize = m_nHeaderFontSize;
    print.textFontSize = m_nTextFontSize;
    print.footerFontSize = m_nFooterFontSize;
    print.topMargin = m_nTopMargin;
    print.bottomMargin = m_nBottomMargin;
    print.leftMargin = m_nLeftMargin;
    print.rightMargin = m_nRightMargin;
    // Written last, after the settings hold the new values.
    m_settings.WritePrint();
    return true;
}

// Before an accepted run the members still have their defaults, with zero margins and empty font
// names, and these would go to the job just the same.
void CDialogPrintPaveSum::ApplyTo(CTablePrint& job) const
{
    job.m_bGrid = m_bGrid;
    job.m_bPageNumbers = m_bPageNumbers;
    job.m_nTopMargin = m_nTopMargin;
    job.m_nLeftMargin = m_nLeftMargin;
    job.m_nRightMargin = m_nRightMargin;
    job.m_nBottomMargin = m_nBottomMargin;
    job.m_nHeaderFontSize = m_nHeaderFontSize;
    job.m_nTextFontSize = m_nTextFontSize;
    job.m_nFooterFontSize = m_nFooterFontSize;
    job.m_strHeaderFont = m_strHeaderFont;
    job.m_strTextFont = m_strTextFont;
    job.m_strFooterFont = m_strFooterFont;
    // Set for the job whatever the user chose, as the dialog has no control for the orientation.
    job.m_bLandscape = true;
}
