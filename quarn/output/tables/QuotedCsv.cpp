/*
 * Quotes cells where needed, joins them into lines and encodes the whole text in memory before a
 * single call writes the file.
 */
#include "QuotedCsv.h"

#include "filewrite/OutputFiles.h"

#include <algorithm>
#include <optional>

QString QuotedCsvCell(const QString& cell)
{
    static const QString kSpecial = QStringLiteral(";\"\r\n");
    if (std::none_of(cell.begin(), cell.end(), [](QChar c) { return kSpecial.contains(c); }))
        return cell;
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too.
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool WriteQuotedCsv(const QString& path, const QList<QStringList>& lines, QString* error)
{
    // The mark is part of the text, so the loop below encodes it like any character, as bytes FF
    // FE.
    QString text(QChar(0xFEFF));
    for (const QStringList& line : lines) {
        QStringList cells;
        for (const QString& cell : line)
            cells << QuotedCsvCell(cell);
        text += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        bytes.append(char(unit & 0xFF));
        bytes.append(char(unit >> 8));
    }
    const std::optional<QString> refusal = WriteOutputFile(path, bytes);
    if (refusal && error)
        *error = *refusal;
    return !refusal;
}
