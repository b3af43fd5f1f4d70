/*
 * Runs the print settings dialog on a copy of the document's settings. On OK the print section
 * goes back into the document and the dialog's own members fill the caller's options; any other
 * ending changes neither.
 */
#include "DialogTablePrintSettings.h"

#include "CDialogPrintPaveSum.h"
#include "doc/CQuarnDoc.h"
#include "ui/UiServices.h"

#include <utility>

bool DialogTablePrintSettings::Ask(const QString& caption, bool showTableKind, TablePrintOptions& options)
{
    // The dialog writes the [Print] section it changed from its copy; the
    // document then holds the same.
    CQuarnSettings working = std::as_const(m_document).Settings();
    CDialogPrintPaveSum dialog(m_ui, working, m_printers, m_parent);
    dialog.m_strCaption = caption;
    dialog.m_bShowTableKind = showTableKind;
    if (dialog.DoModal() != platform::kDialogOk)
        return false;
    m_document.ChangeSettings([&working](CQuarnSettings& settings) { settings.print = working.print; });
    // With a single table the kind is forced to 0, so a kind left over from an earlier call cannot
    // stay in the options.
    options.tableKind = showTableKind ? dialog.m_nTableKind : 0;
    // Taken from the dialog, because an unticked grid counts for this printout and is not stored.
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
