#include "CatalogDatabase.h"
#include "CatalogReadFailure.h"
#include "CatalogReadWatch.h"
#include "CatalogTileRow.h"
#include "HostileCatalogue.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <utility>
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

// Stands in for the program's window as it waits: runs the read on a thread
// of its own, with the user's Storno given before it starts when told to.
class ThreadWatch : public CatalogReadWatch
{
public:
    ThreadWatch() { WatchCatalogReads(this); }
    ~ThreadWatch() override { WatchCatalogReads(nullptr); }
    ThreadWatch(const ThreadWatch&) = delete;
    ThreadWatch& operator=(const ThreadWatch&) = delete;

    bool Continue(const QString&, double) override { return true; }
    void Wait(const WatchedCatalogRead& read) override
    {
        if (stop)
            read.stop();
        std::thread reader([this, &read] {
            readers.push_back(std::this_thread::get_id());
            read.run();
        });
        reader.join();
    }

    bool stop = false;
    std::vector<std::thread::id> readers;
};

struct WatchedListCase {
    std::string name;
    bool storno;
};

void PrintTo(const WatchedListCase& c, std::ostream* out) { *out << c.name; }

class WatchedListRead : public ::testing::TestWithParam<WatchedListCase> {};

// A list read after the open runs where the window waits for it (another
// thread, on the open's connection): whole, or stopped and told so; either
// way the connection's next reads on its own thread go on.
TEST_P(WatchedListRead, RunsOffTheThreadAndAStopEndsOnlyIt)
{
    const WatchedListCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("tiles.mdb"));
    hostile::MakeFromSample(path, hostile::ManyTiles(20000));
    ThreadWatch watch;
    CatalogDatabase database;
    ASSERT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened)
        << database.LastError().toStdString();
    database.EndOpeningReads();
    watch.readers.clear();
    watch.stop = c.storno;
    QSqlQuery query(database.Connection());
    query.setForwardOnly(true);
    ASSERT_TRUE(database.Prepare(query, QStringLiteral("SELECT ID FROM tl_Tile")));
    int rows = 0;
    const bool read = database.ReadWatched([&database, &query, &rows] {
        if (!database.Run(query))
            return false;
        while (query.next())
            ++rows;
        return database.ReadToEnd(query);
    });
    ASSERT_EQ(watch.readers.size(), 1U);
    EXPECT_NE(watch.readers.front(), std::this_thread::get_id());
    if (c.storno) {
        EXPECT_FALSE(read);
        EXPECT_EQ(database.LastError(), CatalogReadStopped(path));
    } else {
        EXPECT_TRUE(read) << database.LastError().toStdString();
    }
    QSqlQuery count(database.Connection());
    ASSERT_TRUE(database.Prepare(count, QStringLiteral("SELECT count(*) FROM tl_Tile")) && database.Run(count)
                && count.next())
        << database.LastError().toStdString();
    if (!c.storno) {
        EXPECT_EQ(rows, count.value(0).toInt());
    }
}

INSTANTIATE_TEST_SUITE_P(Values, WatchedListRead,
                         ::testing::Values(WatchedListCase{"ReadWhole", false}, WatchedListCase{"Stopped", true}),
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

// Stands in for a program's window that runs the read on a thread of its
// own: once the check has read, another program writes the file before the
// wait ends.
class WriterBetweenWatch : public CatalogReadWatch
{
public:
    explicit WriterBetweenWatch(QString file) : path(std::move(file)) { WatchCatalogReads(this); }
    ~WriterBetweenWatch() override { WatchCatalogReads(nullptr); }
    WriterBetweenWatch(const WriterBetweenWatch&) = delete;
    WriterBetweenWatch& operator=(const WriterBetweenWatch&) = delete;

    bool Continue(const QString&, double) override { return true; }
    void Wait(const WatchedCatalogRead& read) override
    {
        std::thread reader(read.run);
        reader.join();
        sqlite3* writer = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr);
        written = sqlite3_exec(writer, "UPDATE tl_Tile SET Title1 = 'Zapsáno mezi' WHERE ID = "
                                       "(SELECT min(ID) FROM tl_Tile)",
                               nullptr, nullptr, nullptr);
        sqlite3_close(writer);
    }

    QString path;
    int written = -1;
};

struct BetweenCase {
    std::string name;
    bool wal;
    // What the other program's write gets: held off by the open's read
    // lock, or let into the WAL past the open's snapshot.
    int written;
};

void PrintTo(const BetweenCase& c, std::ostream* out) { *out << c.name; }

class WriteBetweenCheckAndRead : public ::testing::TestWithParam<BetweenCase> {};

// The check runs off the reading thread, yet in the open's one read
// transaction: what the open's own reads see after it is what the check
// read, whatever another program writes meanwhile.
TEST_P(WriteBetweenCheckAndRead, TheOpensReadsSeeWhatTheCheckRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tiles.mdb"));
    hostile::MakeFromSample(path, QStringLiteral("SELECT 1"));
    if (GetParam().wal)
        hostile::InWal(path, QStringLiteral("SELECT 1"));
    WriterBetweenWatch watch(path);
    QString title;
    CatalogDatabase database;
    const auto readTitle = [&title](CatalogDatabase& opened) {
        QSqlQuery query(opened.Connection());
        const bool read = opened.Prepare(query, QStringLiteral("SELECT Title1 FROM tl_Tile ORDER BY ID LIMIT 1"))
                          && opened.Run(query) && query.next();
        title = query.value(0).toString();
        return read;
    };
    ASSERT_EQ(database.Open(path, QString(), Sharing::ReadOnly, readTitle), OpenResult::Opened)
        << database.LastError().toStdString();
    EXPECT_EQ(watch.written & 0xff, GetParam().written);
    EXPECT_FALSE(title.isEmpty());
    EXPECT_NE(title, QStringLiteral("Zapsáno mezi"));
}

INSTANTIATE_TEST_SUITE_P(Journals, WriteBetweenCheckAndRead,
                         ::testing::Values(BetweenCase{"RollbackJournal", false, SQLITE_BUSY},
                                           BetweenCase{"Wal", true, SQLITE_OK}),
                         [](const auto& info) { return info.param.name; });

} // namespace
