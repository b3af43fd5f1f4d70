#pragma once

#include "BrowserNotifyRecord.h"

#include "calculation/HtmlCalculationRun.h"
#include "dialogs/FieldExchange.h"

#include <memory>

class CHtmlBrowserWnd;
class IPrinterChoice;

// "Nabídková kalkulace pokládky": the offer shown in the browser with the
// order's data beside it. Every action that uses the offer (preview, print,
// save) rebuilds it first when a field changed since the last build, so what
// goes out always matches the fields.
class CDPrintHtml : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kDocumentGroup = 1524, kDateLabel = 1540, kDate = 1539, kOrderNumberLabel = 1541, kOrderNumber = 1542,
        kCustomerLabel = 1526, kCustomer = 1536, kAddressLabel = 1527, kAddress1 = 1528, kAddress2 = 1529,
        kAddress3 = 1530, kAddress4 = 1531, kSellerLabel = 1548, kSeller = 1549, kPrices = 1031, kVatLabel = 1537,
        kVat = 1538, kTilePreviews = 1030, kPreviews = 1532, kPreviewList = 1533, kPreviews2D = 1534,
        kPreviewList2D = 1535, kInfo = 1543, kInfoTitleLabel = 1546, kInfoTitle = 1545, kInfoTextLabel = 1547,
        kInfoText = 1544, kOutputsGroup = 1519, kBrowser = 1518, kUpdate = 1525, kPrintPreview = 1065,
        kPrint = 1523, kSave = 1550, kClose = 1
    };

    CDPrintHtml(platform::UiServices& ui, HtmlCalculationRun run, std::unique_ptr<IPrinterChoice> printers,
                QWidget* parent = nullptr);
    ~CDPrintHtml() override;

    // Reads the fields into the order and builds and shows the offer again.
    void UpdateHtml();

    // The offer date as the order keeps it ("d.m.yyyy").
    const QString& DateText() const { return m_strDate; }
    bool IsModified() const { return m_bModified; }
    // Null when the browser could not take the placeholder's place.
    CHtmlBrowserWnd* Browser() const { return m_browser; }

private:
    void BuildControls();
    void InitializeControls();
    void ConnectChanges();
    void OnChanged();
    void OnBrowserNotify(BrowserNotifyRecord& record);
    void EnableGroups();
    // Reads the fields; false after the message of a refused field.
    bool ReadControls();
    // Reads the fields and rebuilds when they changed; false when a field was
    // refused.
    bool UpToDate();
    void OnPrintPreview();
    void OnPrint();
    void OnSave();
    void NavigateToOffer();
    void Log(const QString& line) const;

    HtmlCalculationRun m_run;
    std::unique_ptr<IPrinterChoice> m_printers;
    CHtmlBrowserWnd* m_browser = nullptr;
    QString m_strDate;
    float m_fVat = 0.0f;
    bool m_bModified = false;
    // Change notifications while the dialog itself writes its controls are
    // not the user's.
    bool m_writing = false;
    int m_nPrintTemplates = 0;
};
