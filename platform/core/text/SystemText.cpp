/*
 * Turns the errno of the calling thread into a text for messages.
 */
#include "text/SystemText.h"

#include <cerrno>
#include <cstring>

QString GetLastErrorText()
{
    // Read first, since the calls below may change errno.
    const int code = errno;
    const QString number = QString::number(static_cast<unsigned long>(static_cast<uint32_t>(code)));
    const char* message = strerrordesc_np(code);
    if (!message)
        return number;
    return number + QStringLiteral(": ") + QString::fromUtf8(message);
}
