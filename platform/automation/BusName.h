#pragma once
// Names on the bus: the bus name of a ProgID, and the fixed object path,
// interface and error names of the automation transport.
#include <QDBusConnection>
#include <QString>

#include <optional>

namespace platform {

inline constexpr char kAutomationPath[] = "/org/quarn/Automation";
inline constexpr char kAutomationInterface[] = "org.quarn.Automation";
inline constexpr char kErrorRetryLater[] = "org.quarn.Automation.Error.RetryLater";
inline constexpr char kErrorRejected[] = "org.quarn.Automation.Error.Rejected";
inline constexpr char kErrorUnknownObject[] = "org.quarn.Automation.Error.UnknownObject";

// The well-known bus name that serves a ProgID: its dot-separated elements
// kept, an element that starts with a digit prefixed by "_"
// ("Domal.Application.1" -> "Domal.Application._1"). Empty when the ProgID
// cannot make a valid bus name (fewer than two elements, an empty element, a
// character other than A-Z, a-z, 0-9, "_" and "-", more than 255 characters).
QString BusNameFromProgId(const QString& progId);

// True when every address of a bus address list uses a local transport
// (unix:); a TCP transport would let other machines reach the objects.
bool IsLocalBusAddress(const QString& addresses);

// The session bus when its address is local; the automation transport never
// uses the system bus. No value when DBUS_SESSION_BUS_ADDRESS names another
// transport or the bus cannot be reached.
std::optional<QDBusConnection> LocalSessionBus();

} // namespace platform
