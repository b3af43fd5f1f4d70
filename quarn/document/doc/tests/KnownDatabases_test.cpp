#include "BuildPaths.h"
#include "doc/tests/DocumentTestSupport.h"

#include "catalogue/CTileDatabase.h"
#include "hostside/CDomalSideRecord.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentHost.h"

#include "NonRegularFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// A new project with the settings' [Databases] list: the sample catalogue in
// the database folder, and a name that lies nowhere.
TEST(KnownDatabases, ANewProjectOpensTheDatabasesTheSettingsName)
{
    struct Case {
        const char* name;
        QByteArray databases;
        bool hostMacroMode;
        QString activeDatabase; // empty: none opened
    };
    const Case cases[] = {
        {"TheSampleAndAMissingOne", "Count=2\nDb1=Chybejici\nTex1=x\nDb2=QuarnSample\nTex2=textures\n", false,
         QStringLiteral("QuarnSample")},
        {"NamedTwice", "Count=2\nDb1=QuarnSample\nTex1=textures\nDb2=QuarnSample\nTex2=textures\n", false,
         QStringLiteral("QuarnSample")},
        {"NoneKnown", "Count=0\n", false, QString()},
        // The host's project brings its own.
        {"HostMacroMode", "Count=1\nDb1=QuarnSample\nTex1=textures\n", true, QString()},
    };
    const QByteArray folder = QFileInfo(QString::fromUtf8(QUARN_SAMPLE_CATALOG)).path().toUtf8();
    for (const Case& c : cases) {
        DocumentFixture f(c.hostMacroMode, "[Default paths]\nDatabaseDir=" + folder + "\nTextureDir=" + folder
                                               + "\n\n[Databases]\n" + c.databases);
        CQuarnDoc& doc = *f.document;
        ASSERT_TRUE(doc.OnNewDocument()) << c.name;
        EXPECT_EQ(doc.Databases().openCount, c.activeDatabase.isEmpty() ? 0 : 1) << c.name;
        EXPECT_EQ(doc.Databases().activeDatabase ? doc.Databases().activeDatabase->fileName : QString(),
                  c.activeDatabase)
            << c.name;
        if (doc.Databases().activeDatabase) {
            EXPECT_EQ(doc.Databases().activeDatabase->textures, QStringLiteral("textures")) << c.name;
            EXPECT_GT(doc.Catalogue().Tiles().Count(), 0)
                << c.name << ": the tile panel has the catalogue's tiles";
        }
        EXPECT_FALSE(doc.IsModified()) << c.name << ": nothing of the project changed";
        EXPECT_TRUE(f.ui.messageIds().isEmpty()) << c.name;
    }
}

