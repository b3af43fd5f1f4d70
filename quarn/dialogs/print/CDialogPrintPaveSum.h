#pragma once

#include "dialogs/FieldExchange.h"

#include <QString>

#include <cstdint>

class CFontCombo;
class CQuarnSettings;
class CTablePrint;
class PrinterDefaults;
class QComboBox;

// "Tisk rozpočtu pokládky": grid lines, page numbers, the four margins and the
// header, table and footer fonts of a table printout, and where the caller
// has two tables, the detailed or the summary one. Starts from the settings'
// [Print] section; OK stores margins and fonts there (grid and page numbers
// apply to this printout only).
class CDialogPrintPaveSum : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kPrint = 1,
        kPrinterSetup = 1238,
        kGrid = 1030,
        kPageNumbers = 1031,
        kTopMargin = 1233,
        kLeftMargin = 1234,
        kRightMargin = 1235,
        kBottomMargin = 1236,
        kHeaderFont = 1237,
        kHeaderSize = 1082,
        kTextFont = 1083,
        kTextSize = 1084,
        kFooterFont = 1085,
        kFooterSize = 1086,
        kDetailed = 1244,
        kSummary = 1245,
    };
    static constexpr int32_t kMinFontSize = 5;
    static constexpr int32_t kMaxFontSize = 30;
    static constexpr int32_t kMaxMargin = 50;

    // printers: the application's printer settings that "Nastavení tisku..."
    // edits; null leaves the button disabled.
    CDialogPrintPaveSum(platform::UiServices& ui, CQuarnSettings& settings, PrinterDefaults* printers,
                        QWidget* parent = nullptr);

    // Fills the controls from the settings and the members the caller set,
    // then runs the dialog.
    int DoModal();

    // Copies the choice into the table printout, which prints across the
    // page (the application's printer settings keep their orientation).
    void ApplyTo(CTablePrint& job) const;

    // Set by the caller before DoModal.
    QString m_strCaption;
    bool m_bShowTableKind = true;

    // The choice after OK.
    bool m_bGrid = false;
    bool m_bPageNumbers = false;
    int32_t m_nTopMargin = 0;
    int32_t m_nLeftMargin = 0;
    int32_t m_nRightMargin = 0;
    int32_t m_nBottomMargin = 0;
    int32_t m_nHeaderFontSize = 0;
    int32_t m_nTextFontSize = 0;
    int32_t m_nFooterFontSize = 0;
    QString m_strHeaderFont;
    QString m_strTextFont;
    QString m_strFooterFont;
    // 0 the detailed table, 1 the summary.
    int32_t m_nTableKind = 1;

protected:
    bool OnOk() override;

private:
    void OnPrinterSetup();
    void FillFontRow(int fontId, int sizeId, const QString& face, int32_t size);

    CQuarnSettings& m_settings;
    PrinterDefaults* m_printers;
};

// A typed font size as the size boxes read it: blanks skipped, then the
// leading digits (with a sign); text without leading digits reads as 0.
int32_t LeadingNumber(const QString& text);
