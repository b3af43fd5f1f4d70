/*
 * Gives the XML tests a temporary folder with two databases, a copy of the sample to export from
 * and a copy of the template to import into. A test calls Export or Import with paths and then
 * examines the outcome through Query, Dump, LogText or PythonXml. These helpers open the database
 * anew on each call, so a test that changes one does it in a block whose end closes its
 * connection. Dump needs sqlite3 and PythonXml needs python3 on the machine.
 */
#pragma once

#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"
#include "FolderCopy.h"
#include "ImportLog.h"
#include "TransferProgress.h"
#include "XmlCatalogExport.h"
#include "XmlCatalogImport.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// SetUp installs the address of this table, so it must stay valid until TearDown.
const platform::StringTable& EditorXmlStrings();

// A folder of its own with a copy of the sample catalogue and its pictures,
// and a fresh copy of the template with a texture root of its own; the
// editor's texts installed.
class XmlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::InstallStringTable(&EditorXmlStrings());
        // A failed ASSERT leaves SetUp and the test body is not run; TearDown still is, so the
        // string table is taken out again.
        ASSERT_TRUE(folder.isValid());
        samplePath = folder.filePath(QStringLiteral("QuarnSample.mdb"));
        sampleTextures = folder.filePath(QStringLiteral("textures"));
        targetPath = folder.filePath(QStringLiteral("target.mdb"));
        targetTextures = folder.filePath(QStringLiteral("target-textures"));
        QString error;
        ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_DIR) + QStringLiteral("/QuarnSample.mdb"), samplePath, error));
        ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), targetPath, error));
        ASSERT_TRUE(CopyFolderTree(QString::fromUtf8(QUARN_SAMPLE_DIR) + QStringLiteral("/textures"), sampleTextures));
        ASSERT_TRUE(QDir().mkpath(targetTextures));
        options.textureRoot = targetTextures;
        options.unknownUser = QStringLiteral("neznámý");
        // A fixed time lets tests expect exact texts; its one-digit parts appear padded, as in 05
        // March 2026 09:05:07.
        options.now = QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7));
        options.logFolder = folder.path();
    }
    void TearDown() override { platform::InstallStringTable(nullptr); }

    // Uses EXPECT because the ASSERT macros work only in functions that return void.
    static std::unique_ptr<CatalogDatabase> Open(const QString& path)
    {
        auto database = std::make_unique<CatalogDatabase>();
        EXPECT_EQ(database->Open(path, QString()), CatalogDatabase::OpenResult::Opened);
        return database;
    }

    // One value of a query on the database at `path`.
    static QString Query(const QString& path, const QString& sql)
    {
        const std::unique_ptr<CatalogDatabase> database = Open(path);
        QSqlQuery query(database->Connection());
        if (!query.exec(sql) || !query.next())
            return QStringLiteral("<none>");
        return query.value(0).isNull() ? QStringLiteral("NULL") : query.value(0).toString();
    }

    XmlExportResult Export(const QString& database, const QString& file)
    {
        // The opened database is a temporary that lives until the call has returned, then closes.
        return ExportXmlCatalog(*Open(database), file, QStringLiteral("tester"), options.now, nullptr);
    }

    XmlImportResult Import(const QString& file, const QString& database)
    {
        return ImportXmlCatalog(*Open(database), file, options, log, nullptr);
    }

    // The whole database as sqlite3 writes it out: what a byte-identical
    // catalogue must keep.
    static QString Dump(const QString& path)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
        // Without these checks, two dumps that both failed would be equal empty texts.
        EXPECT_TRUE(sqlite.waitForFinished(60000));
        EXPECT_EQ(sqlite.exitCode(), 0);
        return QString::fromUtf8(sqlite.readAllStandardOutput());
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // Opening with WriteOnly empties an existing file first.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The import log's text (UTF-16 after its mark).
    QString LogText() const
    {
        // Sizes are in bytes: a mark and two characters make 6, of which (6 - 2) / 2 = 2 units are
        // read. A log that does not exist gives an empty text.
        const QByteArray bytes = Read(folder.filePath(ImportLog::FileName()));
        return bytes.size() < 2 ? QString()
                                : QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                     (bytes.size() - 2) / 2);
    }

    // What python3's xml.etree prints for the file with the script.
    static QString PythonXml(const QString& file, const QString& script)
    {
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, xml.etree.ElementTree as ET\nroot = ET.parse(sys.argv[1]).getroot()\n")
                          + script,
                      file});
        // The exit code is not checked: a script that breaks off prints too little, and the
        // comparison fails on that.
        EXPECT_TRUE(python.waitForFinished(60000));
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    }

    // Declared first and so destroyed last: the folder outlives the log, whose file lies in it.
    QTemporaryDir folder;
    QString samplePath;
    QString sampleTextures;
    QString targetPath;
    QString targetTextures;
    XmlImportOptions options;
    ImportLog log;
};
