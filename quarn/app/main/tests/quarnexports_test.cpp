// The DXF export of the sample project, run from the File menu of the real
// program on a virtual display; the drawing is read back with ezdxf. The
// offer of the sample project from the Project menu, printed and saved, with
// each tile's own picture.
#include "EzdxfReader.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

// The sample project with its pattern files copied into the folder; the
// project file's path, empty when a copy failed.
QString CopySampleProject(const QTemporaryDir& folder)
{
    const QDir sample(QStringLiteral(QUARN_SAMPLE_DIR));
    for (const QString& file : sample.entryList({QStringLiteral("QuarnSample*.xml")}, QDir::Files)) {
        if (!QFile::copy(sample.filePath(file), folder.filePath(file)))
            return QString();
    }
    return folder.filePath(QStringLiteral("QuarnSample.xml"));
}

TEST(QuarnExportsOnDisplayTest, TheSampleProjectExportsItsTilesAndLegendToDxf)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    const QString project = CopySampleProject(folder);
    ASSERT_FALSE(project.isEmpty());
    const QString drawing = folder.filePath(QStringLiteral("plan.dxf"));

    // The project to open, the settings dialog's standard values confirmed,
    // the drawing's path.
    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Path " + project.toUtf8() + "\nDialog CDExportDXF 1 ctl_1581=1\nPath " + drawing.toUtf8()
                   + "\n");
    }
    QProcess program;
    // Open, then Soubor > Export > DXF...
    RunProgramWithKeys(program, display, answers, folder.filePath(QStringLiteral("window.png")),
                       {QStringLiteral("ctrl+o"), QStringLiteral("alt+s"), QStringLiteral("x"), QStringLiteral("d")});
    ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs));
    ASSERT_TRUE(QFile::exists(drawing));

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

// A value of an HTML file as libxml2's HTML parser reads it.
QString HtmlValue(const QString& path, const QString& xpath)
{
    QProcess reader;
    reader.start(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--xpath"), xpath, path});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

// The sample catalogue's picture of that file name, below its texture folder.
QString SampleTexture(const QString& fileName)
{
    QDirIterator pictures(QStringLiteral(QUARN_SAMPLE_DIR "/textures"), QDir::Files, QDirIterator::Subdirectories);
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

QString PdfText(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

TEST(QuarnExportsOnDisplayTest, TheSampleProjectsOfferIsPrintedAndSaved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    const QString project = CopySampleProject(folder);
    ASSERT_FALSE(project.isEmpty());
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
    QProcess program;
    // Open, then Projekt > Nabídkový rozpočet pokládky...
    RunProgramWithKeys(program, display, answers, folder.filePath(QStringLiteral("window.png")),
                       {QStringLiteral("ctrl+o"), QStringLiteral("alt+p"), QStringLiteral("b")});
    ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs));

    // Named after the document's title, the project's file name without its
    // extension.
    const QString offer = QDir(kept).filePath(QStringLiteral("QuarnSample.html"));
    ASSERT_TRUE(QFile::exists(offer));
    // A header row and one row per tile record.
    const int rows = HtmlValue(offer, QStringLiteral("count(//table[1]//tr)")).toInt() - 1;
    ASSERT_GT(rows, 0);
    const QString printed = PdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("QUARN : QuarnSample"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("QuarnSample\\s+1\\n"))));
    for (int row = 1; row <= rows; ++row) {
        const QString name =
            HtmlValue(offer, QStringLiteral("string((//table[1]//tr)[%1]/td[1]/b)").arg(row + 1));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(printed.contains(name)) << name.toStdString();
        // The row's picture is its tile's picture from the catalogue's
        // texture folder, fitted into the offer's box.
        const QString image =
            HtmlValue(offer, QStringLiteral("string((//table[1]//tr)[%1]/td[1]/img/@src)").arg(row + 1));
        ASSERT_FALSE(image.isEmpty()) << name.toStdString();
        EXPECT_NE(image, QStringLiteral("default_tile.jpg")) << name.toStdString();
        const QString catalogue = SampleTexture(image);
        ASSERT_FALSE(catalogue.isEmpty()) << image.toStdString();
        EXPECT_LE(ColourDistance(QImage(QDir(kept).filePath(image)), QImage(catalogue)), 12)
            << name.toStdString() << ": " << image.toStdString();
    }
}

} // namespace
