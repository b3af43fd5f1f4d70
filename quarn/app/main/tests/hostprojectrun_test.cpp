// The program started by the host as its macro, against the host stand-in
// on this test's session bus: the macro project manager opens a host
// project's list as the answer file chooses.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <ostream>

namespace {

constexpr int kTimeoutMs = 60000;
// Long enough for the connection, the manager and the list's opening.
constexpr int kSettleMs = 20000;

struct ListCase
{
    const char* name;
    const char* listHostProject;
    QStringList shownIds;
    QStringList hostCalls; // "table slot args" the journal must hold
    bool objectsTouched;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class HostProjectRunTest : public testing::TestWithParam<ListCase>
{
protected:
    bool Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
    ASSERT_TRUE(Write(QStringLiteral("Dum.xml"),
                      QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><QuarnDomalProject domalProject="%1" )"
                                     R"(lastIndex="0"><QuarnDocList/></QuarnDomalProject>)")
                          .arg(QString::fromUtf8(c.listHostProject))
                          .toUtf8()));
    ASSERT_TRUE(Write(QStringLiteral("answers.txt"),
                      "Dialog CDialogMacroProjects -51\nPath " + folder.filePath(QStringLiteral("Dum.xml")).toUtf8()
                          + "\n"));

    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(DOMALSIM_PATH), {QStringLiteral("--fixture"), QStringLiteral(HOST_FIXTURE),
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
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral(QUARN_COMMON_DATA_DIR ":/usr/share"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QUARN_PROGRAM), {QStringLiteral("as_domal_macro")});
    ASSERT_TRUE(program.waitForStarted());
    // The program stays for the host once its list is open: it is ended here.
    program.waitForFinished(kSettleMs);
    program.kill();
    program.waitForFinished(kTimeoutMs);
    host.closeWriteChannel();
    host.waitForFinished(kTimeoutMs);

    EXPECT_EQ(ShownIds(), c.shownIds);
    const QStringList calls = HostCalls();
    for (const QString& call : c.hostCalls)
        EXPECT_TRUE(calls.contains(call)) << call.toStdString();
    EXPECT_EQ(!calls.filter(QStringLiteral("HostWorldCallbacks")).isEmpty(), c.objectsTouched);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, HostProjectRunTest,
    testing::Values(ListCase{"TheHostsOwnList",
                             "Rodinny dum",
                             {},
                             {R"(HostStatusCallbacks 0 ["Projekt byl otevřen"])", "HostModelCallbacks 4 [2]"},
                             true},
                    ListCase{"AnotherHostProjectsList", "Chata", {"23"}, {}, false}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

} // namespace
