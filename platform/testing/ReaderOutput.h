#pragma once

#include <QString>
#include <QStringList>

// What an independent reader program (xmllint, pdftotext ...) writes of a
// file a test's program wrote: its standard output once it ended well;
// empty when it failed or did not end within VirtualDisplay::kTimeoutMs.
QString ReaderOutput(const QString& program, const QStringList& arguments);

// xmllint's values of the XPath expression over the file, trimmed; empty
// when the file is no well-formed XML or nothing matches.
QString XPath(const QString& file, const QString& expression);

// The same of an HTML file, as libxml2's HTML parser reads it.
QString HtmlXPath(const QString& file, const QString& expression);

// What xmllint finds wrong with the files: empty when each is well-formed
// XML; otherwise its complaints, or that it did not end well.
QString XmlComplaints(const QStringList& files);

// Every sheet of the workbook as openpyxl reads it: a "#name" line, then its
// rows with "|" between the cells (None for a blank cell). Empty when the
// reader failed.
QString WorkbookText(const QString& file);

// pdftotext's text of the PDF file, laid out as on the page; each page ends
// with a form feed. Empty when the reader failed.
QString PdfText(const QString& file);

// The text of each page of the PDF file, as PdfText lays it out; the empty
// piece after the last page's form feed is no page.
QStringList PdfPages(const QString& file);
