/*
 * Reads toolbars, menus and button pictures from a resource bundle, where text files and SVG
 * pictures are named by number. The ids of a toolbar can be passed on to LoadButtonIcons to get
 * their pictures. A menu comes back as a flat list in file order, with the nesting held only in
 * each entry's depth.
 */
#include "BarResources.h"

#include "strings/ResourceBundle.h"
#include "ui/ThemedIcon.h"

#include <QFileInfo>

namespace {

// "icons/theme-names.txt": a line "<command id> <icon name>" for each
// standard command whose picture the desktop's icon theme has.
QHash<int, QString> ReadThemeIconNames(const platform::ResourceBundle& bundle)
{
    QHash<int, QString> names;
    for (const QByteArray& line : bundle.readFile(QStringLiteral("icons/theme-names.txt")).split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        bool isNumber = false;
        const int id = words.value(0).toInt(&isNumber);
        // A line that is not exactly a number and one word is skipped, blank lines included.
        if (isNumber && words.size() == 2)
            names.insert(id, QString::fromLatin1(words[1]));
    }
    return names;
}

// A line of one tab and "101 Open\tCtrl+O" gives depth 1, command 101 and the text "Open", a real
// tab, "Ctrl+O". A line whose first word is not a positive number is a popup, with the whole line
// as its title.
MenuEntry ParseMenuLine(const QString& line)
{
    MenuEntry entry;
    while (entry.depth < line.size() && line.at(entry.depth) == u'\t')
        ++entry.depth;
    const QString content = line.mid(entry.depth);
    if (content == QStringLiteral("-")) {
        entry.kind = MenuEntry::Kind::Separator;
        return entry;
    }
    bool isNumber = false;
    const int id = content.section(u' ', 0, 0).toInt(&isNumber);
    if (isNumber && id > 0) {
        entry.commandId = id;
        entry.text = content.section(u' ', 1);
    } else {
        entry.kind = MenuEntry::Kind::Popup;
        entry.text = content;
    }
    // The file spells this tab as a backslash and a t.
    entry.text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return entry;
}

} // namespace

// A missing or empty file gives nothing, and so does a single word that is not a number: a toolbar
// is loaded whole or not at all.
std::optional<QList<int>> LoadButtonIds(const platform::ResourceBundle& bundle, int resourceId)
{
    const QByteArray text = bundle.readFile(QStringLiteral("toolbars/%1.txt").arg(resourceId));
    if (text.isEmpty())
        return std::nullopt;
    QList<int> ids;
    for (const QByteArray& word : text.simplified().split(' ')) {
        bool isNumber = false;
        const int id = word.toInt(&isNumber);
        if (!isNumber)
            return std::nullopt;
        ids.append(id);
    }
    return ids;
}

QHash<int, QIcon> LoadButtonIcons(const platform::ResourceBundle& bundle, const QList<int>& commandIds)
{
    const QHash<int, QString> themeNames = ReadThemeIconNames(bundle);
    QHash<int, QIcon> icons;
    for (const int id : commandIds) {
        const QString picture = bundle.resourcePath(QStringLiteral("icons/%1.svg").arg(id));
        // An id without an SVG gets no entry, even when the theme list names an icon for it, so
        // callers must expect missing ids.
        if (id == 0 || !QFileInfo::exists(picture))
            continue;
        // The SVG icon engine renders the picture at every size the bars and
        // the screen's scale ask for.
        const QIcon drawn(picture);
        const QString themeName = themeNames.value(id);
        icons.insert(id, platform::ThemedIcon(themeName, drawn));
    }
    return icons;
}

QList<MenuEntry> LoadMenu(const platform::ResourceBundle& bundle, int resourceId)
{
    const QString text = QString::fromUtf8(bundle.readFile(QStringLiteral("menus/%1.menu").arg(resourceId)));
    QList<MenuEntry> entries;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            entries.append(ParseMenuLine(line));
    }
    return entries;
}
