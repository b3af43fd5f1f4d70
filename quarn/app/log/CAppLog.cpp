#include "CAppLog.h"

#include "CQuarnSettings.h"
#include "files/Paths.h"
#include "numbers/NumberText.h"
#include "ui/SystemClock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>


namespace {

// Flags of the log file: create, write, deny none, text, UTF-16.
constexpr uint32_t kLogFlags = CTextFile::modeCreate | CTextFile::modeWrite | CTextFile::shareDenyNone |
                               CTextFile::typeText | CTextFile::modeUnicode;

// Names tried after the first while other instances hold the log.
constexpr int kLastAlternative = 9;

const QString kLineEnd = QStringLiteral("\r\n");

// "%0<width>d": zeros after the sign, so -1 (no calendar time) gives "-1"
// in two places and "-001" in four.
QString ZeroPadded(int value, int width)
{
    const QString digits = platform::FormatInt(value < 0 ? -value : value);
    return value < 0 ? u'-' + digits.rightJustified(width - 1, u'0') : digits.rightJustified(width, u'0');
}

// "%02d:%02d:%02d", each field -1 when the time is not known.
QString FormatTime(const QDateTime& now)
{
    const bool valid = now.isValid();
    const QTime time = now.time();
    return ZeroPadded(valid ? time.hour() : -1, 2) + u':' + ZeroPadded(valid ? time.minute() : -1, 2) + u':' +
           ZeroPadded(valid ? time.second() : -1, 2);
}

// "%02d.%02d.%04d %02d:%02d:%02d"
QString FormatDateAndTime(const QDateTime& now)
{
    const bool valid = now.isValid();
    const QDate date = now.date();
    return ZeroPadded(valid ? date.day() : -1, 2) + u'.' + ZeroPadded(valid ? date.month() : -1, 2) + u'.' +
           ZeroPadded(valid ? date.year() : -1, 4) + u' ' + FormatTime(now);
}

// fileName with "_<number>" before its extension: "QUARN_2.log".
QString AlternativeName(const QString& fileName, int number)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype stem = dot > 0 ? dot : fileName.size();
    return fileName.left(stem) + u'_' + platform::FormatInt(number) + fileName.mid(stem);
}

// Opens path (created when missing, never truncated) and takes its exclusive
// flock without waiting; -1 when the file cannot be opened or another
// instance holds it.
int LockFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(platform::ToFileSystemPath(path));
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

const platform::Clock& SystemClock()
{
    static const platform::SystemClock clock;
    return clock;
}

} // namespace

CAppLog::CAppLog(const platform::Clock& clock) : m_clock(&clock) {}

CAppLog::CAppLog() : CAppLog(SystemClock()) {}

CAppLog::~CAppLog()
{
    StopLogging();
}

bool CAppLog::LockFreeName(const QString& dataFolder, const QString& fileName)
{
    for (int number = 1; number <= kLastAlternative; ++number) {
        const QString name = number == 1 ? fileName : AlternativeName(fileName, number);
        const QString path = platform::JoinPath(dataFolder, name);
        m_lockFd = LockFile(path);
        if (m_lockFd >= 0) {
            m_path = path;
            return true;
        }
    }
    return false;
}

int32_t CAppLog::Open(const QString& dataFolder, const QString& fileName, const QString& headerText)
{
    StopLogging();
    m_nRecords = 0;
    m_path = platform::JoinPath(dataFolder, fileName);
    if (!LockFreeName(dataFolder, fileName) || !CTextFile::Open(m_path, kLogFlags)) {
        StopLogging();
        return -1;
    }
    QString header = QStringLiteral("QUARN ver. " QUARN_VERSION " Log File") + kLineEnd;
    if (!headerText.isEmpty())
        header += headerText + kLineEnd;
    header += kLineEnd + FormatDateAndTime(m_clock->now()) + QStringLiteral(" initialized") + kLineEnd;
    m_bOpen = WriteString(header);
    if (!m_bOpen) {
        StopLogging();
        return -1;
    }
    return 0;
}

int32_t CAppLog::WriteLine(const QString& text)
{
    if (!m_bOpen)
        return -1;
    ++m_nRecords;
    QString record = m_nRecords == 1 ? kLineEnd : QString();
    // "%-5s %02d:%02d:%02d %s": five places are the least, a longer number stays whole
    record += platform::FormatInt(m_nRecords).leftJustified(5, u' ') + u' ' + FormatTime(m_clock->now());
    record += u' ' + text + kLineEnd;
    if (!WriteString(record)) {
        StopLogging();
        return -1;
    }
    return 0;
}

void CAppLog::Log(const CQuarnSettings* settings, const QString& text)
{
    if (settings && settings->general.mbError)
        WriteLine(text);
}

int32_t CAppLog::Close()
{
    if (!m_bOpen)
        return -1;
    QString closing = m_nRecords > 0 ? kLineEnd : QString();
    closing += FormatDateAndTime(m_clock->now()) + QStringLiteral(" finished, total records: ");
    closing += platform::FormatInt(m_nRecords) + kLineEnd;
    WriteString(closing);
    StopLogging();
    return 0;
}

// Closes the file and gives up the lock; nothing more is written.
void CAppLog::StopLogging()
{
    m_bOpen = false;
    CTextFile::Close();
    if (m_lockFd >= 0) {
        ::close(m_lockFd); // releases the flock
        m_lockFd = -1;
    }
}
