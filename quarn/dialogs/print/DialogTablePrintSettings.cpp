#include "DialogTablePrintSettings.h"

#include "CDialogPrintPaveSum.h"
#include "ui/UiServices.h"

bool DialogTablePrintSettings::Ask(const QString& caption, bool showTableKind, TablePrintOptions& options)
{
    CDialogPrintPaveSum dialog(m_ui, m_settings, m_printers, m_parent);
    dialog.m_strCaption = caption;
    dialog.m_bShowTableKind = showTableKind;
    if (dialog.DoModal() != platform::kDialogOk)
        return false;
    options.tableKind = showTableKind ? dialog.m_nTableKind : 0;
    options.grid = dialog.m_bGrid;
    options.pageNumbers = dialog.m_bPageNumbers;
    options.leftMargin = dialog.m_nLeftMargin;
    options.topMargin = dialog.m_nTopMargin;
    options.rightMargin = dialog.m_nRightMargin;
    options.bottomMargin = dialog.m_nBottomMargin;
    options.headerFont = dialog.m_strHeaderFont;
    options.headerFontSize = dialog.m_nHeaderFontSize;
    options.textFont = dialog.m_strTextFont;
    options.textFontSize = dialog.m_nTextFontSize;
    options.footerFont = dialog.m_strFooterFont;
    options.footerFontSize = dialog.m_nFooterFontSize;
    return true;
}
