// Draws a program's pictures into its resource folder: splash bitmaps
// (591 x 145, 24 bits), dialog banners (420 x 48) and the "no picture" sign.
// The buttons' pictures are drawings of their own ("icons/<command id>.svg").
//   quarn_draw_bitmaps quarn/res
//       the main program's splash bitmaps 288 and 289, the offer's default
//       tile picture 141, the database manager's slot icons 143 and 144 and
//       download buttons 355 and 356, its buttons in the host and the design
//       view's cursors (DrawCursors.cpp), the launcher dialogs' and the tile
//       panel's button pictures (DrawPictograms.cpp)
//   quarn_draw_bitmaps quarnedit/res 166=QUARNedit|<subtitle> --no-picture=157
//       --cut-sketch=170=chamfer --cut-sketch=172=xy
//       the splash bitmaps named, the sign and the sketches under their ids
//   quarn_draw_bitmaps quarneditimpjpg/res 129=QuarnEditImpJpg|<subtitle> --banner=139=<title>
//       a splash bitmap and a banner under their ids
#include "DrawCursors.h"
#include "DrawPictograms.h"
#include "DrawnPictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

void DrawLine(QPainter& p, const QRect& box, int pixelSize, bool bold, const QColor& colour, const QString& text)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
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
    DrawLine(p, QRect(200, 10, 380, 80), 64, true, QColor(30, 60, 120), title);
    DrawLine(p, QRect(200, 90, 380, 40), 18, false, kInk, subtitle);
    p.end();
    return SaveBitmap(image, folder, id);
}

// A strip of tiles and the title over the top of a dialog.
bool DrawBanner(const QString& folder, int id, const QString& title)
{
    QImage image(420, 48, QImage::Format_RGB888);
    image.fill(QColor(30, 60, 120));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int x = 0; x < 6; ++x)
        p.fillRect(8 + x * 14, 10 + (x % 2) * 14, 12, 12, x % 2 ? QColor(205, 120, 70) : QColor(230, 215, 190));
    DrawLine(p, QRect(100, 0, 310, 48), 24, true, QColor(245, 242, 235), title);
    p.end();
    return SaveBitmap(image, folder, id);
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
    return SaveBitmap(image, folder, id);
}

// The offer's picture of a tile that has none of its own (48 x 48): a glazed
// tile with a joint around it.
bool DrawDefaultTile(const QString& folder, int id)
{
    QImage image(48, 48, QImage::Format_RGB888);
    image.fill(QColor(200, 200, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(230, 215, 190));
    p.drawRect(QRectF(3.5, 3.5, 41, 41));
    p.setPen(QPen(QColor(255, 255, 255, 160), 3));
    p.drawLine(QPointF(10, 36), QPointF(36, 10));
    p.end();
    return SaveBitmap(image, folder, id);
}

// A tile's corner cut at 45 degrees and how the cut is measured: along the
// cut ("chamfer") or as the two legs it takes off the edges ("xy").
bool DrawCutSketch(const QString& folder, int id, bool legs)
{
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF tile({{14, 26}, {30, 10}, {62, 10}, {62, 46}, {14, 46}});
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(230, 215, 190));
    p.drawPolygon(tile);
    const QColor measure(200, 40, 40);
    p.setPen(QPen(measure, 1.5));
    p.setBrush(measure);
    // A dimension line with a filled arrowhead at either end.
    const auto dimension = [&p](QPointF from, QPointF to) {
        p.drawLine(from, to);
        const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF across(-along.y(), along.x());
        for (const auto& [tip, back] : {std::pair(from, along), std::pair(to, -along)})
            p.drawPolygon(QPolygonF({tip, tip + back * 5 + across * 2.5, tip + back * 5 - across * 2.5}));
    };
    if (legs) {
        dimension({14, 4}, {30, 4});
        dimension({6, 10}, {6, 26});
    } else {
        dimension({9, 21}, {25, 5});
    }
    p.end();
    return SaveBitmap(image, folder, id);
}

