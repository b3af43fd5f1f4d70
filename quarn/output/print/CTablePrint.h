#pragma once

#include "CPrintJob.h"

#include <QFont>
#include <QString>

#include <vector>

class CBrandLinkList;
struct ShownTable;

// The printout of a table a dialog shows: its columns spread over the width
// between the margins in the proportions of their widths on screen, a header
// band with the page number on every page, a shaded caption row, the rows
// with an optional grid, the makers' lines under the table and a footer.
class CTablePrint final : public CPrintJob
{
public:
    using CPrintJob::CPrintJob;

    // Margins in millimetres.
    int32_t m_nLeftMargin = 10;
    int32_t m_nTopMargin = 10;
    int32_t m_nRightMargin = 10;
    int32_t m_nBottomMargin = 10;
    const ShownTable* m_pList = nullptr;
    QString m_strHeader;
    QString m_strFooter;
    // The page number with two integers, this page and the page count.
    QString m_strPageFormat;
    const CBrandLinkList* m_pBrandList = nullptr;
    QString m_strHeaderFont = QStringLiteral("Arial");
    QString m_strFooterFont = QStringLiteral("Times New Roman");
    QString m_strTextFont = QStringLiteral("Arial");
    int32_t m_nHeaderFontSize = 12;
    int32_t m_nFooterFontSize = 6;
    int32_t m_nTextFontSize = 8;
    bool m_bPageNumbers = true;
    bool m_bGrid = true;

    // After pagination: rows on a page and the columns' left edges from the
    // left margin (the last entry the right edge), in printer pixels.
    int32_t RowsPerPage() const { return m_nRowsPerPage; }
    const std::vector<int32_t>& ColumnEdges() const { return m_columnX; }

protected:
    bool PreparePrinting(PrintInfo& info, bool direct) override;
    void Paginate(QPainter& painter, PrintInfo& info) override;
    void PrintPage(QPainter& painter, PrintInfo& info) override;

private:
    QRect PageRect(const PrintInfo& info) const;
    void PrintHeader(QPainter& painter, QRect& rect, int32_t page, int32_t pages, bool measureOnly) const;
    void PrintFooter(QPainter& painter, QRect& rect, bool measureOnly) const;
    void PrintColumnHeader(QPainter& painter, QRect& rect, bool measureOnly) const;
    void DrawCell(QPainter& painter, const QRect& cell, const QString& text, int32_t column) const;
    int32_t ItemCount() const;

    QFont m_fontText;
    QFont m_fontHeader;
    QFont m_fontFooter;
    int32_t m_nLineHeight = 0;
    std::vector<int32_t> m_columnX;
    int32_t m_nRowsPerPage = 1;
    int32_t m_nColumns = 0;
    int32_t m_nRows = 0;
    int32_t m_nFooterBand = 0;
};
