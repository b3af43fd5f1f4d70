#include "ini/ProfileFile.h"

#include "files/AtomicWrite.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringList>

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {

// The file as lines without their line ends, and the line end to write.
struct ProfileText {
    QStringList lines;
    QString lineEnd = QStringLiteral("\n");
};

namespace {

QString DecodeProfile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringConverter::Utf16LE);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3)
                                                                 : QByteArrayView(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    return cp1250.decode(body);
}

ProfileText ParseProfile(const QByteArray& bytes)
{
    ProfileText profile;
    const QString text = DecodeProfile(bytes);
    const qsizetype firstBreak = text.indexOf(u'\n');
    if (firstBreak > 0 && text[firstBreak - 1] == u'\r')
        profile.lineEnd = QStringLiteral("\r\n");
    profile.lines = text.split(u'\n');
    if (profile.lines.last().isEmpty())
        profile.lines.removeLast(); // the text ended with a line break
    for (QString& line : profile.lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return profile;
}

// What tells one version of a file from the next: every writer of the
// settings replaces the file under a new inode, and a hand edit in place
// moves its time of change or its size.
struct FileStamp {
    dev_t device = 0;
    ino_t node = 0;
    off_t size = 0;
    timespec changed = {};

    bool operator==(const FileStamp& other) const
    {
        return device == other.device && node == other.node && size == other.size
               && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileStamp StampOf(const struct stat& status)
{
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

std::optional<FileStamp> StampOfPath(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return StampOf(status);
}

// The files this process has read or written, as it last saw them: a read of
// an unchanged file takes the parsed text from here instead of opening the
// file again (the settings are read by many objects, each with a
// ProfileFile of its own). Every write still goes to the disk.
class ProfileCache {
public:
    static ProfileCache& Instance()
    {
        static ProfileCache cache;
        return cache;
    }

    ProfileText Load(const QString& path)
    {
        const std::optional<FileStamp> stamp = StampOfPath(path);
        if (!stamp) {
            Forget(path);
            return {};
        }
        {
            const std::lock_guard lock(mutex_);
            const auto known = files_.find(path);
            if (known != files_.end() && known->second.stamp == *stamp)
                return known->second.text;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The stamp of the version read, which may be newer than the one seen above.
        struct stat status {};
        const bool stamped = ::fstat(file.handle(), &status) == 0;
        ProfileText profile = ParseProfile(file.readAll());
        if (stamped)
            Remember(path, StampOf(status), profile);
        return profile;
    }

    // The text just written as the file's content; forgotten when the file
    // on the disk is not the size written (another writer came between).
    void Written(const QString& path, const ProfileText& profile, qsizetype bytes)
    {
        const std::optional<FileStamp> stamp = StampOfPath(path);
        if (stamp && stamp->size == bytes)
            Remember(path, *stamp, profile);
        else
            Forget(path);
    }

private:
    struct Known {
        FileStamp stamp;
        ProfileText text;
    };

    void Remember(const QString& path, const FileStamp& stamp, const ProfileText& profile)
    {
        const std::lock_guard lock(mutex_);
        files_.insert_or_assign(path, Known{stamp, profile});
    }

    void Forget(const QString& path)
    {
        const std::lock_guard lock(mutex_);
        files_.erase(path);
    }

    std::mutex mutex_;
    std::map<QString, Known> files_;
};

ProfileText LoadProfile(const QString& path)
{
    return ProfileCache::Instance().Load(path);
}

bool SaveProfile(const QString& path, const ProfileText& profile)
{
    QString text;
    for (const QString& line : profile.lines)
        text += line + profile.lineEnd;
    const QByteArray bytes = text.toUtf8();
    if (!WriteFileAtomically(path, bytes))
        return false;
    ProfileCache::Instance().Written(path, profile, bytes.size());
    return true;
}

// The name of the section that a "[name]" line opens.
std::optional<QString> SectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.lastIndexOf(u']');
    const qsizetype end = close > 0 ? close : trimmed.size();
    return trimmed.mid(1, end - 1).trimmed();
}

struct KeyLine {
    QString name;
    QString value;
};

// A "name=value" line; comments (";") and other lines are not keys.
std::optional<KeyLine> ParseKeyLine(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || line.trimmed().startsWith(u';'))
        return std::nullopt;
    return KeyLine{line.left(equals).trimmed(), line.mid(equals + 1).trimmed()};
}

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line range of a section: its header line and the first line after it.
struct SectionRange {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionRange FindSection(const QStringList& lines, QStringView section)
{
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = SectionName(lines[i]);
        if (!name)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameName(*name, section))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = lines.size();
    return range;
}

qsizetype FindKey(const QStringList& lines, const SectionRange& range, QStringView key)
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const std::optional<KeyLine> line = ParseKeyLine(lines[i]);
        if (line && SameName(line->name, key))
            return i;
    }
    return -1;
}

QString Unquote(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool HasLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool IsWritable(QStringView section, QStringView key, QStringView value)
{
    return !section.trimmed().isEmpty() && !key.trimmed().isEmpty() && !HasLineBreak(section) &&
           !HasLineBreak(key) && !HasLineBreak(value) && !section.contains(u']') && !key.contains(u'=');
}

// Where a new key of the section goes: after its last line that is not blank,
// so that a blank line before the next section stays before it.
qsizetype InsertionPoint(const QStringList& lines, const SectionRange& range)
{
    qsizetype at = range.end;
    while (at - 1 > range.header && lines[at - 1].trimmed().isEmpty())
        --at;
    return at;
}

QString KeyText(QStringView key, QStringView value)
{
    return key.trimmed().toString() + u'=' + value.toString();
}

// Sets the key; false when it holds the value already (blanks around it
// aside, as a reader sees it), so that nothing is to be written.
bool SetKey(ProfileText& profile, QStringView section, QStringView key, QStringView value)
{
    const SectionRange range = FindSection(profile.lines, section.trimmed());
    if (range.header < 0) {
        profile.lines << u'[' + section.trimmed().toString() + u']' << KeyText(key, value);
        return true;
    }
    const qsizetype at = FindKey(profile.lines, range, key.trimmed());
    if (at < 0) {
        profile.lines.insert(InsertionPoint(profile.lines, range), KeyText(key, value));
        return true;
    }
    const KeyLine line = *ParseKeyLine(profile.lines[at]);
    if (line.value == value.trimmed())
        return false;
    // The key keeps the spelling that the file gives it.
    profile.lines[at] = KeyText(line.name, value);
    return true;
}

// Removes the key; false when there was none.
bool DropKey(ProfileText& profile, QStringView section, QStringView key)
{
    const SectionRange range = FindSection(profile.lines, section.trimmed());
    if (range.header < 0)
        return false;
    const qsizetype at = FindKey(profile.lines, range, key.trimmed());
    if (at < 0)
        return false;
    profile.lines.removeAt(at);
    return true;
}

// Removes the section with its lines; false when there was none.
bool DropSection(ProfileText& profile, QStringView section)
{
    const SectionRange range = FindSection(profile.lines, section.trimmed());
    if (range.header < 0)
        return false;
    profile.lines.remove(range.header, range.end - range.header);
    return true;
}

} // namespace

ProfileFile::ProfileFile(QString path, Mode mode, QString startFrom)
    : path_(std::move(path)), mode_(mode), startFrom_(std::move(startFrom))
{
}

ProfileFile::~ProfileFile()
{
    Flush();
}

ProfileText& ProfileFile::Snapshot() const
{
    if (snapshot_)
        return *snapshot_;
    if (!startFrom_.isEmpty() && !QFileInfo::exists(path_)) {
        snapshot_ = std::make_unique<ProfileText>(LoadProfile(startFrom_));
        fromStart_ = true;
    } else {
        snapshot_ = std::make_unique<ProfileText>(LoadProfile(path_));
    }
    return *snapshot_;
}

ProfileText ProfileFile::Load() const
{
    return mode_ == Mode::Snapshot ? Snapshot() : LoadProfile(path_);
}

template <typename Edit>
bool ProfileFile::Change(Edit&& edit)
{
    if (mode_ == Mode::Snapshot) {
        if (edit(Snapshot()) || fromStart_)
            unwritten_ = true;
        return true;
    }
    ProfileText profile = LoadProfile(path_);
    return !edit(profile) || SaveProfile(path_, profile);
}

QString ProfileFile::ReadString(QStringView section, QStringView key, const QString& defaultValue) const
{
    const ProfileText profile = Load();
    const SectionRange range = FindSection(profile.lines, section.trimmed());
    if (range.header < 0)
        return defaultValue;
    const qsizetype at = FindKey(profile.lines, range, key.trimmed());
    if (at < 0)
        return defaultValue;
    const QString value = Unquote(ParseKeyLine(profile.lines[at])->value);
    return value.isEmpty() ? defaultValue : value;
}

std::optional<QStringList> ProfileFile::ReadSection(QStringView section) const
{
    const ProfileText profile = Load();
    const SectionRange range = FindSection(profile.lines, section.trimmed());
    if (range.header < 0)
        return std::nullopt;
    QStringList lines;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const QString line = profile.lines[i].trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

bool ProfileFile::WriteString(QStringView section, QStringView key, QStringView value)
{
    if (!IsWritable(section, key, value))
        return false;
    return Change([&](ProfileText& profile) { return SetKey(profile, section, key, value); });
}

bool ProfileFile::RemoveKey(QStringView section, QStringView key)
{
    return Change([&](ProfileText& profile) { return DropKey(profile, section, key); });
}

bool ProfileFile::RemoveSection(QStringView section)
{
    return Change([&](ProfileText& profile) { return DropSection(profile, section); });
}

bool ProfileFile::Flush()
{
    if (!unwritten_)
        return true;
    if (!SaveProfile(path_, *snapshot_))
        return false;
    unwritten_ = false;
    fromStart_ = false;
    return true;
}

} // namespace platform
