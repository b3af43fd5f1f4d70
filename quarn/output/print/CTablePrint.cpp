/*
 * Prints a table over as many pages as it needs, with header, captions and footer, and brand
 * entries after the rows. PreparePrinting counts rows and columns and stores raw widths in
 * m_columnX; Paginate then turns them into device positions and works out the rows per page and
 * the page count. PrintPage relies on those values and works down a rectangle whose top moves with
 * each part printed. Paginate must run once per preparation, since it rewrites m_columnX in place.
 */
#include "CTablePrint.h"

#include "tables/ShownTable.h"
#include "text/CBrandLinkList.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Fitting a cell's text: each step scales the font by the overflow and a
// little more, as glyph widths do not scale exactly with the size.
constexpr int kMaxShrinkSteps = 8;
constexpr qreal kShrinkMargin = 0.97;
constexpr qreal kSmallestPointSize = 1.0;

// The size is set in points because DrawCell scales pointSizeF, which is -1 for a font set in
// pixels. Qt refuses sizes below 1, hence the lower limit.
QFont PointFont(const QString& face, int32_t size)
{
    QFont font(face);
    font.setPointSize(std::max(1, size));
    return font;
}

// Cut to whole units: 10 mm at 600 dpi is 6000 / 25.4 = 236.2, so 236.
int32_t DeviceUnits(int32_t millimetres, int resolution)
{
    return int32_t(millimetres * resolution / kMillimetresPerInch);
}

} // namespace

int32_t CTablePrint::ItemCount() const { return m_pList ? int32_t(m_pList->rows.size()) : 0; }

bool CTablePrint::PreparePrinting(PrintInfo& info, bool direct)
{
    info.minPage = 1;
    if (!m_pList)
        return false;
    m_nRows = ItemCount();
    // The extra row is the blank one between table and brands: 10 rows and 3 brands make 14.
    if (m_pBrandList)
        m_nRows += m_pBrandList->GetCount() + 1;
    m_nColumns = int32_t(m_pList->captions.size());
    if (m_nRows < 1 || m_nColumns < 1)
        return false;
    // One entry more than there are columns. Slot 0 stays 0 and slot c + 1 holds the width of
    // column c until Paginate adds them up; a missing or negative width counts as 0.
    m_columnX.assign(size_t(m_nColumns) + 1, 0);
    for (int32_t c = 0; c < m_nColumns; ++c)
        m_columnX[size_t(c) + 1] = c < m_pList->widths.size() ? std::max(0, m_pList->widths[c]) : 0;
    return CPrintJob::PreparePrinting(info, direct);
}

QRect CTablePrint::PageRect(const PrintInfo& info) const
{
    const int resolution = info.printer ? info.printer->resolution() : 72;
    return info.drawRect.adjusted(DeviceUnits(m_nLeftMargin, resolution), DeviceUnits(m_nTopMargin, resolution),
                                  -DeviceUnits(m_nRightMargin, resolution),
                                  -DeviceUnits(m_nBottomMargin, resolution));
}

