#include "HostText.h"

#include "files/CodePageText.h"

namespace dmconn {

QString FromHostText(const char* text)
{
    if (!text)
        return QString();
    return platform::DecodeCodePage(QByteArray(text), platform::kAnsiCodePage).value_or(QString());
}

QByteArray ToHostText(const QString& text)
{
    // A character the host's code page lacks becomes '?', as the host's own
    // conversions do.
    QByteArray converted = platform::EncodeCodePage(text, platform::kAnsiCodePage, '?').value_or(QByteArray());
    return converted.isNull() ? QByteArray("") : converted;
}

} // namespace dmconn
