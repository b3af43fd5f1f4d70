#pragma once

#include "doc/tests/DocumentTestSupport.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/tests/CatalogueTestSupport.h"
#include "doc/parts/DocumentTileDatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A document whose [Default paths] name a database folder and a texture
// folder of their own, and helpers for project files that name databases.
class CatalogueDocumentFixture
{
public:
    CatalogueDocumentFixture()
    {
        QDir(data.path()).mkpath(QStringLiteral("db"));
        QDir(data.path()).mkpath(QStringLiteral("textures/sub/inner"));
    }

    QString DatabaseFolder() const { return data.filePath(QStringLiteral("db")); }
    QString TextureFolder() const { return data.filePath(QStringLiteral("textures")); }
    QString DatabasePath(const QString& name) const { return DatabaseFolder() + QLatin1Char('/') + name + ".mdb"; }

    // Opens the database file of that name in the database folder as the
    // database manager does.
    void AddOpenDatabase(const QString& name)
    {
        const int32_t id = doc.TileDatabases().AddDatabase({}, DatabasePath(name), name, {});
        ASSERT_GT(id, 0);
        // Lookup tables that cannot be read are only shown as a message.
        const qsizetype messagesBefore = f.ui.messageIds().size();
        ASSERT_EQ(doc.TileDatabases().OpenAddedDatabase(id), 0);
        ASSERT_EQ(f.ui.messageIds().size(), messagesBefore);
    }

    // A project file with the sections given, a wall around them.
    QString WriteProject(const QString& name, const QByteArray& sections) const
    {
        const QString path = f.FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><QuarnDoc quarn=\"QUARN 3.1\" width=\"1040\" "
                   "height=\"1040\"><WallList><Wall><Segment i=\"0\" type=\"0\" aX=\"20\" aY=\"20\" bX=\"20\" "
                   "bY=\"20\" cX=\"1020\" cY=\"20\" dX=\"1020\" dY=\"20\"/></Wall></WallList>"
                   + sections + "</QuarnDoc>");
        return path;
    }

    // A `DB` element.
    static QByteArray Db(int32_t id, const QString& fileName, const QString& version = QStringLiteral("1"),
                         const QString& language = QStringLiteral("CZ"), const QString& extra = {})
    {
        return QStringLiteral("<DB dbID=\"%1\" fileName=\"%2\" version=\"%3\" textures=\"tex\" language=\"%4\" "
                              "alias=\"alias %1\"%5/>")
            .arg(id)
            .arg(fileName, version, language, extra)
            .toUtf8();
    }

    QTemporaryDir data;
    DocumentFixture f{false, "[Default paths]\nDatabaseDir=" + data.filePath("db").toUtf8() + "\nTextureDir="
                                 + data.filePath("textures").toUtf8() + "\n"};
    CQuarnDoc& doc = *f.document;
};
