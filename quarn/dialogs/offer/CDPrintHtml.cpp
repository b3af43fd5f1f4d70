/*
 * Lets the user edit an order's offer data beside a browser page of that offer, and previews,
 * prints or saves it. The constructor builds the controls, fills them from the order held through
 * m_run and then connects their change signals. From there an edit merely sets m_bModified;
 * UpdateHtml carries the fields back into the order, runs the rebuild callback and navigates the
 * browser to the result. Preview, print and save go through UpToDate, which checks the VAT field
 * and rebuilds when needed. Notifications from the browser switch buttons off and on while it
 * loads or prints.
 */
#include "CDPrintHtml.h"

#include "CHtmlBrowserWnd.h"
#include "OrderInfoControls.h"

#include "IPrinterChoice.h"

#include "DialogLayout.h"
#include "calculation/HtmlCalculation.h"
#include "order/COrderInfo.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "HostLinkStringIds.h"
#include "OfferStringIds.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using platform::LoadStr;
using platform::MessageIcon;

namespace {

// Day and month carry no leading zero, as in 5.3.2024. FormatDate writes the same form, so a date
// it wrote parses back in ParseDate.
const QString kDateFormat = QStringLiteral("d.M.yyyy");

QString FormatDate(const QDate& date)
{
    return QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year());
}

// A stored date as the order writes it, else as the user's locale writes it.
QDate ParseDate(const QString& text)
{
    // Text in another form, or empty text, gives an invalid date, and only then is the locale
    // tried. That result can be invalid too, so the caller has to check it.
    const QDate written = QDate::fromString(text, kDateFormat);
    return written.isValid() ? written : QLocale().toDate(text, QLocale::ShortFormat);
}

// With MultiSelection a click toggles one row and leaves the others, so several views can be
// chosen without a modifier key.
QListWidget* PreviewList(QWidget* parent, int controlId)
{
    auto* list = Named(new QListWidget(parent), controlId);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    return list;
}

} // namespace

