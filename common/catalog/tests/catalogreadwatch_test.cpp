#include "CatalogDatabase.h"
#include "CatalogReadFailure.h"
#include "CatalogReadWatch.h"
#include "CatalogTileRow.h"
#include "HostileCatalogue.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include <vector>

using OpenResult = CatalogDatabase::OpenResult;
using Sharing = CatalogDatabase::Sharing;

namespace {

// Stands in for a program's window: says stop once told to, and keeps the
// progress it was shown.
class RecordingWatch : public CatalogReadWatch
{
public:
    RecordingWatch() { WatchCatalogReads(this); }
    ~RecordingWatch() override { WatchCatalogReads(nullptr); }
    RecordingWatch(const RecordingWatch&) = delete;
    RecordingWatch& operator=(const RecordingWatch&) = delete;

    bool Continue(const QString& path, double done) override
    {
        paths.push_back(path);
        shown.push_back(done);
        return !stop;
    }

    bool stop = false;
    std::vector<QString> paths;
    std::vector<double> shown;
};

// The tiles a catalogue bar lists: every tile's join row.
bool ReadAllTiles(CatalogDatabase& database)
{
    QSqlQuery query(database.Connection());
    query.setForwardOnly(true);
    if (!database.Prepare(query, CatalogTileJoinSql(1, TileLookupRows::Optional)) || !database.Run(query))
        return false;
    while (query.next()) {
    }
    return database.ReadToEnd(query);
}

struct StopCase {
    std::string name;
    Sharing sharing;
    // Storno during the open's check; else during a bar's read after it.
    bool atTheOpen;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StoppedRead : public ::testing::TestWithParam<StopCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("tiles.mdb"));
        hostile::MakeFromSample(path, hostile::ManyTiles(20000));
    }

    QTemporaryDir folder;
    QString path;
};

// The user's Storno stops the read it watches at once, says so and says
// nothing against the file: the open is "not now" (never a refusal that a
// program would remember), the file keeps its bytes and opens again.
TEST_P(StoppedRead, StornoStopsTheReadAndTheFileOpensAgain)
{
    const StopCase& c = GetParam();
    const QByteArray before = hostile::FileHash(path);
    {
        RecordingWatch watch;
        CatalogDatabase database;
        watch.stop = c.atTheOpen;
        const OpenResult opened = database.Open(path, QString(), c.sharing);
        if (c.atTheOpen) {
            EXPECT_EQ(opened, OpenResult::NotNow);
        } else {
            ASSERT_EQ(opened, OpenResult::Opened) << database.LastError().toStdString();
            watch.stop = true;
            EXPECT_FALSE(ReadAllTiles(database));
        }
        EXPECT_EQ(database.LastError(), CatalogReadStopped(path));
        ASSERT_FALSE(watch.paths.empty());
        EXPECT_EQ(watch.paths.front(), path);
    }
    EXPECT_EQ(hostile::FileHash(path), before);
    CatalogDatabase again;
    ASSERT_EQ(again.Open(path, QString(), c.sharing), OpenResult::Opened) << again.LastError().toStdString();
    EXPECT_TRUE(ReadAllTiles(again)) << again.LastError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Values, StoppedRead,
                         ::testing::Values(StopCase{"TheReadOnlyOpensCheck", Sharing::ReadOnly, true},
                                           StopCase{"TheWritingOpensCheck", Sharing::Shared, true},
                                           StopCase{"ABarsReadAfterTheOpen", Sharing::ReadOnly, false}),
                         [](const auto& info) { return info.param.name; });

// The open's check is shown as it goes: shares of the file read, from 0 to
// at most the whole of it.
TEST(CatalogReadProgress, TheOpensCheckShowsTheShareOfTheFileRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tiles.mdb"));
    hostile::MakeFromSample(path, hostile::ManyTiles(20000));
    RecordingWatch watch;
    CatalogDatabase database;
    ASSERT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened)
        << database.LastError().toStdString();
    ASSERT_FALSE(watch.shown.empty());
    EXPECT_GT(*std::max_element(watch.shown.begin(), watch.shown.end()), 0.0);
    for (const double share : watch.shown) {
        EXPECT_GE(share, 0.0);
        EXPECT_LE(share, 1.0);
    }
}

// A watch sees the reads of its own thread only: the picture importer's
// worker stops by its own flag, never by a window it cannot show.
TEST(CatalogReadProgress, AWatchSeesNoReadOfAnotherThread)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tiles.mdb"));
    hostile::MakeFromSample(path, hostile::ManyTiles(20000));
    RecordingWatch watch;
    watch.stop = true;
    OpenResult opened = OpenResult::Failed;
    std::thread worker([&] {
        CatalogDatabase database;
        opened = database.Open(path, QString(), Sharing::ReadOnly);
    });
    worker.join();
    EXPECT_EQ(opened, OpenResult::Opened);
    EXPECT_TRUE(watch.paths.empty());
}

} // namespace
