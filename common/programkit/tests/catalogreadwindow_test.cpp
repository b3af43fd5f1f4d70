#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "CatalogReadFailure.h"
#include "CatalogReadWatch.h"
#include "CatalogReadWindow.h"
#include "HostileCatalogue.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using OpenResult = CatalogDatabase::OpenResult;
using Sharing = CatalogDatabase::Sharing;

namespace {

// The program whose window is shown: its own string table and id.
struct ProgramTexts {
    const char* tsv;
    uint32_t captionId;
};

const ProgramTexts kMainProgram{QUARN_CATALOGUE_STRINGS, 1770};
const ProgramTexts kEditor{QUARNEDIT_DATABASE_STRINGS, 2100};

struct WindowCase {
    std::string name;
    const ProgramTexts* program;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

platform::StringTable TableOf(const ProgramTexts& program)
{
    QFile file(QString::fromUtf8(program.tsv));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << program.tsv;
    return platform::StringTable::fromTsv(file.readAll());
}

// The user, as soon as the window shows: reads it and presses its Storno.
// The window answers while the read runs on its own thread, as a click
// reaches it: a posted event, not a timer.
struct User {
    QString caption;
    bool clicked = false;
};

void PressStornoWhenShown(CatalogReadWindow& window, User& user)
{
    QMetaObject::invokeMethod(
        &window,
        [&window, &user] {
            if (!window.isVisible())
                return;
            user.caption = window.findChild<QLabel*>()->text();
            window.findChild<QPushButton*>(QStringLiteral("IDCANCEL"))->click();
            user.clicked = true;
        },
        Qt::QueuedConnection);
}

class CatalogReadWindowTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("tiles.mdb"));
        hostile::MakeFromSample(path, hostile::ManyTiles(20000));
        table = TableOf(*GetParam().program);
        platform::InstallStringTable(&table);
    }
    void TearDown() override { platform::InstallStringTable(nullptr); }

    QTemporaryDir folder;
    QString path;
    platform::StringTable table;
};

// The window of a long read names the file, takes Storno, and the read
// stops at once: the open is "not now", the file unchanged and opened
// again; the window goes.
TEST_P(CatalogReadWindowTest, StornoStopsTheReadAndTheWindowGoes)
{
    const WindowCase& c = GetParam();
    const QByteArray before = hostile::FileHash(path);
    CatalogReadWindow window(c.program->captionId);
    window.SetShowAfter(0);
    User user;
    CatalogDatabase database;
    PressStornoWhenShown(window, user);
    EXPECT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::NotNow);
    EXPECT_TRUE(user.clicked);
    EXPECT_EQ(database.LastError(), CatalogReadStopped(path));
    EXPECT_EQ(user.caption, platform::FormatResStr(c.program->captionId, QDir::toNativeSeparators(path)));
    EXPECT_TRUE(user.caption.contains(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(window.isVisible());
    database.Close();
    EXPECT_EQ(hostile::FileHash(path), before);
    ASSERT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened)
        << database.LastError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, CatalogReadWindowTest,
                         ::testing::Values(WindowCase{"MainProgramsOpen", &kMainProgram},
                                           WindowCase{"EditorsOpen", &kEditor}),
                         [](const auto& info) { return info.param.name; });

// A read shorter than half a second shows nothing: the sample's open does
// not flash a window.
TEST(CatalogReadWindowShort, AShortReadShowsNoWindow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tiles.mdb"));
    hostile::MakeFromSample(path, QStringLiteral("SELECT 1"));
    CatalogReadWindow window(1770);
    CatalogDatabase database;
    EXPECT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened);
    EXPECT_FALSE(window.isVisible());
}

// A call queued before a long open that would begin the program's next
// step (the start choice) waits until the open has ended: it does not run
// while the check reads, and it runs once after, in the order it came.
TEST(CatalogReadWindowGate, ACallQueuedBeforeTheOpenRunsAfterIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tiles.mdb"));
    hostile::MakeFromSample(path, hostile::ManyTiles(20000));
    CatalogReadWindow window(1770);
    window.SetShowAfter(0);
    bool opening = false;
    QStringList ran;
    QObject context;
    for (const QString& step : {QStringLiteral("first"), QStringLiteral("second")}) {
        QMetaObject::invokeMethod(
            &context,
            [&, step] {
                AfterCatalogReadWait(&context, [&, step] { ran << (opening ? step + QStringLiteral(" during") : step); });
            },
            Qt::QueuedConnection);
    }
    CatalogDatabase database;
    opening = true;
    EXPECT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened)
        << database.LastError().toStdString();
    opening = false;
    EXPECT_TRUE(ran.isEmpty()) << ran.join(QLatin1Char(',')).toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

} // namespace
