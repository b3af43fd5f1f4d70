#include "ini/ProfileFile.h"

#include "files/AtomicWrite.h"

#include <QByteArray>
#include <QFile>
#include <QStringConverter>
#include <QStringList>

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

ProfileText LoadProfile(const QString& path)
{
    ProfileText profile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return profile;
    const QString text = DecodeProfile(file.readAll());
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

bool SaveProfile(const QString& path, const ProfileText& profile)
{
    QString text;
    for (const QString& line : profile.lines)
        text += line + profile.lineEnd;
    return WriteFileAtomically(path, text.toUtf8());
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

ProfileFile::ProfileFile(QString path, Mode mode) : path_(std::move(path)), mode_(mode) {}

ProfileFile::~ProfileFile()
{
    Flush();
}

ProfileText& ProfileFile::Snapshot() const
{
    if (!snapshot_)
        snapshot_ = std::make_unique<ProfileText>(LoadProfile(path_));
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
        if (edit(Snapshot()))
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
    return true;
}

} // namespace platform
