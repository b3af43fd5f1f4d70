#pragma once
// The stand-in hands texts to the library, and reads the library's, as CP1250
// bytes: the code page the host's plug-ins are written against.
#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace domalsim {

// A null pointer gives a null text.
QString DecodeHostText(const char* text);
// As a journal value: a null pointer is JSON null.
QJsonValue HostTextJson(const char* text);
// A character CP1250 lacks becomes '?'; a null text gives "".
QByteArray EncodeHostText(const QString& text);

} // namespace domalsim
