#include "BuildPaths.h"
#include "doc/tests/DocumentTestSupport.h"

#include "catalogue/CTileDatabase.h"

#include <QFileInfo>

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
            EXPECT_GT(doc.Databases().catalogueTiles.Count(), 0)
                << c.name << ": the tile panel has the catalogue's tiles";
        }
        EXPECT_FALSE(doc.IsModified()) << c.name << ": nothing of the project changed";
        EXPECT_TRUE(f.ui.messageIds().isEmpty()) << c.name;
    }
}

} // namespace
