/*
 * Answers the print settings question from a stored copy without showing a dialog. Every field of
 * options is overwritten, the caption and the table kind flag are ignored, and the result is true
 * each time.
 */
#include "StoredTablePrintSettings.h"

bool StoredTablePrintSettings::Ask(const QString&, bool, TablePrintOptions& options)
{
    options.tableKind = 0;
    options.grid = m_stored.tabLines;
    options.pageNumbers = m_stored.pageNums;
    options.leftMargin = m_stored.leftMargin;
    options.topMargin = m_stored.topMargin;
    options.rightMargin = m_stored.rightMargin;
    options.bottomMargin = m_stored.bottomMargin;
    options.headerFont = m_stored.headerFont;
    options.headerFontSize = m_stored.headerFontSize;
    options.textFont = m_stored.textFont;
    options.textFontSize = m_stored.textFontSize;
    options.footerFont = m_stored.footerFont;
    options.footerFontSize = m_stored.footerFontSize;
    return true;
}
