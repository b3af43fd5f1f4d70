#pragma once

#include "ChildProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QString>

#include <cerrno>
#include <cstring>

#include <functional>
#include <optional>
#include <string>

#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Test support: what a folder received from someone else may hold in a file's place, and
// a watchdog for the readers that meet it: a reader that blocks on a named
// pipe or reads /dev/zero for ever fails its test instead of hanging it.
namespace quarntest {

enum class NonRegularFile {
    Pipe,          // a named pipe nobody writes into
    LinkToDevZero, // a symbolic link to a character device of /dev/zero's kind (see DeviceForLinks)
    Socket,        // a listening Unix socket
    Folder,
};

namespace detail {

inline bool MakeSocket(const QByteArray& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Left open: the socket is the test process's until it ends.
    return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
           && ::listen(fd, 1) == 0;
}

inline std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, size_t(got));
    }
    return text;
}

} // namespace detail

// The device a test's link leads to. Where the test may make device nodes
// (as root, as in CI), it is a node of its own with /dev/zero's numbers in a
// folder of its own: a writer that wrongly replaces or moves what a link
// leads to then spoils that node, never the machine's /dev/zero. Without
// that right the writer could not touch /dev/zero either.
inline QString DeviceForLinks()
{
    static QTemporaryDir folder;
    static const QString device = [] {
        const QString node = folder.filePath(QStringLiteral("zero"));
        const bool made = folder.isValid()
                          && ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
        return made ? node : QStringLiteral("/dev/zero");
    }();
    return device;
}

// Makes the kind at path (which must not exist); false when it could not.
// A socket lives as long as the process that made it: here, the test's.
inline bool MakeNonRegularFile(NonRegularFile kind, const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    switch (kind) {
    case NonRegularFile::Pipe: return ::mkfifo(encoded.constData(), 0644) == 0;
    case NonRegularFile::LinkToDevZero:
        return ::symlink(QFile::encodeName(DeviceForLinks()).constData(), encoded.constData()) == 0;
    case NonRegularFile::Socket: return detail::MakeSocket(encoded);
    case NonRegularFile::Folder: return ::mkdir(encoded.constData(), 0755) == 0;
    }
    return false;
}

// Runs read in a child process and gives what it returned, or none when the
// child did not end within the deadline (it is killed then) or ended
// without an answer (a crash).
inline std::optional<std::string> RunWithWatchdog(const std::function<std::string()>& read)
{
    // A file rather than a pipe: the child never waits for the parent to read.
    const int answer = ::memfd_create("answer", MFD_CLOEXEC);
    if (answer < 0)
        return std::nullopt;
    const ChildEnd end = RunInChild([&read, answer] {
        const std::string text = read();
        return ::write(answer, text.data(), text.size()) == ssize_t(text.size()) ? 0 : 1;
    });
    std::optional<std::string> text;
    if (end.ExitedWith(0) && ::lseek(answer, 0, SEEK_SET) == 0)
        text = detail::ReadAll(answer);
    ::close(answer);
    return text;
}

} // namespace quarntest
