/*
 * Registers an exit handler that looks through the names of the process's threads every
 * millisecond, until the bus thread is gone or five seconds have passed.
 */
#include "ui/QtBusThreadExit.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// QThread names its system thread after the object; the kernel keeps the
// first 15 characters of "QDBusConnectionManager".
constexpr char kBusThreadName[] = "QDBusConnection";

bool BusThreadRuns()
{
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop, so the wait ends at
    // once.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == kBusThreadName)
            return true;
    }
    return false;
}

void WaitForBusThread()
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (BusThreadRuns() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
}

} // namespace

void JoinQtBusThreadAtExit()
{
    std::atexit(WaitForBusThread);
}

} // namespace platform