CDPrintHtml::CDPrintHtml(platform::UiServices& ui, HtmlCalculationRun run, std::unique_ptr<IPrinterChoice> printers,
                         QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDPrintHtml"), QStringLiteral("Nabídková kalkulace pokládky"), parent),
      m_run(std::move(run)), m_printers(std::move(printers))
{
    // The order matters: filling needs the controls to exist, and connecting last keeps the
    // initial values from counting as edits by the user.
    BuildControls();
    InitializeControls();
    ConnectChanges();
}

// Defined here and not in the header, where IPrinterChoice is only declared: the unique_ptr needs
// the complete type to delete it.
CDPrintHtml::~CDPrintHtml() = default;

void CDPrintHtml::BuildControls()
{
    auto* layout = new QHBoxLayout(this);
    auto* document = Named(new QGroupBox(QStringLiteral("Dokument"), this), kDocumentGroup);
    auto* grid = new QGridLayout(document);
    int row = 0;
    const auto addRow = [&](QWidget* label, QWidget* field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    };
    auto* date = Named(new QDateEdit(document), kDate);
    date->setDisplayFormat(kDateFormat);
    date->setCalendarPopup(true);
    addRow(MakeLabel(document, kDateLabel, QStringLiteral("Datum:")), date);
    addRow(MakeLabel(document, kOrderNumberLabel, QStringLiteral("Objednávka č.:")), MakeField(document, kOrderNumber));
    addRow(MakeLabel(document, kCustomerLabel, QStringLiteral("Zákazník:")), MakeField(document, kCustomer));
    addRow(MakeLabel(document, kAddressLabel, QStringLiteral("Adresa:")), MakeField(document, kAddress1));
    for (const int address : {kAddress2, kAddress3, kAddress4})
        grid->addWidget(MakeField(document, address), row++, 1);
    addRow(MakeLabel(document, kSellerLabel, QStringLiteral("Prodávající:")), MakeField(document, kSeller));
    grid->addWidget(MakeCheck(document, kPrices, QStringLiteral("Ceny")), row++, 0, 1, 2);
    addRow(MakeLabel(document, kVatLabel, QStringLiteral("DPH %:")), MakeField(document, kVat));
    grid->addWidget(MakeCheck(document, kTilePreviews, QStringLiteral("Náhledy dlaždic a obkladů")), row++, 0, 1, 2);
    addRow(MakeCheck(document, kPreviews, QStringLiteral("Náhledy:")), PreviewList(document, kPreviewList));
    addRow(MakeCheck(document, kPreviews2D, QStringLiteral("Náhledy 2D:")), PreviewList(document, kPreviewList2D));
    grid->addWidget(MakeCheck(document, kInfo, QStringLiteral("Doplňující informace")), row++, 0, 1, 2);
    addRow(MakeLabel(document, kInfoTitleLabel, QStringLiteral("Titulek:")), MakeField(document, kInfoTitle));
    addRow(MakeLabel(document, kInfoTextLabel, QStringLiteral("Text:")), Named(new QPlainTextEdit(document), kInfoText));
    layout->addWidget(document);

    auto* outputs = Named(new QGroupBox(QStringLiteral("Výstupy"), this), kOutputsGroup);
    auto* outputLayout = new QVBoxLayout(outputs);
    // Only a placeholder carrying the browser's id; InitializeControls lets CHtmlBrowserWnd take
    // over its place in this layout.
    outputLayout->addWidget(MakeLabel(outputs, kBrowser, QStringLiteral("<browser location>")), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(outputs, kUpdate, QStringLiteral("Aktualizovat náhled")));
    buttons->addWidget(MakeButton(outputs, kPrintPreview, QStringLiteral("Náhled před tiskem")));
    buttons->addWidget(MakeButton(outputs, kPrint, QStringLiteral("Tisk...")));
    buttons->addWidget(MakeButton(outputs, kSave, QStringLiteral("Uložit...")));
    buttons->addStretch();
    buttons->addWidget(MakeButton(outputs, kClose, QStringLiteral("Zavřít formulář")));
    outputLayout->addLayout(buttons);
    layout->addWidget(outputs, 1);
    resize(1000, 700);
}

void CDPrintHtml::InitializeControls()
{
    const COrderInfo& order = *m_run.order;
    m_fVat = order.vatRate;
    m_writing = true;
    Log(QStringLiteral("CDPrintHtml - Initialize preview controls"));
    FillListBox(order, ControlOf<QListWidget>(kPreviewList));
    FillListBox2(order, ControlOf<QListWidget>(kPreviewList2D));
    SetTextToEdit(order, ControlOf<QPlainTextEdit>(kInfoText));

    auto* date = ControlOf<QDateEdit>(kDate);
    date->setDate(m_run.today);
    // The text and the picker are kept apart. If the order's date cannot be parsed, the picker
    // stays on today while m_strDate keeps the order's own text, and UpdateHtml writes that text
    // back unless the user picks another date.
    m_strDate = order.date.isEmpty() ? FormatDate(m_run.today) : order.date;
    const QDate stored = ParseDate(m_strDate);
    if (stored.isValid())
        date->setDate(stored);

    Log(QStringLiteral("CDPrintHtml - Create browser control"));
    auto* browser = new CHtmlBrowserWnd(this);
    if (browser->CreateFromControl(*this, kBrowser)) {
        m_browser = browser;
        // The folder must be set and the signal connected before navigating: with an empty folder
        // the page would be refused, and the loading events, which start inside Navigate, would go
        // unheard.
        m_browser->SetAllowedFolder(order.outputFolder);
        connect(m_browser, &CHtmlBrowserWnd::notify, this, &CDPrintHtml::OnBrowserNotify);
        Log(QStringLiteral("CDPrintHtml - Navigate"));
        NavigateToOffer();
    } else {
        // m_browser stays null here. Editing, rebuilding and saving still work, and the code that
        // shows or prints the page tests the pointer first.
        delete browser;
    }

    Log(QStringLiteral("CDPrintHtml - Initialize dialog controls"));
    platform::PutText(*this, kOrderNumber, order.orderNumber);
    platform::PutText(*this, kCustomer, order.customerName);
    const int addresses[] = {kAddress1, kAddress2, kAddress3, kAddress4};
    // The index runs over customerLines but also picks the control, so the order may hold at most
    // four lines; a fifth would need its own field here and in UpdateHtml.
    for (size_t i = 0; i < order.customerLines.size(); ++i)
        platform::PutText(*this, addresses[i], order.customerLines[i]);
    platform::PutText(*this, kSeller, order.seller);
    platform::PutCheck(*this, kPrices, order.showPrices);
    platform::PutText(*this, kVat, order.FormatVat());
    platform::PutCheck(*this, kTilePreviews, order.showTilePictures);
    platform::PutCheck(*this, kPreviews, order.previewsOn);
    platform::PutCheck(*this, kPreviews2D, order.previews2On);
    platform::PutCheck(*this, kInfo, order.showInformation);
    platform::PutText(*this, kInfoTitle, order.informationTitle);
    EnableGroups();
    m_writing = false;

    // The fields now equal the order, so there is nothing to rebuild and the update button waits
    // for the first edit.
    m_bModified = false;
    platform::EnableControl(*this, kUpdate, false);
    ControlOf<QPushButton>(kPrintPreview)->setFocus();
}

void CDPrintHtml::ConnectChanges()
{
    for (const int field : {kOrderNumber, kCustomer, kAddress1, kAddress2, kAddress3, kAddress4, kVat, kInfoTitle,
                            kSeller})
        connect(ControlOf<QLineEdit>(field), &QLineEdit::textChanged, this, &CDPrintHtml::OnChanged);
    connect(ControlOf<QPlainTextEdit>(kInfoText), &QPlainTextEdit::textChanged, this, &CDPrintHtml::OnChanged);
    // Tile previews have no dependent fields, so this box goes straight to OnChanged; the boxes
    // that switch a group on or off also call EnableGroups.
    connect(ControlOf<QCheckBox>(kTilePreviews), &QCheckBox::clicked, this, &CDPrintHtml::OnChanged);
    for (const int list : {kPreviewList, kPreviewList2D})
        connect(ControlOf<QListWidget>(list), &QListWidget::itemSelectionChanged, this, &CDPrintHtml::OnChanged);
    connect(ControlOf<QDateEdit>(kDate), &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (m_writing)
            return;
        m_strDate = FormatDate(date);
        OnChanged();
    });
    // The clicked signal comes from the user's action and not from setChecked, so setting a box in
    // code neither enables a group nor marks a change.
    for (const int check : {kPrices, kPreviews, kInfo})
        connect(ControlOf<QCheckBox>(check), &QCheckBox::clicked, this, [this] {
            EnableGroups();
            OnChanged();
        });
    // Switched on with nothing chosen, the 2D list offers all its views.
    connect(ControlOf<QCheckBox>(kPreviews2D), &QCheckBox::clicked, this, [this](bool on) {
        auto* list = ControlOf<QListWidget>(kPreviewList2D);
        if (on && list->selectedItems().isEmpty())
            list->selectAll();
        EnableGroups();
        OnChanged();
    });
    connect(ControlOf<QPushButton>(kUpdate), &QPushButton::clicked, this, [this] {
        if (ReadControls())
            UpdateHtml();
    });
    connect(ControlOf<QPushButton>(kPrintPreview), &QPushButton::clicked, this, &CDPrintHtml::OnPrintPreview);
    connect(ControlOf<QPushButton>(kPrint), &QPushButton::clicked, this, &CDPrintHtml::OnPrint);
    connect(ControlOf<QPushButton>(kSave), &QPushButton::clicked, this, &CDPrintHtml::OnSave);
    // Closing reads nothing back: edits made since the last UpdateHtml do not reach the order.
    connect(ControlOf<QPushButton>(kClose), &QPushButton::clicked, this, &QDialog::accept);
}

