/*
 * Splits a document into pages for a paint device and draws one page with its header and footer.
 * Layout must run before DrawPage, because it sets the page and body rectangles that drawing uses.
 */
#include "HtmlPageLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>

namespace {

const QString kPartSeparator = QStringLiteral("&b");
const QString kPageNumber = QStringLiteral("&p");

} // namespace

// Works on a clone, so the page size and paint device set for printing do not disturb the document
// on screen.
HtmlPageLayout::HtmlPageLayout(const QTextDocument& document, const QString& header, const QString& footer)
    : m_document(document.clone()), m_header(header), m_footer(footer)
{
}

HtmlPageLayout::~HtmlPageLayout() = default;

int HtmlPageLayout::Layout(QPaintDevice& device, const QRect& page)
{
    m_page = page;
    // Fonts keep their point sizes on the device, whatever its resolution.
    m_document->documentLayout()->setPaintDevice(&device);
    // Each band is two text lines high. With a line of 50 and a page of 3000 units, the bands take
    // 100 each and the body keeps 2800.
    const int band = QFontMetrics(m_document->defaultFont(), &device).height() * 2;
    m_body = page.adjusted(0, band, 0, -band);
    m_document->setPageSize(QSizeF(m_body.width(), std::max(m_body.height(), 1)));
    return std::max(m_document->pageCount(), 1);
}

void HtmlPageLayout::DrawPage(QPainter& painter, int page) const
{
    painter.save();
    painter.setFont(m_document->defaultFont());
    DrawBand(painter, QRect(m_page.left(), m_page.top(), m_page.width(), m_body.top() - m_page.top()), m_header,
             page);
    DrawBand(painter, QRect(m_page.left(), m_body.bottom(), m_page.width(), m_page.bottom() - m_body.bottom()),
             m_footer, page);
    // Pages count from 1. With a body of 2800 starting at 100, page 3 shows the document from
    // 5600, and the shift of 100 - 5600 = -5500 brings that to the top of the body.
    const QRectF shown(0, double(page - 1) * m_body.height(), m_body.width(), m_body.height());
    painter.translate(m_body.left(), m_body.top() - shown.top());
    m_document->drawContents(&painter, shown);
    painter.restore();
}

void HtmlPageLayout::DrawBand(QPainter& painter, const QRect& band, const QString& text, int page) const
{
    // On page 2, "Offer&bPage &p" gives "Offer" at the left and "Page 2" at the right. A single
    // part stays left, and parts after the third are not drawn.
    QStringList parts = text.split(kPartSeparator);
    for (QString& part : parts)
        part.replace(kPageNumber, QString::number(page));
    // One separator puts the rest at the right; two put a centre between.
    const Qt::Alignment twoParts[] = {Qt::AlignLeft, Qt::AlignRight};
    const Qt::Alignment threeParts[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment* places = parts.size() == 2 ? twoParts : threeParts;
    for (int i = 0; i < std::min<int>(int(parts.size()), 3); ++i)
        painter.drawText(band, int(places[i] | Qt::AlignVCenter), parts[i].trimmed());
}
