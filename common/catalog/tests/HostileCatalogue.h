#pragma once

#include "BuildPaths.h"
#include "CatalogTemplateSql.h"
#include "DatabaseFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

// Catalogue files made hostile for a test: a copy of the sample catalogue
// changed by SQL on a connection of the test's own, with SQLite's checks off
// where a hostile maker would have them off.
namespace hostile {

inline void Exec(sqlite3* connection, const QString& sql)
{
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(connection, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "") << "\n" << sql.toStdString();
    sqlite3_free(message);
}

// Copies the sample catalogue to `path` and runs `sql` on it, CHECK
// constraints not enforced (the schema's length limits bind writers that
// keep them, not a file's maker).
inline void MakeFromSample(const QString& path, const QString& sql)
{
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), path, error)) << error.toStdString();
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    Exec(connection, QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    Exec(connection, sql);
    sqlite3_close(connection);
}

// SQL that puts in place of the sample's `table`, with its rows and its
// indexes, the template's definition of it with `from` replaced by `to`
// (`from` a regular expression, so that the template's spacing does not
// matter): a maker's own idea of the table under the table's name.
inline QString TableRedefined(const QString& table, const QString& from, const QString& to)
{
    const QString schema = QString::fromUtf8(CatalogTemplateSql());
    const QRegularExpressionMatch create =
        QRegularExpression(QStringLiteral("CREATE TABLE %1 \\((.|\\n)*?\\n\\);").arg(table)).match(schema);
    EXPECT_TRUE(create.hasMatch()) << table.toStdString();
    QString redefined = create.captured(0);
    const QString before = redefined;
    redefined.replace(QRegularExpression(from), to);
    EXPECT_NE(redefined, before) << from.toStdString();
    QString drop;
    QString index;
    auto indexes = QRegularExpression(QStringLiteral("CREATE INDEX (\\w+) ON %1 [^;]*;").arg(table)).globalMatch(schema);
    while (indexes.hasNext()) {
        const QRegularExpressionMatch found = indexes.next();
        drop += QStringLiteral("DROP INDEX %1;").arg(found.captured(1));
        index += found.captured(0);
    }
    // The old rename keeps the other tables' references as they are.
    return QStringLiteral("PRAGMA legacy_alter_table = ON; %2 ALTER TABLE %1 RENAME TO %1_rows; %3 %4 "
                          "INSERT OR IGNORE INTO %1 SELECT * FROM %1_rows; DROP TABLE %1_rows;")
        .arg(table, drop, redefined, index);
}

// SQL that changes the sample's stored definition of `table` by text, as a
// maker's tool may: SQLite checks nothing of it until a program reads it.
inline QString DefinitionEdited(const QString& table, const QString& from, const QString& to)
{
    return QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '%2', '%3') "
                          "WHERE name = '%1'; PRAGMA writable_schema = OFF;")
        .arg(table, from, to);
}

// Leaves the SQL's changes in a WAL beside the file, as a program that
// wrote in WAL mode and did not close leaves them: the file's own bytes do
// not hold them yet.
inline void InWal(const QString& path, const QString& sql)
{
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    Exec(connection, QStringLiteral("PRAGMA journal_mode = WAL"));
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Exec(connection, QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    Exec(connection, sql);
    sqlite3_close(connection);
}

// A view standing in for `table`: the table's rows under another name.
inline QString ViewInPlaceOf(const QString& table)
{
    return QStringLiteral("ALTER TABLE %1 RENAME TO %1_rows; CREATE VIEW %1 AS SELECT * FROM %1_rows;").arg(table);
}

// Appends an empty page and counts it in the header: every read works, and
// only the check of the pages finds the page that nothing uses.
inline void AddUnusedPage(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    const int pageSize = (uchar(header[16]) << 8 | uchar(header[17])) == 1 ? 65536
                                                                            : (uchar(header[16]) << 8 | uchar(header[17]));
    const quint32 pages = quint32(file.size() / pageSize) + 1;
    ASSERT_TRUE(file.seek(file.size()));
    file.write(QByteArray(pageSize, '\0'));
    ASSERT_TRUE(file.seek(28));
    const char count[4] = {char(pages >> 24), char(pages >> 16), char(pages >> 8), char(pages)};
    file.write(count, 4);
    // The header's page count holds while this equals the change counter.
    ASSERT_TRUE(file.seek(92));
    file.write(header.mid(24, 4));
}

// Overwrites the middle of the page that holds tl_Tile's rows after the first.
inline void DamageTilePage(const QString& path)
{
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(connection, "SELECT rootpage FROM sqlite_master WHERE name = 'tl_Tile'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const int root = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    const int pageSize = uchar(header[16]) << 8 | uchar(header[17]);
    ASSERT_TRUE(file.seek(qint64(root - 1) * pageSize + 8));
    file.write(QByteArray(64, '\x7f'));
}

// SQL that adds `count` tiles to the sample, each a copy of its first tile
// under its own name: a sound catalogue whose check and reads take a while.
inline QString ManyTiles(int count)
{
    return QStringLiteral("INSERT INTO tl_Tile (Title1, SerieID, TypeID, MaterialID, StructureID, GlossID, Geometry) "
                          "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT %1) "
                          "SELECT 'Dlažba ' || n, SerieID, TypeID, MaterialID, StructureID, GlossID, Geometry "
                          "FROM r, (SELECT * FROM tl_Tile ORDER BY ID LIMIT 1)")
        .arg(count);
}

inline QByteArray FileHash(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace hostile