void CDPrintHtml::OnChanged()
{
    if (m_writing)
        return;
    m_bModified = true;
    platform::EnableControl(*this, kUpdate, true);
}

// Makes each group of fields follow its check box. UpdateHtml reads the fields whether they are
// enabled or not, so text typed into a group still reaches the order after the group is switched
// off.
void CDPrintHtml::EnableGroups()
{
    const auto checked = [this](int check) { return ControlOf<QCheckBox>(check)->isChecked(); };
    platform::EnableControl(*this, kPreviewList, checked(kPreviews));
    platform::EnableControl(*this, kPreviewList2D, checked(kPreviews2D));
    for (const int control : {kVatLabel, kVat})
        platform::EnableControl(*this, control, checked(kPrices));
    for (const int control : {kInfoTitleLabel, kInfoTextLabel, kInfoTitle, kInfoText})
        platform::EnableControl(*this, control, checked(kInfo));
}

// Only the VAT rate can be refused here. It is read into a local and stored in m_fVat once the
// reader accepts it, so with 21 stored, a refused entry leaves 21 in place.
bool CDPrintHtml::ReadControls()
{
    platform::FieldReader reader(*this, Ui());
    float vat = m_fVat;
    reader.Real(kVat, vat);
    if (!reader.ok())
        return false;
    m_fVat = vat;
    return true;
}

