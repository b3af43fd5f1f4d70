#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <set>

#include <sys/inotify.h>
#include <unistd.h>

// Test support: which names of a folder were opened while the watch ran
// (the kernel's own word, inotify's IN_OPEN), for a test that a reader
// looks at a device before it would open it, as a look cannot act.
namespace quarntest {

class OpenWatch
{
public:
    explicit OpenWatch(const QString& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_watching = m_fd >= 0 && ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN) >= 0;
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool IsWatching() const { return m_watching; }

    // The names opened since the watch began (or since the last call).
    std::set<QByteArray> Opened()
    {
        std::set<QByteArray> names;
        alignas(inotify_event) char buffer[16384];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR);) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    names.insert(QByteArray(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int m_fd;
    bool m_watching = false;
};

} // namespace quarntest
