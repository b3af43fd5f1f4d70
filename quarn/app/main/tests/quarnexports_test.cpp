// The DXF export of the sample project, run from the File menu of the real
// program on a virtual display; the drawing is read back with ezdxf. The
// offer of the sample project from the Project menu, printed and saved, with
// each tile's own picture. The sample's decors in the drawing, the picture
// and the budget.
#include "BuildPaths.h"
#include "ExportReadBack.h"
#include "ReaderOutput.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

using QuarnExportsOnDisplayTest = SampleProjectOnDisplay;


TEST_F(QuarnExportsOnDisplayTest, TheSampleProjectExportsItsTilesAndLegendToDxf)
{
    const QString drawing = folder.filePath(QStringLiteral("plan.dxf"));

    // The project to open, the settings dialog confirmed with the drawing in
    // millimetres, the drawing's path.
    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Path " + project.toUtf8() + "\nDialog CDExportDXF 1 ctl_1581=1\nPath " + drawing.toUtf8()
                   + "\n");
    }
    SampleProgramOnRoad run(display, folder.path(), QStringLiteral("requests"));
    ASSERT_FALSE(run.Start(answers).isEmpty());
    // Open, then Soubor > Export > DXF...
    ASSERT_TRUE(run.road.Go(OpenProject(kSampleTitle)));
    ASSERT_TRUE(run.road.Go(MenuCommand(kSampleTitle, {"alt+s", "x", "d"}, {"Soubor", "Export"})));
    ASSERT_TRUE(run.road.WaitFor(awaited::Written(drawing)));
    run.End();

    const QJsonObject read = ezdxf_reader::Read(drawing);
    EXPECT_EQ(read[QStringLiteral("header")].toObject()[QStringLiteral("$INSUNITS")].toInt(), 4);
    QMap<QString, int> colours;
    QStringList tileLayers;
    for (const auto& entry : read[QStringLiteral("layers")].toArray()) {
        const QString name = entry.toObject()[QStringLiteral("name")].toString();
        colours[name] = entry.toObject()[QStringLiteral("color")].toInt();
        if (QRegularExpression(QStringLiteral("^\\d+_")).match(name).hasMatch())
            tileLayers << name;
    }
    EXPECT_EQ(colours.value(QStringLiteral("Legenda")), 254);
    EXPECT_EQ(colours.value(QStringLiteral("Konstrukční_elementy")), 2);
    EXPECT_EQ(colours.value(QStringLiteral("Plochy_pokládky")), 30);

    // One legend line per tile layer; its count (cut tiles included) is the
    // number of outlines on that layer.
    const QJsonArray legend = ezdxf_reader::EntitiesOn(read, QStringLiteral("Legenda"));
    // "Legenda", the project line, an empty line (no text), the tiles.
    ASSERT_EQ(legend.size(), 2 + tileLayers.size()) << tileLayers.join(u' ').toStdString();
    ASSERT_FALSE(tileLayers.isEmpty());
    const QRegularExpression countAtEnd(QStringLiteral(", (\\d+) Kusů$"));
    for (int i = 0; i < tileLayers.size(); ++i) {
        const QString line = legend[2 + i].toObject()[QStringLiteral("text")].toString();
        const QRegularExpressionMatch count = countAtEnd.match(line);
        ASSERT_TRUE(count.hasMatch()) << line.toStdString();
        EXPECT_TRUE(line.startsWith(QString::number(i + 1) + QStringLiteral(": "))) << line.toStdString();
        int outlines = 0;
        for (const auto& entity : ezdxf_reader::EntitiesOn(read, tileLayers[i])) {
            if (entity.toObject()[QStringLiteral("type")] == QStringLiteral("POLYLINE")
                && entity.toObject()[QStringLiteral("closed")].toBool())
                ++outlines;
        }
        EXPECT_EQ(outlines, count.captured(1).toInt()) << tileLayers[i].toStdString();
    }
    EXPECT_FALSE(ezdxf_reader::EntitiesOn(read, QStringLiteral("Konstrukční_elementy")).isEmpty());
    EXPECT_FALSE(ezdxf_reader::EntitiesOn(read, QStringLiteral("Plochy_pokládky")).isEmpty());
}

