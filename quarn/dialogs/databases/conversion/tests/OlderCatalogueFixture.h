#pragma once

#include "OlderCatalogueBuilder.h"
#include "VornikGeometry.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// An older catalogue with one of each lookup row, manufacturer 7 "Alfa"
// with its serie 5 "Rio", and the BMPs of its tiles below a texture root
// ".../C/Fliesen/Textures" as the older catalogue's paths name them.
class OlderCatalogueFixture {
public:
    OlderCatalogueFixture()
    {
        EXPECT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("C/Fliesen/Textures/Alfa/Rio"));
        older.Execute(QStringLiteral(
            "INSERT INTO tblTyp VALUES (1, 'Obklad');"
            "INSERT INTO tblMaterialien VALUES (1, 'Keramika');"
            "INSERT INTO tblGlanzMatt VALUES (1, 'Lesk');"
            "INSERT INTO tblStrukturen VALUES (1, 'Hladká');"
            "INSERT INTO tblTexturParameter VALUES (1, 1);"
            "INSERT INTO tblHersteller (ID, Hersteller) VALUES (7, 'Alfa');"
            "INSERT INTO tblSerie VALUES (5, 'Rio', 7);"));
    }

    QString Path(const QString& relative) const { return folder.filePath(relative); }
    QString SourceRoot() const { return Path(QStringLiteral("C/Fliesen/Textures")); }

    // Tile `id` of serie 5 with lookups 1 and a 30 x 60 cm rectangle naming
    // `picturePath`; `picture` (below the source root) is written as a BMP.
    void AddTile(int32_t id, const QString& picturePath = QStringLiteral("C:\\Fliesen\\Textures\\Alfa\\Rio\\rio.bmp"),
                 const QString& picture = QStringLiteral("Alfa/Rio/rio.bmp"))
    {
        older.Execute(QStringLiteral("INSERT INTO tblFliesen (ID, SerienID, Beschreibung, MaterialID, StrukturID, "
                                     "\"Glanz/Matt\", Typ, HerstellerID) VALUES (%1, 5, 'Dlaždice %1', 1, 1, 1, 1, 7)")
                          .arg(id));
        older.SetGeometrie(id, RectangleBlock(30.0f, 60.0f, picturePath));
        if (!picture.isEmpty()) {
            QImage bitmap(8, 16, QImage::Format_RGB32);
            bitmap.fill(Qt::darkRed);
            EXPECT_TRUE(bitmap.save(QDir(SourceRoot()).filePath(picture), "BMP"));
        }
    }

    // The rows of a query on a database, read by the sqlite3 program:
    // columns joined by "|", NULL as "NULL".
    static QStringList Query(const QString& database, const QString& sql)
    {
        QProcess reader;
        reader.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-readonly"), QStringLiteral("-nullvalue"), QStringLiteral("NULL"), database, sql});
        EXPECT_TRUE(reader.waitForFinished(30000));
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // A UTF-16 file with its byte-order mark, as text; empty when missing
    // or without the mark.
    static QString ReadUnicodeFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        if (!bytes.startsWith("\xFF\xFE"))
            return {};
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    QTemporaryDir folder;
    OlderCatalogueBuilder older{folder.filePath(QStringLiteral("old.mdb"))};
};
