/*
 * Converts local 8-bit text: null gives a null QString, a null QString an empty array.
 */
#include "HostText.h"

namespace dmconn {

QString FromHostText(const char* text) { return text ? QString::fromLocal8Bit(text) : QString(); }

QByteArray ToHostText(const QString& text)
{
    QByteArray converted = text.toLocal8Bit();
    return converted.isNull() ? QByteArray("") : converted;
}

} // namespace dmconn
