#include "catalogue/CatalogueFile.h"
#include "catalogue/tests/CatalogueTestSupport.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include <sqlite3.h>

namespace {

// Another program that edits the catalogue without pause, each edit a
// transaction of its own. Asked to, it takes the catalogue for longer than
// a reader waits, when it can have it at once.
class EditingProgram
{
public:
    explicit EditingProgram(const QString& path) : m_thread([this, path] { Run(path); }) {}
    ~EditingProgram()
    {
        m_stop = true;
        m_thread.join();
    }
    EditingProgram(const EditingProgram&) = delete;
    EditingProgram& operator=(const EditingProgram&) = delete;

    // Returns once the program has tried; true when it has the catalogue.
    bool TakeTheCatalogue()
    {
        std::unique_lock lock(m_mutex);
        m_asked = true;
        m_answered.wait(lock, [this] { return m_tried.has_value(); });
        return *m_tried;
    }
    int Edits() const { return m_edits; }

private:
    void Run(const QString& path)
    {
        CatalogDatabase database;
        if (database.Open(path, QString()) == CatalogDatabase::OpenResult::Opened)
            Edit(database);
        // Whoever still asks is not kept waiting.
        const std::lock_guard lock(m_mutex);
        m_tried = m_tried.value_or(false);
        m_answered.notify_all();
    }

    void Edit(CatalogDatabase& database)
    {
        QSqlQuery query(database.Connection());
        // Its own edits give up soon; they are not what is tested.
        query.exec(QStringLiteral("PRAGMA busy_timeout = 100"));
        while (!m_stop) {
            if (std::unique_lock lock(m_mutex); m_asked && !m_tried)
                AnswerTheAsking(query, lock);
            if (query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                const bool edited = query.exec(QStringLiteral("UPDATE tl_Gloss SET Gloss2 = Gloss2"));
                if (edited && query.exec(QStringLiteral("COMMIT")))
                    ++m_edits;
                else
                    query.exec(QStringLiteral("ROLLBACK"));
            }
        }
    }

    void AnswerTheAsking(QSqlQuery& query, std::unique_lock<std::mutex>& lock)
    {
        query.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        const bool taken = query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        m_tried = taken;
        lock.unlock();
        m_answered.notify_all();
        if (taken) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kLockWaitMilliseconds + 1000));
            query.exec(QStringLiteral("COMMIT"));
        }
        query.exec(QStringLiteral("PRAGMA busy_timeout = 100"));
    }

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_edits{0};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_asked = false;
    std::optional<bool> m_tried;
    std::thread m_thread;
};

// The editing program that the next column check of an open asks to take
// the catalogue: the moment between the open's first read and its last.
std::atomic<EditingProgram*> g_takesAtColumnCheck{nullptr};

int OnStatement(unsigned, void*, void*, void* sql)
{
    if (std::strstr(static_cast<const char*>(sql), "pragma_table_info")) {
        if (EditingProgram* editor = g_takesAtColumnCheck.exchange(nullptr))
            editor->TakeTheCatalogue();
    }
    return 0;
}

int WatchStatements(sqlite3* connection, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, OnStatement, nullptr);
    return SQLITE_OK;
}

// Every connection opened meanwhile reports its statements to OnStatement.
class WatchedStatements
{
public:
    WatchedStatements() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchStatements)); }
    ~WatchedStatements() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(WatchStatements)); }
    WatchedStatements(const WatchedStatements&) = delete;
    WatchedStatements& operator=(const WatchedStatements&) = delete;
};

// Sixty opens of the main program while another program edits the
// catalogue, the first of them with the editor taking the catalogue for
// longer than a reader waits just as the open checks its columns: each
// open either reads, or says that the catalogue is in use.
TEST(CatalogueFileTest, OpensWhileAnotherProgramEditsReadOrSayTheCatalogueIsInUse)
{
    CatalogueFixture fixture;
    TestCatalogue catalogue{fixture.FilePath(QStringLiteral("tiles.mdb"))};
    catalogue.Close();
    const QString inUse = QStringLiteral("Databázi „%1“ právě používá jiný program, který do ní zapisuje (například "
                                         "editor katalogu). Zkuste to znovu za chvíli.")
                              .arg(catalogue.path);
    const WatchedStatements watched;
    EditingProgram editor(catalogue.path);
    g_takesAtColumnCheck = &editor;
    int read = 0;
    for (int open = 0; open < 60; ++open) {
        CatalogDatabase file;
        QString error;
        if (!OpenCatalogueFile(file, catalogue.path, error)) {
            EXPECT_EQ(error, inUse) << "open " << open;
            continue;
        }
        QSqlQuery query(file.Connection());
        const bool answered = file.Prepare(query, QStringLiteral("SELECT count(*) FROM tl_Gloss")) && file.Run(query)
                              && query.next();
        EXPECT_TRUE(answered) << "open " << open << ": " << file.LastError().toStdString();
        EXPECT_EQ(query.value(0).toInt(), 1) << "open " << open;
        read += answered ? 1 : 0;
    }
    g_takesAtColumnCheck = nullptr;
    EXPECT_GT(read, 0);
    EXPECT_GT(editor.Edits(), 0);
}

} // namespace
