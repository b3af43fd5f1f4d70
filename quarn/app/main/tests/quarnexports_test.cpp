// The DXF export of the sample project, run from the File menu of the real
// program on a virtual display; the drawing is read back with ezdxf.
#include "EzdxfReader.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

TEST(QuarnExportsOnDisplayTest, TheSampleProjectExportsItsTilesAndLegendToDxf)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    const QDir sample(QStringLiteral(QUARN_SAMPLE_DIR));
    for (const QString& file : sample.entryList({QStringLiteral("QuarnSample*.xml")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(sample.filePath(file), folder.filePath(file)));
    const QString project = folder.filePath(QStringLiteral("QuarnSample.xml"));
    const QString drawing = folder.filePath(QStringLiteral("plan.dxf"));

    // The project to open, the settings dialog's standard values confirmed,
    // the drawing's path.
    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Path " + project.toUtf8() + "\nDialog CDExportDXF 1 standard=1\nPath " + drawing.toUtf8()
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

} // namespace