// A wall side the host hands over in host-macro mode starts as a new project
// does: with the catalogue the settings name, so that its tiles come from the
// catalogue bar and the saved side names the database.
TEST(KnownDatabases, AHostSideOpensTheDatabasesTheSettingsName)
{
    const QByteArray folder = QFileInfo(QString::fromUtf8(QUARN_SAMPLE_CATALOG)).path().toUtf8();
    DocumentFixture f(true, "[Default paths]\nDatabaseDir=" + folder + "\nTextureDir=" + folder
                                + "\n\n[Databases]\nCount=1\nDb1=QuarnSample\nTex1=textures\n");
    CQuarnDoc& doc = *f.document;
    ASSERT_TRUE(doc.OnNewDocument());
    CDomalSideRecordList records;
    records.push_back(std::make_unique<CDomalSideRecord>(actWall, 3300, 1));
    records.back()->AddPoint(0.0f, 0.0f);
    records.back()->AddPoint(3.0f, 0.0f);
    records.back()->AddPoint(3.0f, 2.5f);
    records.back()->AddPoint(0.0f, 2.5f);

    doc.Host().NewFromDomalSide(records, true);

    ASSERT_NE(doc.Databases().activeDatabase, nullptr);
    EXPECT_EQ(doc.Databases().activeDatabase->fileName, QStringLiteral("QuarnSample"));
    EXPECT_GT(doc.Catalogue().Tiles().Count(), 0);
    EXPECT_EQ(doc.Databases().openCount, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(f.ui.messageIds().isEmpty());
}

// A known catalogue that the program refuses: what makes its file, and
// what the file holds on to meanwhile (another program's connection).
struct RefusedCase {
    const char* name;
    std::function<std::shared_ptr<void>(const QString& path)> make;
    // Refused for what the file is: told once a run, at its start. Else
    // only held by another program: told, and tried again, at every new
    // project.
    bool forWhatItIs;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

QString SampleCatalogue() { return QString::fromUtf8(QUARN_SAMPLE_CATALOG); }

// The sample with the statement run on it, by another program's connection
// that stays open (and holds what it took) while the result lives.
std::shared_ptr<void> SampleChangedBy(const QString& path, const char* sql)
{
    if (!QFile::copy(SampleCatalogue(), path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return nullptr;
    sqlite3* connection = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    return std::shared_ptr<void>(connection, [](void* c) { sqlite3_close(static_cast<sqlite3*>(c)); });
}

const RefusedCase kRefusedCases[] = {
    {"NoCatalogue",
     [](const QString& path) {
         QFile file(path);
         file.open(QIODevice::WriteOnly);
         file.write("Toto není katalog.\n");
         return std::shared_ptr<void>();
     },
     true},
    {"AFifo",
     [](const QString& path) {
         quarntest::MakeNonRegularFile(quarntest::NonRegularFile::Pipe, path);
         return std::shared_ptr<void>();
     },
     true},
    {"AMakersTrigger",
     [](const QString& path) {
         SampleChangedBy(path, "CREATE TRIGGER wipe AFTER UPDATE ON tl_Tile BEGIN DELETE FROM tl_Tile; END;");
         return std::shared_ptr<void>();
     },
     true},
    {"HeldByAnotherProgram", [](const QString& path) { return SampleChangedBy(path, "BEGIN EXCLUSIVE;"); }, false},
};

class RefusedKnownDatabase : public testing::TestWithParam<RefusedCase>
{
protected:
    // What one start of the program shows: messages at its first new
    // project and at a second one, and whether the catalogue opened.
    struct Start {
        qsizetype toldAtStart = 0;
        qsizetype toldAtNextProject = 0;
        bool opened = false;
        bool operator==(const Start&) const = default;
        friend void PrintTo(const Start& s, std::ostream* os)
        {
            *os << "told " << s.toldAtStart << " at the start, " << s.toldAtNextProject << " at the next project, "
                << (s.opened ? "opened" : "not opened");
        }
    };

    Start StartTheProgram()
    {
        DocumentFixture f(false, m_ini);
        // The next project's wall, as the user defines it.
        WallDefinition wall;
        wall.width = 3000;
        wall.height = 2500;
        f.frame.wallAnswer = wall;
        Start start;
        EXPECT_TRUE(f.document->OnNewDocument());
        start.toldAtStart = f.ui.messages().size();
        start.opened = f.document->Databases().openCount == 1;
        for (const auto& message : f.ui.messages())
            EXPECT_TRUE(message.text.contains(m_path)) << message.text.toStdString();
        EXPECT_TRUE(f.document->OnNewDocument());
        start.toldAtNextProject = f.ui.messages().size() - start.toldAtStart;
        QFile ini(f.IniPath());
        EXPECT_TRUE(ini.open(QIODevice::ReadOnly));
        m_ini = ini.readAll();
        return start;
    }

    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath(QStringLiteral("Vadny.mdb"));
    QByteArray m_ini = "[Default paths]\nDatabaseDir=" + m_folder.path().toUtf8()
                       + "\n\n[Databases]\nCount=1\nDb1=Vadny\nTex1=vadne\n";
};

// The catalogue stays in quarn.ini's list with its texture folder. One
// refused for what its file is is told once a run: not tried again at a new
// project, but told again at the next start, never hidden for good; once its
// file changes it opens. One that another program only held is tried again
// each time.
TEST_P(RefusedKnownDatabase, IsToldOnceARunAndTriedAgainWhenItsFileChanges)
{
    const RefusedCase& c = GetParam();
    std::shared_ptr<void> held = c.make(m_path);
    const Start inUse{1, 1, false};
    const Start toldAtFirstStart = c.forWhatItIs ? Start{1, 0, false} : inUse;
    const Start toldAtNextStart = c.forWhatItIs ? Start{1, 0, false} : inUse;
    EXPECT_EQ(StartTheProgram(), toldAtFirstStart);
    EXPECT_EQ(StartTheProgram(), toldAtNextStart);
    EXPECT_TRUE(m_ini.contains("Db1=Vadny\nTex1=vadne\n")) << m_ini.toStdString();

    held.reset();
    if (c.forWhatItIs) {
        ASSERT_TRUE(QFile::remove(m_path));
        ASSERT_TRUE(QFile::copy(SampleCatalogue(), m_path));
    }
    EXPECT_EQ(StartTheProgram(), (Start{0, 0, true}));
    EXPECT_FALSE(m_ini.contains("Refused")) << m_ini.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedKnownDatabase, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
