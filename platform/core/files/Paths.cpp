/*
 * Takes paths apart, joins them and checks single names, working on the text alone and never
 * looking at the disk. The search for the last separator and the join share one separator test.
 * One list of forbidden characters serves both the check of a name and its repair, so that a
 * repaired name passes the check.
 */
#include "files/Paths.h"

#include <QFile>

#include <algorithm>

namespace platform {

bool IsPathSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

qsizetype LastPathSeparator(QStringView path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (IsPathSeparator(path[i]))
            return i;
    }
    return -1;
}

QString PathFileNamePart(QStringView path)
{
    // With no separator the index is -1 and mid(0) takes the whole path; a path that ends in a
    // separator gives an empty name.
    return path.mid(LastPathSeparator(path) + 1).toString();
}

bool HasDriveLetter(QStringView path)
{
    if (path.size() < 2 || path[1] != u':')
        return false;
    const char16_t letter = path[0].unicode();
    return (letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z');
}

QString ToFileSystemPath(const QString& path)
{
    QString converted = path;
    converted.replace(u'\\', u'/');
    return converted;
}

std::optional<QByteArray> FileSystemBytes(const QString& path)
{
    QByteArray encoded = QFile::encodeName(path);
    if (QFile::decodeName(encoded) != path)
        return std::nullopt;
    return encoded;
}

QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    // A root keeps its one separator: "/" and "a" give "/a".
    if (IsPathSeparator(folder.back()))
        return folder + name;
    return folder + u'/' + name;
}

namespace {

bool IsForbiddenInFileName(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\<>:\"|?*").contains(c);
}

} // namespace

bool IsFileNameComponent(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return std::none_of(name.begin(), name.end(), IsForbiddenInFileName);
}

QString SafeFileNameComponent(const QString& text)
{
    if (text.isEmpty() || text == u"." || text == u"..")
        return QStringLiteral("_");
    QString safe = text;
    std::replace_if(safe.begin(), safe.end(), IsForbiddenInFileName, u'_');
    return safe;
}

QString FileNameWithinBytes(const QString& name, qsizetype maxBytes)
{
    QString shortened = name;
    while (!shortened.isEmpty() && QFile::encodeName(shortened).size() > maxBytes) {
        // chop takes one UTF-16 unit, so a character of two units would leave its high half
        // behind, which goes as well: in UTF-8 with maxBytes 3, "a" and a four-byte character come
        // down to "a".
        shortened.chop(1);
        if (!shortened.isEmpty() && shortened.back().isHighSurrogate())
            shortened.chop(1);
    }
    return shortened;
}

} // namespace platform
