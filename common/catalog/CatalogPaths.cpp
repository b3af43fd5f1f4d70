/*
 * Takes picture paths and tile names apart as plain text, without looking at the disk. The path
 * functions rest on LastSeparator, which accepts both kinds of slash, and RelativeTextureFolder
 * falls back on LastThreeFolders for pictures outside the texture root. ParseSizePrefix reads its
 * two numbers with LeadingInteger.
 */
#include "CatalogPaths.h"

#include "files/FolderHandle.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace {

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// Searches backwards from `from`, or from the end when it is negative; -1 when there is no
// separator.
qsizetype LastSeparator(const QString& path, qsizetype from = -1)
{
    for (qsizetype i = from < 0 ? path.size() - 1 : from; i >= 0; --i)
        if (IsSeparator(path[i]))
            return i;
    return -1;
}

// A decimal integer as the C library reads one: leading blanks, a sign,
// digits up to the first other character; no digits give 0. Saturates.
int32_t LeadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    // Capping at 2^32 in each step keeps the multiplication within 64 bits however many digits
    // follow, and is still large enough for the clamp below to give the int32_t limit.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min<qint64>(value * 10 + (text[i].unicode() - '0'), qint64(1) << 32);
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<qint64>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

} // namespace

QString MakeJpgName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? QString() : name.left(dot)) + QStringLiteral(".jpg");
}

// "C:\a\b.jpg" gives "b". A dot inside a folder name lies before start and does not count, so a
// file name without a dot gives an empty title.
QString FileTitleOfPath(const QString& path)
{
    const qsizetype start = LastSeparator(path) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < start ? QString() : path.mid(start, dot - start);
}

QString FolderOfPath(const QString& path)
{
    const qsizetype separator = LastSeparator(path);
    return separator < 0 ? QString() : path.left(separator);
}

QString LastThreeFolders(const QString& path)
{
    const qsizetype last = LastSeparator(path);
    if (last <= 0)
        return QString();
    qsizetype found = last;
    // Steps back over three more separators: "C:\T\Brand\Fam\Ser\x.jpg" goes from 18 to 14, 10 and
    // 4, and the result is "Brand\Fam\Ser\" with its closing separator.
    for (int counted = 1; counted < 4; ++counted) {
        found = found > 1 ? LastSeparator(path, found - 1) : -1;
        if (found <= 0) // position 0 is not examined
            return QString();
    }
    return path.mid(found + 1, last - found);
}

QString SafePathComponent(const QString& name)
{
    static const QString reserved = QStringLiteral(":*?\"<>|");
    QString safe = name;
    for (QChar& c : safe)
        if (reserved.contains(c))
            c = QLatin1Char('_');
    // True for names made of dots alone, which would mean a folder such as "..", and for an empty
    // name: ".." becomes "__" and an empty name "_".
    if (safe.count(QLatin1Char('.')) == safe.size())
        safe.fill(QLatin1Char('_'), std::max<qsizetype>(safe.size(), 1));
    // Separators, control and invisible letters go as the one gate of names
    // from data takes them. A name longer than a file name can be stays as it
    // is: the file system refuses it.
    const QString plain = platform::PlainNameFrom(safe);
    return plain.isEmpty() ? safe : plain;
}

QString RelativeTextureFolder(const QString& picturePath, const QString& textureRoot)
{
    const qsizetype rootLength = textureRoot.size();
    const bool rootEndsWithSeparator = rootLength > 0 && IsSeparator(textureRoot.back());
    // The root must end at a separator: with root "C:\Tiles", a picture in "C:\Tiles2" is not
    // under it. The comparison is case-sensitive.
    const bool underRoot = rootLength > 0 && picturePath.startsWith(textureRoot)
                           && (rootEndsWithSeparator
                               || (picturePath.size() > rootLength && IsSeparator(picturePath[rootLength])));
    if (!underRoot)
        return LastThreeFolders(picturePath);
    const qsizetype start = rootEndsWithSeparator ? rootLength : rootLength + 1;
    const qsizetype last = LastSeparator(picturePath);
    // Root "C:\T" and picture "C:\T\A\x.jpg" give "A\"; a picture directly in the root gives an
    // empty string.
    return last < start ? QString() : picturePath.mid(start, last - start + 1);
}

// "20x30 Oak" with separators "x" and " " gives width 20, height 30 and rest "Oak". A missing
// separator leaves the outputs untouched.
int32_t ParseSizePrefix(const QString& name, const QString& separator1, const QString& separator2,
                        int32_t& width, int32_t& height, QString& rest)
{
    const qsizetype p1 = name.indexOf(separator1);
    if (p1 < 0)
        return -1;
    const qsizetype p2 = name.indexOf(separator2, p1);
    if (p2 < 0)
        return -1;
    width = LeadingInteger(QStringView(name).left(p1));
    height = LeadingInteger(QStringView(name).mid(p1 + 1, std::max<qsizetype>(p2 - p1 - 1, 0)));
    rest = name.mid(p2 + separator2.size());
    // A zero size is refused, which includes text without digits, but the outputs have been
    // written by then.
    return width != 0 && height != 0 ? 0 : -1;
}
