#pragma once

#include <QString>

// The calling thread's last system error (errno) as "<code>: <message>", the
// message in the system's untranslated English; the code alone ("<code>")
// when the system has no message for it. Always yields a text.
QString GetLastErrorText();

// The start-up asks this to choose between the data-folder rules of old and
// new Windows versions. The folders here follow only the newer rule, so the
// answer is always true.
bool IsWindows6OrLater();
