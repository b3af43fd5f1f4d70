#pragma once

#include <QString>

// The calling thread's last system error (errno) as "<code>: <message>", the
// message in the system's untranslated English; the code alone ("<code>")
// when the system has no message for it. Always yields a text.
QString GetLastErrorText();

