#include "HostTextCodec.h"

#include "HostText.h"

namespace domalsim {

// The stand-in converts as the library does, so both sides agree on every byte.
QString DecodeHostText(const char* text) { return dmconn::FromHostText(text); }

QJsonValue HostTextJson(const char* text) { return text ? QJsonValue(DecodeHostText(text)) : QJsonValue(); }

QByteArray EncodeHostText(const QString& text) { return dmconn::ToHostText(text); }

} // namespace domalsim
