// The program started by the host as its macro, against the host stand-in
// on this test's session bus: the macro project manager opens a host
// project's list as the answer file chooses.
#include "BuildPaths.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <ostream>

namespace {

constexpr int kTimeoutMs = 60000;

// The house fixture's room (its floor) and its first wall (the wall's id,
// not its handle), with their construction types.
constexpr int kFloor = 0;
constexpr int kRoom = 500;
constexpr int kWallSide = 2;
constexpr int kWall = 3300;

// A tiling project of one face of a host element, as the program stores
// it: the face's outline (compared with the host's when it is loaded) and
// a square metre of tiling in its corner. Model units are millimetres.
QByteArray FaceDocument(int constructionType, int elementId)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><QuarnDoc quarn="QUARN Domal 3.1" width="3040" height="2540">)"
                          R"(<WallList><Wall id="%1" sideIndex="1" constructionType="%2" height="2500">)"
                          R"(<Segment i="0" type="0" aX="20" aY="20" bX="20" bY="20" cX="3020" cY="20" dX="3020" dY="20"/>)"
                          R"(<Segment i="1" type="0" aX="3020" aY="20" bX="3020" bY="20" cX="3020" cY="2520" dX="3020" dY="2520"/>)"
                          R"(<Segment i="2" type="0" aX="3020" aY="2520" bX="3020" bY="2520" cX="20" cY="2520" dX="20" dY="2520"/>)"
                          R"(<Segment i="3" type="0" aX="20" aY="2520" bX="20" bY="2520" cX="20" cY="20" dX="20" dY="20"/>)"
                          R"(</Wall></WallList><TileAreaList><TileArea primTileID="-1" secTileID="-1" patternID="-1" )"
                          R"(coefWork="1.000000" paveType="1" iID="1" type="0"><Geometry vertexCount="-1">)"
                          R"(<Vertex X="120" Y="120"/><Vertex X="1120" Y="1120"/></Geometry></TileArea></TileAreaList>)"
                          R"(</QuarnDoc>)")
        .arg(elementId)
        .arg(constructionType)
        .toUtf8();
}

struct ListCase
{
    const char* name;
    const char* listHostProject;
    QStringList shownIds;
    QStringList hostCalls; // "table slot args" the journal must hold
    bool objectsTouched;
    // The listed documents whose areas became host objects.
    QStringList objectEntries;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class HostProjectRunTest : public testing::TestWithParam<ListCase>
{
protected:
    bool Write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(folder.filePath(name)).path());
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // The documents named by the host objects the program made ("<entry>:<area>").
    static QStringList ObjectEntries(const QStringList& calls)
    {
        QStringList entries;
        for (const QString& call : calls.filter(QStringLiteral("HostConstructorCallbacks 1 "))) {
            const QJsonArray args = QJsonDocument::fromJson(call.section(u' ', 2).toUtf8()).array();
            const QString entry = args.at(1).toString().section(u':', 0, 0);
            if (!entries.contains(entry))
                entries << entry;
        }
        entries.sort();
        return entries;
    }

    // The host's calls, each as "table slot args".
    QStringList HostCalls() const
    {
        QStringList calls;
        QFile journal(folder.filePath(QStringLiteral("journal.jsonl")));
        if (!journal.open(QIODevice::ReadOnly))
            return calls;
        for (const QByteArray& line : journal.readAll().split('\n')) {
            const QJsonObject call = QJsonDocument::fromJson(line).object();
            if (call.contains(QLatin1String("table")))
                calls << QStringLiteral("%1 %2 %3")
                             .arg(call.value(QLatin1String("table")).toString())
                             .arg(call.value(QLatin1String("slot")).toInt())
                             .arg(QString::fromUtf8(QJsonDocument(call.value(QLatin1String("args")).toArray())
                                                        .toJson(QJsonDocument::Compact)));
        }
        return calls;
    }

    QStringList ShownIds() const
    {
        QFile shown(folder.filePath(QStringLiteral("answers.txt.shown")));
        QStringList ids;
        if (shown.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(shown.readAll()).split(u'\n', Qt::SkipEmptyParts))
                ids << line.section(u'\t', 0, 0);
        return ids;
    }

