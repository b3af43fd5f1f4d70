#include "BuildPaths.h"
#include "doc/tests/DocumentTestSupport.h"

#include "catalogue/CTileDatabase.h"
#include "hostside/CDomalSideRecord.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentHost.h"

#include <QFileInfo>

#include <memory>

#include <gtest/gtest.h>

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

} // namespace
