/*
 * Reads tool bars and menus from text and picture files in a resource bundle, found by resource
 * number. A tool bar takes two steps: its command ids come first, and their order then tells which
 * square of the picture strip belongs to which command. A menu comes back as a flat list in file
 * order, where each entry's depth gives its place in the tree.
 */
#include "BarResources.h"

#include "strings/ResourceBundle.h"

#include <QImage>
#include <QPixmap>

namespace {

constexpr int kButtonSize = 16;
const QRgb kMaskColour = qRgb(192, 192, 192);

// Converts to ARGB32 so that each pixel has an alpha value to clear.
QPixmap MaskedButton(const QImage& strip, int index)
{
    QImage image = strip.copy(index * kButtonSize, 0, kButtonSize, kButtonSize)
                       .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Compares the colour without its alpha; 0 makes the pixel fully transparent.
            if ((line[x] & 0xFFFFFF) == (kMaskColour & 0xFFFFFF))
                line[x] = 0;
        }
    }
    return QPixmap::fromImage(image);
}

// One tab, then "120 Tisk\tCtrl+P" with the \t written as two characters, gives depth 1, command
// 120 and the text "Tisk", a real tab, "Ctrl+P". A line without a leading positive number becomes
// a popup with its whole content as text.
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
    entry.text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return entry;
}

} // namespace

// One word that isn't a number rejects the whole list, as does a missing or blank text.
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

QHash<int, QIcon> LoadButtonIcons(const platform::ResourceBundle& bundle, int resourceId,
                                  const QList<int>& commandIds)
{
    QImage strip;
    strip.loadFromData(bundle.readFile(QStringLiteral("toolbars/%1.png").arg(resourceId)), "PNG");
    QHash<int, QIcon> icons;
    int index = 0;
    for (const int id : commandIds) {
        // Id 0 has no picture in the strip, so it must not advance index.
        if (id == 0)
            continue;
        // A strip 40 pixels wide holds two whole buttons; a third would need 48 and gets no icon.
        // A strip that failed to load has width 0 and gives none.
        if ((index + 1) * kButtonSize <= strip.width())
            icons.insert(id, QIcon(MaskedButton(strip, index)));
        ++index;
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