    QTemporaryDir folder;
};

TEST_P(HostProjectRunTest, TheManagerOpensTheChosenListOnlyForTheHostsProject)
{
    const ListCase& c = GetParam();
    ASSERT_TRUE(folder.isValid());
    // The list's documents: the room's floor and a side of the wall.
    ASSERT_TRUE(Write(QStringLiteral("Byt.xml"),
                      QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><QuarnDomalProject domalProject="%1" )"
                                     R"(lastIndex="2"><QuarnDocList><QuarnDoc fileName="byt_0.xml" count="1"/>)"
                                     R"(<QuarnDoc fileName="byt_1.xml" count="1"/></QuarnDocList></QuarnDomalProject>)")
                          .arg(QString::fromUtf8(c.listHostProject))
                          .toUtf8()));
    ASSERT_TRUE(Write(QStringLiteral("byt_soubory/byt_0.xml"), FaceDocument(kFloor, kRoom)));
    ASSERT_TRUE(Write(QStringLiteral("byt_soubory/byt_1.xml"), FaceDocument(kWallSide, kWall)));
    ASSERT_TRUE(Write(QStringLiteral("answers.txt"),
                      "Dialog CDialogMacroProjects -51\nPath " + folder.filePath(QStringLiteral("Byt.xml")).toUtf8()
                          + "\n"));

    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QString::fromUtf8(DOMALSIM_PATH), {QStringLiteral("--fixture"), QString::fromUtf8(HOST_FIXTURE),
                                               QStringLiteral("--journal"), folder.filePath(QStringLiteral("journal.jsonl"))});
    ASSERT_TRUE(host.waitForStarted());
    while (!host.canReadLine() && host.state() == QProcess::Running)
        host.waitForReadyRead(kTimeoutMs);
    ASSERT_EQ(host.readLine().trimmed(), QByteArray("ready"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUARN_TEST_UI_SCRIPT"), folder.filePath(QStringLiteral("answers.txt")));
    environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("home/.config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("home/.local/share")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), QString::fromUtf8(QUARN_COMMON_DATA_DIR) + QStringLiteral(":/usr/share"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QString::fromUtf8(QUARN_PROGRAM), {QStringLiteral("as_domal_macro")});
    ASSERT_TRUE(program.waitForStarted());
    // The program stays for the host once its list is open (the host told
    // of it, or the refusal shown), and ends when the host ends.
    const auto listOpen = [&] {
        const QStringList calls = HostCalls();
        return ShownIds() == c.shownIds && ObjectEntries(calls) == c.objectEntries
               && std::all_of(c.hostCalls.begin(), c.hostCalls.end(),
                              [&calls](const QString& call) { return calls.contains(call); });
    };
    VirtualDisplay::WaitUntil(listOpen, program);
    EXPECT_EQ(program.state(), QProcess::Running);
    const QStringList shownWithTheListOpen = ShownIds();
    host.closeWriteChannel();
    host.waitForFinished(kTimeoutMs);
    EXPECT_TRUE(program.waitForFinished(kTimeoutMs)) << "the program outlived its host";
    program.kill();
    program.waitForFinished(kTimeoutMs);
    // A leak the host's sanitizers found at its end shows in its exit code;
    // the report is in the test's output.
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << "the host ended with a fault (see its report above)";

    EXPECT_EQ(shownWithTheListOpen, c.shownIds);
    const QStringList calls = HostCalls();
    for (const QString& call : c.hostCalls)
        EXPECT_TRUE(calls.contains(call)) << call.toStdString();
    EXPECT_EQ(!calls.filter(QStringLiteral("HostWorldCallbacks")).isEmpty(), c.objectsTouched);
    EXPECT_EQ(ObjectEntries(calls), c.objectEntries);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, HostProjectRunTest,
    testing::Values(ListCase{"TheHostsOwnList",
                             "Rodinny dum",
                             {},
                             {R"(HostStatusCallbacks 0 ["Projekt byl otevřen"])", "HostModelCallbacks 4 [2]"},
                             true,
                             {"byt_0.xml", "byt_1.xml"}},
                    ListCase{"AnotherHostProjectsList", "Chata", {"23"}, {}, false, {}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

} // namespace
