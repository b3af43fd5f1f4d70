// The catalogue editor started as a program: on a virtual X display for the
// window, with the test-only answer file in place of the message boxes.
#include "DatabaseFile.h"
#include "EditorHandOver.h"
#include "FolderCopy.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

constexpr int kTimeoutMs = 180000;

class QuarnEditProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Runs the program to its end; its exit code, -1 when it crashed.
    int Run(const QString& program, const QStringList& wrapper)
    {
        const QString script = folder.filePath(QStringLiteral("answers"));
        QFile(script).open(QIODevice::WriteOnly);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUARN_TEST_UI_SCRIPT"), script);
        environment.insert(QStringLiteral("QUARN_TEST_SCREENSHOT"), Screenshot());
        // The X client libraries keep memory until the end; a sanitised
        // build must not fail on them.
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("suppressions=" QUARN_LSAN_SUPPRESSIONS ":print_suppressions=0"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        if (wrapper.isEmpty())
            process.start(program, QStringList());
        else
            process.start(wrapper.first(), wrapper.mid(1) + QStringList{program});
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString Screenshot() const { return folder.filePath(QStringLiteral("window.png")); }

    QString Read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
};

TEST_F(QuarnEditProgramTest, AHandedOverDatabaseOpensInTheWindow)
{
    const QString sample = folder.filePath(QStringLiteral("QuarnSample.mdb"));
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(QStringLiteral(QUARN_SAMPLE_CATALOG), sample, error)) << error.toStdString();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    ASSERT_TRUE(WriteEditorHandOver(runtime, {sample, folder.filePath(QStringLiteral("textures"))}));

    const int code = Run(QStringLiteral(QUARNEDIT_PROGRAM),
                         {QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                          QStringLiteral("-screen 0 1280x1024x24"), QStringLiteral("env"),
                          QStringLiteral("QT_QPA_PLATFORM=xcb")});
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFile::exists(EditorHandOverPath(runtime)));
    EXPECT_TRUE(Read(Screenshot() + QStringLiteral(".title")).startsWith(QStringLiteral("QuarnSample - ")));
    const QImage window(Screenshot());
    ASSERT_FALSE(window.isNull());
    EXPECT_GT(window.width(), 600);
    EXPECT_GT(window.height(), 400);
    // No message box was needed.
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("answers.shown"))), QString());
}

TEST_F(QuarnEditProgramTest, WithoutItsBundleTheThreeLanguageMessageAndNoWindow)
{
    const QString lonely = folder.filePath(QStringLiteral("quarnedit"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUARNEDIT_PROGRAM), lonely));
    QFile(lonely).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(Run(lonely, {}), 1);
    const QString shown = Read(folder.filePath(QStringLiteral("answers.shown")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\\nCZ> Nepodařilo se načíst zdrojový modul QuarnEditRes.rcc!"
                                              "\\nEN> Cannot load QuarnEditRes.rcc resource module!"
                                              "\\nDE> Es is nicht möglich Quellenmodul QuarnEditRes.rcc einlesen!")))
        << shown.toStdString();
    EXPECT_FALSE(QFile::exists(Screenshot()));
}

// A copy of the sample catalogue and its pictures handed over to the editor,
// which runs on a virtual display and is used with keys and clicks.
class QuarnEditOnDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
        sample = folder.filePath(QStringLiteral("QuarnSample.mdb"));
        textures = folder.filePath(QStringLiteral("textures"));
        QString error;
        ASSERT_TRUE(CopyDatabaseFile(QStringLiteral(QUARN_SAMPLE_DIR "/QuarnSample.mdb"), sample, error));
        ASSERT_TRUE(CopyFolderTree(QStringLiteral(QUARN_SAMPLE_DIR "/textures"), textures));
    }

    // Starts the editor with the sample handed over and the answers given;
    // it saves its window into `screenshot` after `delayMs` and ends.
    void Start(QProcess& program, const QString& name, const QByteArray& answers, int delayMs)
    {
        ASSERT_TRUE(WriteEditorHandOver(qEnvironmentVariable("XDG_RUNTIME_DIR"), {sample, textures}));
        const QString answerFile = folder.filePath(name);
        QFile file(answerFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(answers);
        file.close();
        program.setProcessEnvironment(display.ProgramEnvironment(answerFile, Screenshot(name), delayMs));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(QUARNEDIT_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted());
    }
    QString Screenshot(const QString& name) const { return folder.filePath(name + QStringLiteral(".png")); }
    static void Finish(QProcess& program)
    {
        ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    }

    QTemporaryDir folder;
    VirtualDisplay display;
    QString sample;
    QString textures;
};

