/*
 * Gives the import tests a temporary picture tree, a fresh catalogue, and helpers that run an
 * import and read back what it left. Run hands the shared options, counters, log and progress to
 * the import; Column and LogLines then open the catalogue and the log file anew. Options stay as a
 * test set them, so they also apply to its later runs.
 */
#pragma once

#include "BuildPaths.h"
#include "CImportLog.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"
#include "ImportOptions.h"
#include "ImportProgress.h"
#include "PictureImport.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

const platform::StringTable& ImporterStrings();

// Progress that never stops, or stops once `stopAfter` pictures were visited.
class TestProgress : public ImportProgress {
public:
    void PictureVisited(int32_t processed) override { visited = processed; }
    // With stopAfter 1 the first test sees 0 visited and goes on, the second sees 1 and stops, so
    // one picture gets through. The default of -1 never stops.
    bool StopRequested() override { return stopAfter >= 0 && visited >= stopAfter; }

    int32_t visited = 0;
    int32_t stopAfter = -1;
};

// A picture tree under `source` and a target catalogue copied from the
// template, with the importer's texts installed.
class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::InstallStringTable(&ImporterStrings());
        // A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(folder.isValid());
        source = folder.filePath(QStringLiteral("textures"));
        ASSERT_TRUE(QDir().mkpath(source));
        target = folder.filePath(QStringLiteral("tiles.mdb"));
        QString error;
        ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), target, error)) << error.toStdString();
        options.sourceFolder = source;
        options.targetPath = target;
        options.languageCodes = {QStringLiteral("CZ"), QStringLiteral("EN"), QStringLiteral("DE"),
                                 QStringLiteral("PL"), QStringLiteral("SK")};
        logPath = folder.filePath(CImportLog::FileName());
    }
    void TearDown() override { platform::InstallStringTable(nullptr); }

    // A picture at `relative` below the source folder, in colour (or grey).
    QString MakePicture(const QString& relative, int width = 8, int height = 6,
                        QImage::Format format = QImage::Format_RGB32)
    {
        const QString path = source + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QImage picture(width, height, format);
        picture.fill(format == QImage::Format_Grayscale8 ? Qt::gray : Qt::darkCyan);
        // The format is named outright, so the content is JPEG whatever the file name looks like.
        EXPECT_TRUE(picture.save(path, "JPG")) << path.toStdString();
        return path;
    }

    ImportEnd Run(int threads = 2)
    {
        // A test may call Run several times; without this the counts of its runs would add up.
        counters.processed = 0;
        counters.added = counters.notLoaded = counters.removed = 0;
        counters.notResampled = counters.namesWithoutDimensions = counters.outsideTheForm = 0;
        // The log is told "new database" exactly when the run is not an update.
        log.Open(logPath, options, !options.updateMode, QDateTime::currentDateTime());
        const ImportEnd end = RunPictureImport(options, counters, log, progress, threads);
        log.Close(QStringLiteral("end"));
        return end;
    }

    // The first column of each row of a query the test writes itself.
    QStringList Column(const QString& sql)
    {
        // A connection of its own sees only what the run has committed.
        CatalogDatabase database;
        EXPECT_EQ(database.Open(target, QString()), CatalogDatabase::OpenResult::Opened);
        QStringList values;
        {
            // The block destroys the query before the database object it depends on.
            QSqlQuery query(database.Connection());
            EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
            while (query.next())
                values << query.value(0).toString();
        }
        return values;
    }

    void Execute(const QString& sql)
    {
        CatalogDatabase database;
        ASSERT_EQ(database.Open(target, QString()), CatalogDatabase::OpenResult::Opened);
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
    }

    // The log's lines after its header.
    QStringList LogLines() const
    {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        // The file is UTF-16 behind a two-byte mark: the mark is skipped and the remaining bytes
        // are halved into characters, so 22 bytes give 10.
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                (bytes.size() - 2) / 2);
        return text.split(QStringLiteral("\r\n"));
    }

    // Declared first and so destroyed last: the log object is gone before the folder is deleted.
    QTemporaryDir folder;
    QString source;
    QString target;
    QString logPath;
    ImportOptions options;
    ImportCounters counters;
    CImportLog log;
    TestProgress progress;
};
