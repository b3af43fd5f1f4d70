/*
 * Turns a ProgID into a D-Bus name by checking and joining its elements, and opens the session bus
 * only after its address list has passed the transport check.
 */
#include "BusName.h"

#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

bool IsNameCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'
        || c == u'-';
}

} // namespace

QString BusNameFromProgId(const QString& progId)
{
    const QStringList elements = progId.split(u'.');
    if (elements.size() < 2)
        return {};
    QStringList names;
    for (const QString& element : elements) {
        if (element.isEmpty() || !std::all_of(element.begin(), element.end(), IsNameCharacter))
            return {};
        // D-Bus allows no element of a well-known name to begin with a digit, so "Quill.3D"
        // becomes "Quill._3D".
        names.append(element.front().isDigit() ? u'_' + element : element);
    }
    const QString name = names.join(u'.');
    // Measured after the join because the added underscores count: a ProgID of 255 characters with
    // one digit-led element gives 256 and is refused.
    return name.size() <= 255 ? name : QString();
}

bool IsLocalBusAddress(const QString& addresses)
{
    const QStringList list = addresses.split(u';', Qt::SkipEmptyParts);
    return std::all_of(list.begin(), list.end(),
                       [](const QString& address) { return address.startsWith(QLatin1String("unix:")); });
}

std::optional<QDBusConnection> LocalSessionBus()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!IsLocalBusAddress(address))
        return std::nullopt;
    QDBusConnection connection = QDBusConnection::sessionBus();
    if (!connection.isConnected())
        return std::nullopt;
    return connection;
}

} // namespace platform