// A database drum (16 x 16): filled for a slot that holds a database, an
// outline for an empty one.
bool DrawDatabaseSlot(const QString& folder, int id, bool used)
{
    QImage image(16, 16, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge = used ? QColor(30, 60, 120) : QColor(150, 150, 150);
    p.setPen(QPen(edge, 1));
    p.setBrush(used ? QColor(205, 120, 70) : QColor(Qt::white));
    p.drawRect(QRectF(2.5, 4.5, 11, 8));
    p.drawEllipse(QRectF(2.5, 10.5, 11, 4));
    p.setBrush(used ? QColor(230, 215, 190) : QColor(Qt::white));
    p.drawEllipse(QRectF(2.5, 2.5, 11, 4));
    p.end();
    return SaveBitmap(image, folder, id);
}

// A download button's picture (24 x 24 on white, which the button shows
// transparent): an arrow down onto a tile database or onto a 3D block.
bool DrawDownload(const QString& folder, int id, bool tiles)
{
    QImage image(24, 24, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    if (tiles) {
        for (int x = 0; x < 3; ++x)
            p.fillRect(3 + x * 6, 15, 5, 5, x % 2 ? QColor(205, 120, 70) : QColor(230, 215, 190));
        p.drawRect(QRectF(2.5, 14.5, 18, 6));
    } else {
        p.setBrush(QColor(230, 215, 190));
        p.drawPolygon(QPolygonF({{4, 15}, {12, 12}, {20, 15}, {12, 18}}));
        p.setBrush(QColor(205, 120, 70));
        p.drawPolygon(QPolygonF({{4, 15}, {12, 18}, {12, 22}, {4, 19}}));
        p.drawPolygon(QPolygonF({{20, 15}, {12, 18}, {12, 22}, {20, 19}}));
    }
    const QColor arrow(30, 60, 120);
    p.fillRect(10, 1, 4, 6, arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPolygon(QPolygonF({{6, 7}, {18, 7}, {12, 12}}));
    p.end();
    return SaveBitmap(image, folder, id);
}

// The main program's buttons in the host (20 x 20): a tiled square with the
// button's mark.
bool DrawHostButtons(const QString& folder)
{
    const std::pair<int, const char*> buttons[] = {
        {221, "Q"}, {222, "S"}, {223, "C"}, {224, "F"}, {225, "K"}, {226, "P"}, {227, "B"}, {266, "i"},
        {267, "L"}, {268, "O"}, {269, "E"}, {270, "A"}, {271, "W"}, {278, "e"}, {284, "M"}, {286, "I"},
        {287, "X"}, {342, "N"}, {352, "G"}};
    bool ok = true;
    for (const auto& [id, mark] : buttons) {
        QImage image(20, 20, QImage::Format_RGB888);
        image.fill(QColor(230, 215, 190));
        QPainter p(&image);
        p.setPen(QColor(160, 140, 110));
        p.drawLine(10, 0, 10, 19);
        p.drawLine(0, 10, 19, 10);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(14);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(30, 60, 120));
        p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QString::fromLatin1(mark));
        p.end();
        ok = SaveBitmap(image, folder, id) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarn_draw_bitmaps <resource folder> [<id>=<title>|<subtitle>...] "
                             "[--no-picture=<id>] [--banner=<id>=<title>] [--cut-sketch=<id>=chamfer|xy]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    if (argc == 2) {
        ok = DrawSplash(folder, 288, QStringLiteral("QUARN"), QStringLiteral("Návrh obkladů a dlažeb · ver. 3.1"))
             && DrawSplash(folder, 289, QStringLiteral("QUARN"), QStringLiteral("pro Domal · ver. 3.1"))
             && DrawDefaultTile(folder, 141) && DrawDatabaseSlot(folder, 143, true)
             && DrawDatabaseSlot(folder, 144, false) && DrawDownload(folder, 355, true)
             && DrawDownload(folder, 356, false) && DrawViewCursors(folder) && DrawHostButtons(folder)
             && DrawLauncherPictograms(folder) && DrawTilePanelPictograms(folder);
    }
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QStringLiteral("--no-picture="))) {
            ok = DrawNoPicture(folder, argument.section(u'=', 1).toInt()) && ok;
            continue;
        }
        if (argument.startsWith(QStringLiteral("--cut-sketch="))) {
            const QString sketch = argument.section(u'=', 1);
            ok = DrawCutSketch(folder, sketch.section(u'=', 0, 0).toInt(), sketch.section(u'=', 1) == u"xy") && ok;
            continue;
        }
        if (argument.startsWith(QStringLiteral("--banner="))) {
            const QString banner = argument.section(u'=', 1);
            ok = DrawBanner(folder, banner.section(u'=', 0, 0).toInt(), banner.section(u'=', 1)) && ok;
            continue;
        }
        const QString text = argument.section(u'=', 1);
        ok = DrawSplash(folder, argument.section(u'=', 0, 0).toInt(), text.section(u'|', 0, 0),
                        text.section(u'|', 1))
             && ok;
    }
    return ok ? 0 : 1;
}
