#pragma once

#include <QRect>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextDocument;

// A page shown in the browser laid out for paper: the document in pages
// below a header band, above a footer band. The header and footer use the
// page-setup codes of the offer's print: "&b" separates the left, centre and
// right parts, "&p" is the page number.
class HtmlPageLayout
{
public:
    HtmlPageLayout(const QTextDocument& document, const QString& header, const QString& footer);
    ~HtmlPageLayout();
    HtmlPageLayout(const HtmlPageLayout&) = delete;
    HtmlPageLayout& operator=(const HtmlPageLayout&) = delete;

    // Lays the document out for the device's page; the number of pages.
    int Layout(QPaintDevice& device, const QRect& page);
    // Draws one page (1-based) of the last layout.
    void DrawPage(QPainter& painter, int page) const;

private:
    void DrawBand(QPainter& painter, const QRect& band, const QString& text, int page) const;

    std::unique_ptr<QTextDocument> m_document;
    QString m_header;
    QString m_footer;
    QRect m_page;
    QRect m_body;
};
