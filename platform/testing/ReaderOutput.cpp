/*
 * Runs outside reader programs over files and hands back what they print, so that a test can
 * compare plain text. XPath, HtmlXPath, WorkbookText and PdfText go through ReaderOutput, where a
 * failed run and an empty result look alike. XmlComplaints runs xmllint itself, since there an
 * empty string means success and a failure has to carry words.
 */
#include "ReaderOutput.h"

#include "VirtualDisplay.h"

#include <QProcess>

QString ReaderOutput(const QString& program, const QStringList& arguments)
{
    QProcess reader;
    reader.start(program, arguments);
    // A program that cannot be started ends here too: waitForFinished then returns false.
    if (!reader.waitForFinished(VirtualDisplay::kTimeoutMs) || reader.exitStatus() != QProcess::NormalExit
        || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QString XPath(const QString& file, const QString& expression)
{
    return ReaderOutput(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--xpath"), expression, file})
        .trimmed();
}

QString HtmlXPath(const QString& file, const QString& expression)
{
    return ReaderOutput(QStringLiteral("xmllint"),
                        {QStringLiteral("--html"), QStringLiteral("--xpath"), expression, file})
        .trimmed();
}

QString XmlComplaints(const QStringList& files)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout")} + files);
    if (!lint.waitForFinished(VirtualDisplay::kTimeoutMs) || lint.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("xmllint did not end");
    // The exit code alone decides: what xmllint writes to its error output while ending with 0 is
    // dropped.
    if (lint.exitCode() == 0)
        return {};
    const QString complaints = QString::fromUtf8(lint.readAllStandardError());
    return complaints.isEmpty() ? QStringLiteral("xmllint ended with code %1").arg(lint.exitCode()) : complaints;
}

QString WorkbookText(const QString& file)
{
    return ReaderOutput(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"),
                         QStringLiteral("import sys, openpyxl\n"
                                        "book = openpyxl.load_workbook(sys.argv[1])\n"
                                        "for sheet in book.worksheets:\n"
                                        "    print('#' + sheet.title)\n"
                                        "    for row in sheet.iter_rows(values_only=True):\n"
                                        "        print('|'.join(str(v) for v in row))\n"),
                         file});
}

QString PdfText(const QString& file)
{
    return ReaderOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

QStringList PdfPages(const QString& file)
{
    // "a\fb\f" splits into "a", "b" and "", and the last piece goes. A failed read gives one empty
    // piece, so the list ends up empty. At most one piece is removed, so a blank last page that
    // has its own form feed still counts.
    QStringList pages = PdfText(file).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
