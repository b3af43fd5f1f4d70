#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A cell as a spreadsheet reads it back: one that holds ";", a quote, CR or
// LF is put in quotes with its quotes doubled; any other stays as it is.
QString QuotedCsvCell(const QString& cell);

// The lines as UTF-16 little-endian with a byte-order mark, quoted cells
// joined by ";", each line ended by CR LF. The file is written whole or not
// at all: a failure leaves the previous file and no part of the new one
// (error: the user's text of why, see filewrite/OutputFiles.h).
bool WriteQuotedCsv(const QString& path, const QList<QStringList>& lines, QString* error = nullptr);