void CTablePrint::Paginate(QPainter& painter, PrintInfo& info)
{
    m_fontText = PointFont(m_strTextFont, m_nTextFontSize);
    m_fontHeader = PointFont(m_strHeaderFont, m_nHeaderFontSize);
    m_fontFooter = PointFont(m_strFooterFont, m_nFooterFontSize);
    // Row height for captions and rows alike, with 4 units of room added to the font's height.
    m_nLineHeight = QFontMetrics(m_fontText, painter.device()).height() + 4;

    // Widths become right edges: {0, 100, 50, 50} turns into {0, 100, 150, 200}. Scaled to a page
    // 1000 units wide, that gives {0, 500, 750, 1000}.
    for (size_t i = 1; i < m_columnX.size(); ++i)
        m_columnX[i] += m_columnX[i - 1];
    QRect rect = PageRect(info);
    const int32_t total = m_columnX.back();
    // All widths 0: the columns share the width equally.
    for (size_t i = 0; i < m_columnX.size(); ++i) {
        // Multiplied as a double, since a width times the page width in device units can exceed 32
        // bits.
        m_columnX[i] = total > 0 ? int32_t(double(m_columnX[i]) * rect.width() / total)
                                 : int32_t(i * size_t(rect.width()) / (m_columnX.size() - 1));
    }
    // Only the height taken matters here; the page count is not known yet, so zeros stand in for
    // the numbers.
    PrintHeader(painter, rect, 0, 0, true);
    PrintColumnHeader(painter, rect, true);
    int32_t footer = 0;
    if (!m_strFooter.isEmpty()) {
        painter.setFont(m_fontFooter);
        footer = painter.boundingRect(QRect(rect.left(), 0, rect.width(), 1 << 20), Qt::TextWordWrap, m_strFooter)
                     .height();
    }
    rect.setBottom(rect.bottom() - footer);
    // PrintPage uses this band to place the footer, so both work from one measurement.
    m_nFooterBand = footer + 2;
    // Never less than one row, however small the page.
    m_nRowsPerPage = std::max(1, rect.height() / (m_nLineHeight + 1) - 1);
    // Rounded up: 99 rows at 49 a page need 3 pages. Print builds its page run only after this.
    info.maxPage = (m_nRows + m_nRowsPerPage - 1) / m_nRowsPerPage;
}

void CTablePrint::PrintHeader(QPainter& painter, QRect& rect, int32_t page, int32_t pages, bool measureOnly) const
{
    painter.save();
    painter.setFont(m_fontHeader);
    QRect numberBox;
    if (!m_strPageFormat.isEmpty() && m_bPageNumbers) {
        QString number = m_strPageFormat;
        // The first %d takes the page and is then gone, so the next search finds the one for the
        // page count: "%d/%d" becomes "2/5".
        number.replace(number.indexOf(QLatin1String("%d")), 2, QString::number(page));
        number.replace(number.indexOf(QLatin1String("%d")), 2, QString::number(pages));
        numberBox = painter.boundingRect(rect, Qt::TextWordWrap | Qt::AlignRight | Qt::AlignTop, number);
        numberBox.moveRight(rect.right());
        if (!measureOnly)
            painter.drawText(numberBox, Qt::TextWordWrap | Qt::AlignRight | Qt::AlignTop, number);
    }
    QRect headerBox;
    if (!m_strHeader.isEmpty()) {
        // The header wraps in the room left of the page number, so the two do not overlap.
        const int32_t width = numberBox.isNull() ? rect.width() : numberBox.left() - rect.left();
        headerBox = painter.boundingRect(QRect(rect.left(), rect.top(), width, rect.height()),
                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_strHeader);
        if (!measureOnly)
            painter.drawText(headerBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_strHeader);
    }
    // The taller of the two boxes decides where the table begins; an absent one counts as 0.
    rect.setTop(rect.top() + std::max(numberBox.height(), headerBox.height()));
    painter.restore();
}

void CTablePrint::PrintFooter(QPainter& painter, QRect& rect, bool measureOnly) const
{
    if (m_strFooter.isEmpty())
        return;
    painter.save();
    painter.setFont(m_fontFooter);
    const QRect box = painter.boundingRect(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_strFooter);
    if (!measureOnly)
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_strFooter);
    rect.setBottom(rect.bottom() - box.height());
    painter.restore();
}

void CTablePrint::DrawCell(QPainter& painter, const QRect& cell, const QString& text, int32_t column) const
{
    Qt::Alignment alignment = Qt::AlignLeft;
    // The vertical part is masked off because the drawing call adds AlignTop itself.
    if (column < m_pList->alignments.size())
        alignment = m_pList->alignments[column] & Qt::AlignHorizontal_Mask;
    // The spaces keep the text off the grid lines and count in the measured width.
    const QString shown = QLatin1Char(' ') + text + QLatin1Char(' ');
    // A text wider than its column is drawn smaller, never cut: a cut price
    // would read as another number.
    painter.save();
    QFont font = painter.font();
    for (int step = 0; step < kMaxShrinkSteps; ++step) {
        const qreal width = QFontMetricsF(font, painter.device()).horizontalAdvance(shown);
        if (width <= cell.width() || width <= 0.0)
            break;
        // A text 200 wide in a cell of 100 goes from 10 to 10 * 100 / 200 * 0.97 = 4.85 points,
        // then is measured again. The loop ends once it fits, or after the last step.
        font.setPointSizeF(std::max(kSmallestPointSize, font.pointSizeF() * cell.width() / width * kShrinkMargin));
        painter.setFont(font);
    }
    painter.drawText(cell, int(alignment | Qt::AlignTop | Qt::TextSingleLine), shown);
    // Brings back the full-size font, so one long text does not shrink the cells after it.
    painter.restore();
}

