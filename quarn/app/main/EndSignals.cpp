#include "EndSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGINT is a terminal's Ctrl+C: the user in the terminal that started the
// program asks it to end, as the session does with SIGTERM.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The socket pair's two ends: the handler writes into the first.
int g_pair[2] = {-1, -1};

void WriteSignal(int)
{
    const int kept = errno;
    const char byte = 1;
    // A full socket already holds a byte that ends the program.
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &byte, 1);
    errno = kept;
}

} // namespace

EndSignals::EndSignals(std::function<void()> onEnd) : m_onEnd(std::move(onEnd))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pair) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::Received);
    struct sigaction action{};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) {
        // A signal ignored at the start stays ignored: nohup's SIGHUP, the
        // SIGINT of a job the shell started in the background.
        struct sigaction inherited{};
        if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
        m_caught.push_back(signal);
    }
}

EndSignals::~EndSignals()
{
    if (!m_notifier)
        return;
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : m_caught)
        ::sigaction(signal, &action, nullptr);
    delete m_notifier;
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void EndSignals::Received()
{
    char bytes[16];
    while (::read(g_pair[1], bytes, sizeof bytes) > 0) {
    }
    if (m_onEnd)
        m_onEnd();
}
