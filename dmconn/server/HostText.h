#pragma once
// Text across the host boundary: the host's NUL-terminated strings are in
// the host's code page (CP1250); a client's text goes to the host as a temporary
// copy that lives until the host call returns.
#include <QByteArray>
#include <QString>

namespace dmconn {

// A null pointer gives a null text.
QString FromHostText(const char* text);
// A null text gives "".
QByteArray ToHostText(const QString& text);

} // namespace dmconn