// The sample's area of white tiles holds two grey decors of the white
// tiles' size (at 700, 700 and 300, 1100 of the wall): with textures on
// they show in the JPEG picture, stand as grey squares in the DXF drawing
// and count in the project's budget.
TEST_F(QuarnExportsOnDisplayTest, TheSamplesDecorsAreDrawnExportedAndCounted)
{
    const QString drawing = folder.filePath(QStringLiteral("plan.dxf"));
    const QString picture = folder.filePath(QStringLiteral("plan.jpg"));
    const QString budget = folder.filePath(QStringLiteral("rozpocet.csv"));
    const QString data = UserDataWithTexturesShown(folder.path());
    ASSERT_FALSE(data.isEmpty());
    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Path " + project.toUtf8() + "\nDialog CDExportDXF 1 ctl_1581=1\nPath " + drawing.toUtf8()
                   + "\nPath " + picture.toUtf8() + "\nDialog CDialogPaveSum 1 ctl_1090=1\nPath " + budget.toUtf8() + "\n");
    }
    SampleProgramOnRoad run(display, folder.path(), QStringLiteral("requests"));
    ASSERT_FALSE(run.Start(answers, data).isEmpty());
    // Open; Soubor > Export > DXF..., JPG...; Projekt > Rozpočet pokládky...
    ASSERT_TRUE(run.road.Go(OpenProject(kSampleTitle)));
    ASSERT_TRUE(run.road.Go(MenuCommand(kSampleTitle, {"alt+s", "x", "d"}, {"Soubor", "Export"})));
    ASSERT_TRUE(run.road.WaitFor(awaited::Written(drawing)));
    ASSERT_TRUE(run.road.Go(MenuCommand(kSampleTitle, {"alt+s", "x", "j"}, {"Soubor", "Export"})));
    ASSERT_TRUE(run.road.WaitFor(awaited::Written(picture)));
    ASSERT_TRUE(run.road.Go(MenuCommand(kSampleTitle, {"alt+p", "r"}, {"Projekt"})));
    ASSERT_TRUE(run.road.WaitFor(awaited::Written(budget)));
    run.End();
    QFile shown(answers + QStringLiteral(".shown"));
    const QString messages = shown.open(QIODevice::ReadOnly) ? QString::fromUtf8(shown.readAll()) : QString();
    EXPECT_TRUE(messages.isEmpty()) << messages.toStdString();

    // The picture of the 3040 mm wide work area at the settings' scale:
    // grey where the decors are, white in the tile beside them.
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    const double scale = image.width() / 3040.0;
    const auto isGrey = [&](int x, int y) {
        const QColor c = image.pixelColor(int(x * scale), int(y * scale));
        return std::abs(c.red() - 150) < 25 && std::abs(c.blue() - 155) < 25;
    };
    EXPECT_TRUE(isGrey(720, 720));
    EXPECT_TRUE(isGrey(320, 1120));
    EXPECT_FALSE(isGrey(520, 720));

    const QJsonObject read = ezdxf_reader::Read(drawing);
    // On the grey tile's layers; the other grey tiles lie turned by 45°.
    EXPECT_EQ(SquaresOnLayersNamed(read, QStringLiteral("Šedá"), 200), 2);

    const QList<QStringList> rows = BudgetRows(budget);
    EXPECT_TRUE(BudgetCounts(rows, QStringLiteral("Šedá 200x200"), 2)) << rows.size();
}

// The sample catalogue's picture of that file name, below its texture folder.
QString SampleTexture(const QString& fileName)
{
    QDirIterator pictures(QString::fromUtf8(QUARN_SAMPLE_DIR) + QStringLiteral("/textures"), QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext()) {
        const QString path = pictures.next();
        if (pictures.fileName() == fileName)
            return path;
    }
    return QString();
}

// How far apart two pictures are: the largest difference of one channel
// between the shown picture and the other one scaled to its size, over an
// 8 × 8 grid of averaged cells (the shown one is resampled and compressed).
int ColourDistance(const QImage& shown, const QImage& original)
{
    if (shown.isNull() || original.isNull())
        return 255;
    const QImage a = shown.convertToFormat(QImage::Format_RGB32).scaled(8, 8, Qt::IgnoreAspectRatio,
                                                                          Qt::SmoothTransformation);
    const QImage b = original.convertToFormat(QImage::Format_RGB32).scaled(8, 8, Qt::IgnoreAspectRatio,
                                                                             Qt::SmoothTransformation);
    int distance = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            distance = std::max({distance, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                 std::abs(p.blue() - q.blue())});
        }
    }
    return distance;
}

TEST_F(QuarnExportsOnDisplayTest, TheSampleProjectsOfferIsPrintedAndSaved)
{
    const QString pdf = folder.filePath(QStringLiteral("offer.pdf"));
    const QString kept = folder.filePath(QStringLiteral("kopie"));
    ASSERT_TRUE(QDir().mkpath(kept));

    // The project to open; in the offer dialog "Tisk..." into a PDF file,
    // then "Uložit..." into a folder.
    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Path " + project.toUtf8() + "\nDialog CDPrintHtml 1 ctl_1523=1 ctl_1550=1\nDialog Print 1 OutputFile="
                   + pdf.toUtf8() + "\nPath " + kept.toUtf8() + "\n");
    }
    SampleProgramOnRoad run(display, folder.path(), QStringLiteral("requests"));
    ASSERT_FALSE(run.Start(answers).isEmpty());
    // Open, then Projekt > Nabídkový rozpočet pokládky...
    ASSERT_TRUE(run.road.Go(OpenProject(kSampleTitle)));
    ASSERT_TRUE(run.road.Go(MenuCommand(kSampleTitle, {"alt+p", "b"}, {"Projekt"})));
    // Named after the document's title, the project's file name without its
    // extension; saved after the print, the last of the offer's files.
    const QString offer = QDir(kept).filePath(QStringLiteral("QuarnSample.html"));
    ASSERT_TRUE(run.road.WaitFor(awaited::Written(offer)));
    run.End();
    // A header row and one row per tile record.
    const int rows = HtmlXPath(offer, QStringLiteral("count(//table[1]//tr)")).toInt() - 1;
    ASSERT_GT(rows, 0);
    const QString printed = PdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("QUARN : QuarnSample"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("QuarnSample\\s+1\\n"))));
    for (int row = 1; row <= rows; ++row) {
        const QString name =
            HtmlXPath(offer, QStringLiteral("string((//table[1]//tr)[%1]/td[1]/b)").arg(row + 1));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(printed.contains(name)) << name.toStdString();
        // The row's picture is its tile's picture from the catalogue's
        // texture folder, fitted into the offer's box.
        const QString image =
            HtmlXPath(offer, QStringLiteral("string((//table[1]//tr)[%1]/td[1]/img/@src)").arg(row + 1));
        ASSERT_FALSE(image.isEmpty()) << name.toStdString();
        EXPECT_NE(image, QStringLiteral("default_tile.jpg")) << name.toStdString();
        const QString catalogue = SampleTexture(image);
        ASSERT_FALSE(catalogue.isEmpty()) << image.toStdString();
        EXPECT_LE(ColourDistance(QImage(QDir(kept).filePath(image)), QImage(catalogue)), 12)
            << name.toStdString() << ": " << image.toStdString();
    }
}

} // namespace
