#include "CInstanceLimit.h"

#include "files/Paths.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CInstanceLimit::CInstanceLimit(const QString& baseName, int32_t slotCount, QString folder)
    : m_folder(std::move(folder))
{
    const QString base = baseName.isEmpty() ? QStringLiteral("Quarn_CInstanceLimit") : baseName;
    for (int32_t slot = 0; slot < slotCount; ++slot)
        m_names.append(base + u'_' + QString::number(slot));
}

CInstanceLimit::~CInstanceLimit()
{
    Release();
}

QString CInstanceLimit::LockPath(int32_t slot) const
{
    // The names keep the Windows name space prefix "Global\", which is no
    // file name here.
    QString name = m_names.value(slot);
    name.replace(u'\\', u'-');
    return platform::JoinPath(m_folder, name + QStringLiteral(".lock"));
}

int32_t CInstanceLimit::Acquire()
{
    Release();
    for (int32_t slot = 0; slot < m_names.size(); ++slot) {
        if (TryLock(slot) == SlotResult::Held) {
            m_takenIndex = slot;
            return 0;
        }
    }
    return 1;
}

void CInstanceLimit::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

CInstanceLimit::SlotResult CInstanceLimit::TryLock(int32_t slot)
{
    if (m_folder.isEmpty())
        return SlotResult::Unusable;
    // Close-on-exec: a program started from here (the catalogue editor) must
    // not keep the slot after this instance ends. No links are followed.
    const int fd = ::open(QFile::encodeName(LockPath(slot)).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return SlotResult::Unusable;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_fd = fd;
        return SlotResult::Held;
    }
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? SlotResult::Taken : SlotResult::Unusable;
}
