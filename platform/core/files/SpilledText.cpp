/*
 * Collects appended text in m_held and moves it on by pieces, to the file behind m_fd or, when
 * that did not open, to m_kept. Reading back gives the moved pieces first and then the rest still
 * in m_held, which keeps the order. A failed write or read stays in m_error and makes later calls
 * of append and readBack return false at once.
 */
#include "files/SpilledText.h"
#include "files/DiskSteps.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr qsizetype kPiece = qsizetype(1) << 20;

} // namespace

SpilledText::SpilledText(const QString& folder)
    : m_fd(::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600))
{
    m_held.reserve(kPiece);
}

SpilledText::~SpilledText()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The descriptor in other becomes -1, so that its destructor does not close the file now held
// here.
SpilledText::SpilledText(SpilledText&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_held(std::move(other.m_held)), m_kept(std::move(other.m_kept)),
      m_size(std::exchange(other.m_size, 0)), m_error(other.m_error)
{
}

bool SpilledText::append(QByteArrayView text)
{
    if (m_error != 0)
        return false;
    m_held.append(text);
    m_size += text.size();
    if (m_held.size() >= kPiece)
        m_error = writeHeld();
    return m_error == 0;
}

// Into the file, or whole into memory without one.
int SpilledText::writeHeld()
{
    if (m_fd < 0) {
        m_kept.push_back(std::exchange(m_held, QByteArray()));
        m_held.reserve(kPiece);
        return 0;
    }
    const int failure = WriteWhole(m_fd, m_held);
    m_held.resize(0);
    return failure;
}

bool SpilledText::readBack(const std::function<bool(QByteArrayView piece)>& to)
{
    if (m_error != 0)
        return false;
    m_size = 0;
    if (m_fd < 0) {
        for (QByteArray& piece : m_kept) {
            // Taken out of the list first, so that the piece's memory is freed once to returns.
            if (!to(std::exchange(piece, QByteArray())))
                return false;
        }
        m_kept.clear();
        return to(std::exchange(m_held, QByteArray()));
    }
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (off_t at = 0;;) {
        // pread goes by its own offset, so reading starts at 0 though the writes left the file
        // position at the end.
        const ssize_t got = ::pread(m_fd, piece.data(), size_t(piece.size()), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = errno;
            return false;
        }
        if (got == 0)
            break;
        if (!to(QByteArrayView(piece.constData(), got)))
            return false;
        at += got;
    }
    ::close(std::exchange(m_fd, -1));
    return to(std::exchange(m_held, QByteArray()));
}

} // namespace platform