// Takes the rate from m_fVat and not from the field, so ReadControls has to run first for a newly
// typed rate to count; the callers in this class do that. Other fields are read directly.
void CDPrintHtml::UpdateHtml()
{
    COrderInfo& order = *m_run.order;
    Log(QStringLiteral("CDPrintHtml.UpdateHtml - Start"));
    platform::FieldReader reader(*this, Ui());
    order.date = m_strDate;
    reader.Text(kOrderNumber, order.orderNumber);
    reader.Text(kCustomer, order.customerName);
    const int addresses[] = {kAddress1, kAddress2, kAddress3, kAddress4};
    for (size_t i = 0; i < order.customerLines.size(); ++i)
        reader.Text(addresses[i], order.customerLines[i]);
    reader.Check(kPrices, order.showPrices);
    order.vatRate = m_fVat;
    reader.Check(kTilePreviews, order.showTilePictures);
    reader.Check(kPreviews, order.previewsOn);
    ReadListSelection(order, ControlOf<QListWidget>(kPreviewList));
    reader.Check(kPreviews2D, order.previews2On);
    ReadListSelection2(order, ControlOf<QListWidget>(kPreviewList2D));
    reader.Check(kInfo, order.showInformation);
    reader.Text(kInfoTitle, order.informationTitle);
    ReadTextFromEdit(order, ControlOf<QPlainTextEdit>(kInfoText));
    reader.Text(kSeller, order.seller);

    // The refresh comes after the view selections have reached the order and before the rebuild,
    // so the pages are built after the pictures are renewed. It needs both host mode and a
    // callback.
    if (m_run.hostMode && m_run.refreshPreviews) {
        Log(QStringLiteral("CDPrintHtml.UpdateHtml - Update previews - start"));
        m_run.refreshPreviews();
        Log(QStringLiteral("CDPrintHtml.UpdateHtml - Update previews - finished"));
    }
    Log(QStringLiteral("CDPrintHtml.UpdateHtml - Prepare HTML output folder - start"));
    // A failed build has shown its message; the dialog shows what there is.
    if (m_run.rebuild)
        m_run.rebuild();
    Log(QStringLiteral("CDPrintHtml.UpdateHtml - Prepare HTML output folder - finished"));
    Log(QStringLiteral("CDPrintHtml.UpdateHtml - HTML updated"));
    Log(QStringLiteral("CDPrintHtml.UpdateHtml - Navigate"));
    if (m_browser) {
        // Emptied first so that the old offer does not stay on screen if the navigation is
        // refused, since a refusal leaves the page as it is.
        m_browser->ClearDocument();
        NavigateToOffer();
    }
    m_bModified = false;
    platform::EnableControl(*this, kUpdate, false);
    Log(QStringLiteral("CDPrintHtml.UpdateHtml - Finished"));
}

// Dereferences m_browser unchecked, so callers must know that it exists.
void CDPrintHtml::NavigateToOffer()
{
    m_browser->Navigate(QUrl::fromLocalFile(m_run.order->htmlPath));
}

