// A catalogue from outside that would read for ever (a view over an endless
// recursive query in place of the tile table), named in the settings' list
// of databases: the program refuses it in Czech at the start, shows its main
// window and takes input, whichever place the file has in the list, and
// refuses it again when the user adds it in the database manager.
#include "BuildPaths.h"
#include "ProgramRoad.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace {

// Turns the catalogue into the endless one with Python's own SQLite.
const char kMakeEndless[] =
    "import sqlite3, sys\n"
    "c = sqlite3.connect(sys.argv[1])\n"
    "c.executescript('ALTER TABLE tl_Tile RENAME TO tiles; CREATE VIEW tl_Tile AS WITH RECURSIVE r(n) AS '\n"
    "                '(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT tiles.* FROM r, tiles;')\n"
    "c.close()\n";

const QString kEndless = QStringLiteral("Nekonecna");

struct ListCase {
    std::string name;
    // The settings' [Databases] entries, in their order.
    QStringList databases;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

// The messages the program showed, as the answer file recorded them.
QString Shown(const QString& answers)
{
    QFile shown(answers + QStringLiteral(".shown"));
    return shown.open(QIODevice::ReadOnly) ? QString::fromUtf8(shown.readAll()) : QString();
}

class EndlessCatalogueInTheList : public ::testing::TestWithParam<ListCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
        const QDir sample(QString::fromUtf8(QUARN_SAMPLE_DIR));
        const QDir databases(folder.filePath(QStringLiteral("databases")));
        ASSERT_TRUE(QDir().mkpath(databases.path()));
        endless = databases.filePath(kEndless + QStringLiteral(".mdb"));
        ASSERT_TRUE(QFile::copy(sample.filePath(QStringLiteral("QuarnSample.mdb")),
                                databases.filePath(QStringLiteral("QuarnSample.mdb"))));
        ASSERT_TRUE(QFile::copy(sample.filePath(QStringLiteral("QuarnSample.mdb")), endless));
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kMakeEndless), endless});
        ASSERT_TRUE(python.waitForFinished(VirtualDisplay::kTimeoutMs));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

        QByteArray ini = "[Default paths]\nDatabaseDir=" + databases.path().toUtf8() + "\nTextureDir="
                         + sample.path().toUtf8() + "\n\n[Databases]\nCount="
                         + QByteArray::number(GetParam().databases.size()) + "\n";
        for (int i = 0; i < GetParam().databases.size(); ++i)
            ini += "Db" + QByteArray::number(i + 1) + "=" + GetParam().databases[i].toUtf8() + "\nTex"
                   + QByteArray::number(i + 1) + "=textures\n";
        const QString settings = folder.filePath(QStringLiteral("data/vyomira/QUARN/quarn.ini"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size());
    }

    QTemporaryDir folder;
    VirtualDisplay display;
    QString endless;
};

// The refusal names the file and the view, and the main window comes and
// takes input. Then the user tries the file once more through the database
// manager ("Přidat", the file chosen): refused in the same words, the
// program still taking input.
TEST_P(EndlessCatalogueInTheList, IsRefusedInCzechAndTheWindowTakesInput)
{
    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(answers);
        const QByteArray lines = "Dialog CDialogProjectDatabases 1 ctl_3=1\nPath " + endless.toUtf8() + "\n";
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size());
    }
    const auto refusals = [&] {
        return Shown(answers).count(QStringLiteral("Databáze „%1“ obsahuje, co databáze dlaždic nemá: pohled tl_Tile.")
                                        .arg(QDir::toNativeSeparators(endless)));
    };
    const auto refused = [&](qsizetype times) {
        return Awaited{QStringLiteral("the endless catalogue refused %1 times").arg(times),
                       [&refusals, times](const ProgramState&) { return refusals() == times; }};
    };
    SampleProgramOnRoad run(display, folder.path(), QStringLiteral("requests"));
    ASSERT_FALSE(run.Start(answers, folder.filePath(QStringLiteral("data"))).isEmpty()) << Shown(answers).toStdString();
    EXPECT_TRUE(run.road.Go({{awaited::Idle(kNoProject) && refused(1)}})) << Shown(answers).toStdString();
    ASSERT_TRUE(run.road.Go(MenuCommand(kNoProject, {"alt+p", "d"}, {"Projekt"})));
    EXPECT_TRUE(run.road.Go({{awaited::Idle(kNoProject) && refused(2)}})) << Shown(answers).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Start, EndlessCatalogueInTheList,
    ::testing::Values(ListCase{"ListedFirst", {kEndless, QStringLiteral("QuarnSample")}},
                      ListCase{"ListedSecond", {QStringLiteral("QuarnSample"), kEndless}},
                      ListCase{"ListedAlone", {kEndless}}),
    [](const auto& info) { return info.param.name; });

} // namespace