void CTablePrint::PrintColumnHeader(QPainter& painter, QRect& rect, bool measureOnly) const
{
    if (measureOnly) {
        // Moves the top exactly as the drawing pass does; otherwise the rows counted would not
        // match the room left.
        rect.setTop(rect.top() + m_nLineHeight);
        return;
    }
    painter.save();
    painter.setFont(m_fontText);
    const int32_t top = rect.top();
    const int32_t bottom = top + m_nLineHeight;
    painter.drawRect(QRect(QPoint(rect.left(), top), QPoint(rect.right(), bottom)));
    for (int32_t c = 0; c < m_nColumns; ++c) {
        const QRect cell(QPoint(rect.left() + m_columnX[size_t(c)], top),
                         QPoint(rect.left() + m_columnX[size_t(c) + 1], bottom));
        if (m_bGrid)
            painter.drawRect(cell);
        // Filled one unit inside the cell, which spares the frame, and before the text, which it
        // would cover.
        painter.fillRect(cell.adjusted(1, 1, -1, -1), Qt::lightGray);
        DrawCell(painter, cell, m_pList->captions[c], c);
        if (m_bGrid) {
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
            painter.drawLine(cell.topLeft(), cell.topRight());
        }
    }
    painter.restore();
    rect.setTop(rect.top() + m_nLineHeight);
}

void CTablePrint::PrintPage(QPainter& painter, PrintInfo& info)
{
    QRect rect = PageRect(info);
    painter.setBackgroundMode(Qt::TransparentMode);
    PrintHeader(painter, rect, info.currentPage, info.maxPage, false);
    PrintColumnHeader(painter, rect, false);

    const int32_t items = ItemCount();
    // Pages count from 1, rows from 0: with 49 rows a page, page 3 starts at row 98.
    const int32_t first = (info.currentPage - 1) * m_nRowsPerPage;
    painter.save();
    painter.setFont(m_fontText);
    int32_t y = rect.top();
    for (int32_t r = first; r < first + m_nRowsPerPage; ++r) {
        // Row number items fits neither branch and stays blank as the separator; brand entry 0 is
        // at items + 1. Rows past the end of the last page are skipped in the same way.
        if (m_pBrandList && r > items && r - items - 1 < m_pBrandList->GetCount()) {
            const QRect column(rect.left(), y, rect.width(), m_nLineHeight);
            m_pBrandList->DrawEntry(r - items - 1, &painter, &column, 0, y, m_nLineHeight);
        } else if (r < items) {
            const QStringList& cells = m_pList->rows[r];
            for (int32_t c = 0; c < m_nColumns; ++c) {
                const QRect cell(QPoint(rect.left() + m_columnX[size_t(c)], y),
                                 QPoint(rect.left() + m_columnX[size_t(c) + 1], y + m_nLineHeight));
                // A row shorter than the captions gets empty cells, so its grid is still complete.
                DrawCell(painter, cell, c < cells.size() ? cells[c] : QString(), c);
                if (m_bGrid) {
                    painter.drawLine(cell.topLeft(), cell.bottomLeft());
                    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
                    // Each cell draws its left and lower lines; only the last column has no
                    // neighbour to close its right side.
                    if (c == m_nColumns - 1)
                        painter.drawLine(cell.bottomRight(), cell.topRight());
                }
            }
        }
        // The same step that Paginate divides by; the two must change together.
        y += m_nLineHeight + 1;
    }
    painter.restore();
    QRect footer = rect;
    // The rectangle still reaches down to the bottom margin, as Paginate took the footer off only
    // in its own copy.
    footer.setTop(rect.bottom() - m_nFooterBand);
    PrintFooter(painter, footer, false);
}
