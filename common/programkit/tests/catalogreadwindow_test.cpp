#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "CatalogReadFailure.h"
#include "CatalogReadWindow.h"
#include "CatalogTileRow.h"
#include "HostileCatalogue.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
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
    // Storno during the open's check; else during a bar's read after it.
    bool atTheOpen;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

platform::StringTable TableOf(const ProgramTexts& program)
{
    QFile file(QString::fromUtf8(program.tsv));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << program.tsv;
    return platform::StringTable::fromTsv(file.readAll());
}

// The user, as soon as the window shows: reads it and presses its Storno.
// The window lets its own input through while the read runs, as a click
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
    if (c.atTheOpen) {
        PressStornoWhenShown(window, user);
        EXPECT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::NotNow);
    } else {
        ASSERT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened);
        database.EndOpeningReads();
        PressStornoWhenShown(window, user);
        QSqlQuery tiles(database.Connection());
        tiles.setForwardOnly(true);
        ASSERT_TRUE(database.Prepare(tiles, CatalogTileJoinSql(1, TileLookupRows::Optional)));
        ASSERT_TRUE(database.Run(tiles));
        while (tiles.next()) {
        }
        EXPECT_FALSE(database.ReadToEnd(tiles));
    }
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
                         ::testing::Values(WindowCase{"MainProgramsOpen", &kMainProgram, true},
                                           WindowCase{"MainProgramsBarRead", &kMainProgram, false},
                                           WindowCase{"EditorsOpen", &kEditor, true},
                                           WindowCase{"EditorsRead", &kEditor, false}),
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

} // namespace
