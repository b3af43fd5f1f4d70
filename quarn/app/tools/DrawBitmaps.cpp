// Draws a program's pictures into its resource folder: splash bitmaps
// (591 x 145, 24 bits), the "no picture" sign and, for every button resource
// "toolbars/<id>.txt", the strip of its 16 x 16 button images
// "toolbars/<id>.png" on the light grey that the frame makes transparent.
//   quarn_draw_bitmaps quarn/res
//       the main program's splash bitmaps 288 and 289
//   quarn_draw_bitmaps quarnedit/res 166=QUARNedit|<subtitle> --no-picture=157
//       the splash bitmaps named, and the sign under its id
#include <QDir>
#include <QFile>
#include <QHash>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor kMask(192, 192, 192);
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 180);
const QColor kTile(200, 120, 60);

void Tiles(QPainter& p, QRect r, const QColor& colour)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    const int w = r.width() / 2;
    const int h = r.height() / 2;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            p.drawRect(r.left() + x * w, r.top() + y * h, w - 1, h - 1);
}

void Page(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 10, 13);
}

void Letters(QPainter& p, const QString& text, const QColor& colour)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(text.size() > 1 ? 8 : 11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
}

void Arrow(QPainter& p, QPoint from, QPoint to)
{
    p.setPen(QPen(kBlue, 2));
    p.drawLine(from, to);
    p.drawEllipse(to, 1, 1);
}

// The initials of a command's tooltip ("Uložit poznámku" gives "UP").
QString Initials(const QString& prompt)
{
    const QString tip = prompt.section(QStringLiteral("\\n"), -1);
    QString initials;
    for (const QString& word : tip.split(u' ', Qt::SkipEmptyParts)) {
        if (word.at(0).isLetterOrNumber())
            initials += word.at(0).toUpper();
        if (initials.size() == 2)
            break;
    }
    return initials;
}

// The prompts of the string tables by id, as the files hold them.
QHash<int, QString> ReadPrompts(const QString& folder)
{
    QHash<int, QString> prompts;
    const QDir strings(folder + QStringLiteral("/strings"));
    for (const QString& name : strings.entryList({QStringLiteral("*.tsv")})) {
        QFile file(strings.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            bool isNumber = false;
            const int id = line.section(u'\t', 0, 0).toInt(&isNumber);
            if (isNumber)
                prompts.insert(id, line.section(u'\t', 1));
        }
    }
    return prompts;
}

void Badge(QPainter& p, int id, const QString& letters)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromHsv((id * 47) % 360, 160, 120), 1));
    p.setBrush(QColor::fromHsv((id * 47) % 360, 60, 250));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(letters.size() > 1 ? 8 : 10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor::fromHsv((id * 47) % 360, 200, 80));
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letters);
}

// One button; commands without a picture of their own get a badge with the
// initials of their tooltip.
void DrawButton(QPainter& p, int id, const QString& prompt)
{
    switch (id) {
    case 57600: Page(p); break;
    case 57601: p.setPen(kInk); p.setBrush(QColor(230, 190, 80)); p.drawRect(1, 4, 13, 9); break;
    case 32919: p.setPen(kInk); p.setBrush(kBlue); p.drawRect(2, 2, 11, 11); p.setBrush(Qt::white); p.drawRect(4, 2, 7, 4); break;
    case 57607: p.setPen(kInk); p.setBrush(Qt::white); p.drawRect(4, 1, 7, 5); p.setBrush(Qt::gray); p.drawRect(1, 6, 13, 6); break;
    case 57609: Page(p); p.setBrush(Qt::NoBrush); p.setPen(QPen(kBlue, 2)); p.drawEllipse(5, 5, 6, 6); break;
    case 32804: p.setPen(QPen(kInk, 2)); p.setBrush(Qt::NoBrush); p.drawEllipse(4, 4, 8, 8); p.drawPoint(8, 8); break;
    case 57664: Letters(p, QStringLiteral("?"), kBlue); break;
    case 32797: case 32798: p.setPen(QPen(kInk, 2)); p.drawEllipse(2, 2, 8, 8); p.drawLine(10, 10, 14, 14); break;
    case 32790: p.setPen(QPen(kBlue, 1)); p.setBrush(QColor(180, 200, 240)); p.drawRect(2, 4, 11, 8); break;
    case 32791: {
        QPainterPath path;
        path.moveTo(2, 13); path.lineTo(4, 3); path.lineTo(13, 5); path.lineTo(11, 13); path.closeSubpath();
        p.setPen(kBlue); p.setBrush(QColor(180, 200, 240)); p.drawPath(path);
        break;
    }
    case 32794: Tiles(p, QRect(4, 4, 11, 11), Qt::gray); Tiles(p, QRect(1, 1, 11, 11), kTile); break;
    case 32795: Tiles(p, QRect(1, 1, 11, 11), Qt::gray); Tiles(p, QRect(4, 4, 11, 11), kTile); break;
    case 32862: Arrow(p, QPoint(3, 8), QPoint(13, 8)); Arrow(p, QPoint(8, 3), QPoint(8, 13)); break;
    case 32914: case 32780: p.setPen(kInk); p.setBrush(QColor(230, 190, 80)); p.drawEllipse(3, 1, 10, 4); p.drawRect(3, 3, 10, 10); break;
    default: Badge(p, id, Initials(prompt)); break;
    }
}

