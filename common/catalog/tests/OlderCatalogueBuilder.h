#pragma once

#include "BuildPaths.h"
#include "VornikGeometry.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>

// Builds an older catalogue for a test: an SQLite file made from the older
// schema's SQL text (QUARN_OLDER_SCHEMA), then filled by the test's own SQL
// and geometry blocks.
class OlderCatalogueBuilder {
public:
    explicit OlderCatalogueBuilder(const QString& path) : m_path(path)
    {
        QFile::remove(path);
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &m_connection,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        QFile schema(QString::fromUtf8(QUARN_OLDER_SCHEMA));
        EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
        Execute(QString::fromUtf8(schema.readAll()));
    }
    ~OlderCatalogueBuilder() { sqlite3_close(m_connection); }
    OlderCatalogueBuilder(const OlderCatalogueBuilder&) = delete;
    OlderCatalogueBuilder& operator=(const OlderCatalogueBuilder&) = delete;

    void Execute(const QString& sql)
    {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(m_connection, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "") << "\n" << sql.toStdString();
        sqlite3_free(message);
    }

    // Stores raw bytes as tile `tileId`'s Geometrie.
    void SetGeometrie(int32_t tileId, const QByteArray& bytes)
    {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(m_connection, "UPDATE tblFliesen SET Geometrie = ? WHERE ID = ?", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_blob(statement, 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, tileId);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
    }

    void SetGeometrie(int32_t tileId, const VornikGeometry& block)
    {
        SetGeometrie(tileId, QByteArray(reinterpret_cast<const char*>(block.bytes.data()), VornikGeometry::size));
    }

    const QString& Path() const { return m_path; }

private:
    QString m_path;
    sqlite3* m_connection = nullptr;
};

// A block of a rectangle of the size in centimetres, its outline centred on
// its middle, naming the picture `picturePath`.
inline VornikGeometry RectangleBlock(float widthCm, float heightCm, const QString& picturePath)
{
    VornikGeometry block;
    block.SetPicturePath(picturePath);
    block.SetSize(widthCm, heightCm);
    const float x = widthCm / 2.0f;
    const float y = heightCm / 2.0f;
    block.SetPointCount(4);
    block.SetPoint(0, {-x, -y});
    block.SetPoint(1, {x, -y});
    block.SetPoint(2, {x, y});
    block.SetPoint(3, {-x, y});
    return block;
}
