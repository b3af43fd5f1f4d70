#include "HostTextCodec.h"

#include "files/CodePageText.h"

namespace domalsim {

QString DecodeHostText(const char* text)
{
    if (!text)
        return QString();
    return platform::DecodeCodePage(QByteArray(text), platform::kAnsiCodePage).value_or(QString());
}

QJsonValue HostTextJson(const char* text) { return text ? QJsonValue(DecodeHostText(text)) : QJsonValue(); }

QByteArray EncodeHostText(const QString& text)
{
    return platform::EncodeCodePage(text, platform::kAnsiCodePage, '?').value_or(QByteArray());
}

} // namespace domalsim
