// The second process of the bus tests.
//   automation_test_peer serve       serves Quarn.TestHost.1 until it is killed
//   automation_test_peer leak COUNT  takes COUNT new objects of the test host
//                                    and ends without releasing them
#include "AutomationTestHost.h"
#include "BusEndpoint.h"
#include "BusName.h"
#include "DispatchDriver.h"
#include "ui/QtBusThreadExit.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

int Serve(BusEndpoint& endpoint)
{
    if (Failed(endpoint.RegisterClassObject(QString::fromLatin1(testing::kTestHostProgId), testing::NewTestHost)))
        return 2;
    return QCoreApplication::exec();
}

// Ends at once, as a crashed client would: no release reaches the server.
[[noreturn]] void Leak(BusEndpoint& endpoint, int count)
{
    DispatchDriver host;
    if (Failed(host.CreateDispatch(endpoint, QString::fromLatin1(testing::kTestHostProgId))))
        _exit(2);
    std::vector<DispatchResult> kept;
    for (int i = 0; i < count; ++i)
        kept.push_back(host.InvokeHelper(testing::kNewChild, DISPATCH_METHOD));
    std::fflush(nullptr);
    _exit(kept.back().Succeeded() ? 0 : 3);
}

} // namespace

int main(int argc, char** argv)
{
    JoinQtBusThreadAtExit();
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const std::optional<QDBusConnection> bus = LocalSessionBus();
    if (!bus || arguments.size() < 2)
        return 1;
    BusEndpoint endpoint(*bus);
    if (!endpoint.IsOpen())
        return 1;
    if (arguments.at(1) == QLatin1String("serve"))
        return Serve(endpoint);
    if (arguments.at(1) == QLatin1String("leak") && arguments.size() == 3)
        Leak(endpoint, arguments.at(2).toInt());
    return 1;
}