// The fields are validated even when nothing is marked as changed, but the rebuild runs only for
// m_bModified, so printing twice in a row builds the offer once at most.
bool CDPrintHtml::UpToDate()
{
    if (!ReadControls())
        return false;
    if (m_bModified)
        UpdateHtml();
    return true;
}

void CDPrintHtml::OnPrintPreview()
{
    if (!UpToDate())
        return;
    Log(QStringLiteral("CDPrintHtml - Print preview"));
    // Without a browser the offer has still been rebuilt by UpToDate; there is just no page to
    // preview.
    if (m_browser)
        m_browser->PrintPreview(Ui(), m_run.printHeader, m_run.printFooter);
}

void CDPrintHtml::OnPrint()
{
    if (!UpToDate())
        return;
    Log(QStringLiteral("CDPrintHtml - Print"));
    if (m_browser)
        m_browser->Print(Ui(), *m_printers, m_run.printHeader, m_run.printFooter);
}

void CDPrintHtml::OnSave()
{
    if (!UpToDate())
        return;
    Log(QStringLiteral("CDPrintHtml - Select folder for HTML calculation"));
    // An empty name means that no folder was chosen, and the save ends quietly. By then the offer
    // may already have been rebuilt, because UpToDate runs before the question.
    const QString folder = Ui().folderName(LoadStr(kStrChooseFolder), m_run.startFolder);
    if (folder.isEmpty())
        return;
    if (!QDir(folder).exists()) {
        Log(QStringLiteral("CDPrintHtml - ") + LoadStr(kStrError));
        Ui().messageBox(kStrFolderMissing, MessageIcon::Exclamation);
        return;
    }
    Log(QStringLiteral("CDPrintHtml - Save HTML calculation"));
    // The text starts with the heading and a blank line and is handed to SaveHtmlCalculation along
    // with the folder. A result above zero counts as failure, and the message box then shows this
    // text.
    QString errors = LoadStr(kStrHtmlListNotSaved) + QStringLiteral("\n\n");
    if (SaveHtmlCalculation(*m_run.order, folder, errors, Ui()) > 0) {
        Log(QStringLiteral("CDPrintHtml - ") + LoadStr(kStrHtmlListNotSaved));
        Ui().messageBox(kStrHtmlListNotSaved, errors, MessageIcon::Exclamation);
        return;
    }
    Log(QStringLiteral("CDPrintHtml - Save HTML calculation successful"));
}

void CDPrintHtml::OnBrowserNotify(BrowserNotifyRecord& record)
{
    // Loading blocks only the two actions that need the finished page. Printing also blocks
    // closing and updating, so that neither button can pull the page away from a running print.
    const int outputs[] = {kPrintPreview, kPrint};
    const int whilePrinting[] = {kClose, kUpdate, kPrintPreview, kPrint};
    switch (record.code) {
    case BrowserNotifyRecord::kDownloadBegin:
    case BrowserNotifyRecord::kDownloadComplete:
        for (const int button : outputs)
            platform::EnableControl(*this, button, record.code == BrowserNotifyRecord::kDownloadComplete);
        break;
    case BrowserNotifyRecord::kPrintTemplateInstantiation:
        ++m_nPrintTemplates;
        for (const int button : whilePrinting)
            platform::EnableControl(*this, button, false);
        break;
    case BrowserNotifyRecord::kPrintTemplateTeardown:
        // Counts print jobs so that overlapping ones release the buttons only at the end: two
        // starts give 2, the first teardown 1 with the buttons still off, the second 0. Each
        // teardown must match an earlier instantiation.
        if (--m_nPrintTemplates == 0) {
            for (const int button : whilePrinting)
                platform::EnableControl(*this, button, true);
            // The rebuild stays offered only while there is something to rebuild.
            platform::EnableControl(*this, kUpdate, m_bModified);
        }
        break;
    default:
        break;
    }
}

// The log callback is optional; without one the lines are dropped.
void CDPrintHtml::Log(const QString& line) const
{
    if (m_run.log)
        m_run.log(line);
}
