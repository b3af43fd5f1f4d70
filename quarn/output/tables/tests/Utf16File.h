#pragma once
// The tables' CSV files as a reader finds them: UTF-16 after a byte-order mark.
#include <QByteArray>
#include <QFile>
#include <QString>

// The text of a UTF-16 file after its byte-order mark; "<no byte-order
// mark>" when the file has none or cannot be read.
inline QString Utf16FileText(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!bytes.startsWith("\xFF\xFE"))
        return QStringLiteral("<no byte-order mark>");
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}