// The blank areas of the window at least `size` pixels wide and high: runs
// of the colour of a field's background that stand on the same columns row
// after row.
std::vector<QRect> BlankAreas(const QImage& image, int size)
{
    const QRgb blank = qRgb(255, 255, 255);
    std::vector<QRect> areas;
    std::vector<QRect> open;
    for (int y = 0; y < image.height(); ++y) {
        std::vector<QRect> row;
        for (int x = 0; x < image.width();) {
            int end = x;
            while (end < image.width() && image.pixel(end, y) == blank)
                ++end;
            if (end - x >= size)
                row.emplace_back(QPoint(x, y), QPoint(end - 1, y));
            x = end + 1;
        }
        std::vector<QRect> next;
        for (const QRect& run : row) {
            QRect grown = run;
            for (const QRect& area : open) {
                if (area.left() == run.left() && area.right() == run.right())
                    grown = area.united(run);
            }
            next.push_back(grown);
        }
        for (const QRect& area : open) {
            const bool continues = std::any_of(next.begin(), next.end(), [&](const QRect& r) { return r.topLeft() == area.topLeft(); });
            if (!continues && area.height() >= size)
                areas.push_back(area);
        }
        open = next;
    }
    return areas;
}

TEST_F(QuarnEditOnDisplayTest, DownInTheTileListFillsTheFormAndDrawsBothPreviews)
{
    // Untouched, the form is empty: its two previews are blank squares
    // right of the list.
    QProcess untouched;
    Start(untouched, QStringLiteral("untouched"), {}, 6000);
    Finish(untouched);
    const QImage before(Screenshot(QStringLiteral("untouched")));
    ASSERT_FALSE(before.isNull());
    std::vector<QRect> previews = BlankAreas(before, 150);
    ASSERT_GE(previews.size(), 2u);
    std::sort(previews.begin(), previews.end(), [](const QRect& a, const QRect& b) { return a.left() > b.left(); });
    previews.resize(2);

    QProcess program;
    Start(program, QStringLiteral("down"), {}, 10000);
    const QString window = display.WaitForWindow(QStringLiteral("^QuarnSample"));
    ASSERT_FALSE(window.isEmpty());
    display.Focus(window);
    // The list has no focus at start: a click into it, below its rows,
    // gives it the focus without choosing a row.
    display.Click(window, 100, before.height() - 60);
    display.Keys({QStringLiteral("Down")});
    Finish(program);
    const QImage after(Screenshot(QStringLiteral("down")));
    ASSERT_EQ(after.size(), before.size());
    for (const QRect& preview : previews)
        EXPECT_GT(DrawnShare(after, preview), 0.1) << preview.x() << "," << preview.y();
    EXPECT_EQ(DrawnShare(before, previews[0]), 0.0);
}

TEST_F(QuarnEditOnDisplayTest, TheMenuExportsTheCatalogueToTheFileNamed)
{
    const QString file = folder.filePath(QStringLiteral("export.xml"));
    QProcess program;
    Start(program, QStringLiteral("export"), "Path " + file.toUtf8() + "\n", 10000);
    const QString window = display.WaitForWindow(QStringLiteral("^QuarnSample"));
    ASSERT_FALSE(window.isEmpty());
    display.Focus(window);
    // "&Soubor", then "&Export XML...".
    display.Keys({QStringLiteral("alt+s"), QStringLiteral("e")});
    Finish(program);
    QFile shown(folder.filePath(QStringLiteral("export.shown")));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(shown.readAll()), QStringLiteral("639\tExport databáze úspěšně dokončen.\n"));

    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                                 "tiles = ET.parse(sys.argv[1]).getroot().find('TileList').findall('Tile')\n"
                                 "print(len(tiles), sorted(set(len(t.find('Geometry').attrib) for t in tiles)))"),
                  file});
    ASSERT_TRUE(reader.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(reader.readAllStandardOutput().trimmed(), QByteArray("20 [14]"));
}

} // namespace