bool DrawStrip(const QString& folder, const QString& list, const QHash<int, QString>& prompts)
{
    QFile file(QDir(folder).filePath(QStringLiteral("toolbars/") + list));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QList<int> ids;
    for (const QByteArray& word : file.readAll().simplified().split(' '))
        if (const int id = word.toInt(); id != 0)
            ids.append(id);
    QImage strip(16 * int(ids.size()), 16, QImage::Format_RGB888);
    strip.fill(kMask);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < ids.size(); ++i) {
        p.save();
        p.translate(16 * i, 0);
        p.setClipRect(0, 0, 16, 16);
        DrawButton(p, ids[i], prompts.value(ids[i]));
        p.restore();
    }
    p.end();
    QString png = list;
    png.replace(QStringLiteral(".txt"), QStringLiteral(".png"));
    return strip.save(QDir(folder).filePath(QStringLiteral("toolbars/") + png), "PNG");
}

bool DrawSplash(const QString& folder, int id, const QString& title, const QString& subtitle)
{
    QImage image(591, 145, QImage::Format_RGB888);
    image.fill(QColor(245, 242, 235));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            const QColor colour = (x + y) % 2 ? QColor(205, 120, 70) : QColor(230, 215, 190);
            p.fillRect(12 + x * 22, 14 + y * 24, 20, 22, colour);
        }
    QFont big(QStringLiteral("Liberation Sans"));
    big.setPixelSize(64);
    big.setBold(true);
    p.setFont(big);
    p.setPen(QColor(30, 60, 120));
    p.drawText(QRect(200, 10, 380, 80), Qt::AlignLeft | Qt::AlignVCenter, title);
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(18);
    p.setFont(small);
    p.setPen(kInk);
    p.drawText(QRect(200, 90, 380, 40), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    p.end();
    return image.save(QDir(folder).filePath(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
}

// A grey frame with a cross: shown where a texture picture cannot be loaded.
bool DrawNoPicture(const QString& folder, int id)
{
    QImage image(64, 64, QImage::Format_RGB888);
    image.fill(QColor(235, 235, 235));
    QPainter p(&image);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    p.drawRect(1, 1, 62, 62);
    p.drawLine(8, 8, 56, 56);
    p.drawLine(56, 8, 8, 56);
    p.end();
    return image.save(QDir(folder).filePath(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarn_draw_bitmaps <resource folder> [<id>=<title>|<subtitle>...] "
                             "[--no-picture=<id>]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    if (argc == 2) {
        ok = DrawSplash(folder, 288, QStringLiteral("QUARN"), QStringLiteral("Návrh obkladů a dlažeb · ver. 3.1"))
             && DrawSplash(folder, 289, QStringLiteral("QUARN"), QStringLiteral("pro Domal · ver. 3.1"));
    }
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QStringLiteral("--no-picture="))) {
            ok = DrawNoPicture(folder, argument.section(u'=', 1).toInt()) && ok;
            continue;
        }
        const QString text = argument.section(u'=', 1);
        ok = DrawSplash(folder, argument.section(u'=', 0, 0).toInt(), text.section(u'|', 0, 0),
                        text.section(u'|', 1))
             && ok;
    }
    const QHash<int, QString> prompts = ReadPrompts(folder);
    for (const QString& list : QDir(folder + QStringLiteral("/toolbars")).entryList({QStringLiteral("*.txt")}))
        ok = DrawStrip(folder, list, prompts) && ok;
    return ok ? 0 : 1;
}
