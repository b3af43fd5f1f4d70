#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace platform {

// Text set aside while other text is written before it, then read back
// once: kept in an unnamed file of a folder (O_TMPFILE), which the system
// removes with its descriptor, also when the process is killed, so that it
// costs a piece of memory, not its size. Where the folder's file system
// makes no unnamed files, the text is kept in memory.
class SpilledText
{
public:
    explicit SpilledText(const QString& folder);
    ~SpilledText();
    SpilledText(const SpilledText&) = delete;
    SpilledText& operator=(const SpilledText&) = delete;
    SpilledText(SpilledText&& other) noexcept;
    SpilledText& operator=(SpilledText&& other) = delete;

    // Appends the text; false once the file could not take it (error()).
    bool append(QByteArrayView text);
    qsizetype size() const { return m_size; }
    // Hands the text over in pieces of about a megabyte, in order, and
    // forgets it: false when a read failed (error()) or to answered false.
    bool readBack(const std::function<bool(QByteArrayView piece)>& to);
    // The system's error number of a failed write or read; 0 before one.
    int error() const { return m_error; }

private:
    int writeHeld();

    int m_fd = -1;
    QByteArray m_held;              // not yet in the file
    std::vector<QByteArray> m_kept; // the whole text, without a file
    qsizetype m_size = 0;
    int m_error = 0;
};

} // namespace platform
