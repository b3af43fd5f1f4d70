#pragma once

#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

// A fresh tile database copied from the built template, open without a
// password, in a folder of its own.
class CatalogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("tiles.mdb"));
        QString error;
        ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), path, error))
            << error.toStdString();
        ASSERT_EQ(database.Open(path, QString()), CatalogDatabase::OpenResult::Opened)
            << database.LastError().toStdString();
    }

    // The first column of the first row of a query the test writes itself.
    QVariant Scalar(const QString& sql)
    {
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        return query.next() ? query.value(0) : QVariant();
    }

    void Execute(const QString& sql)
    {
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
    }

    int32_t Insert(const QString& table, const CatalogRecord& record)
    {
        const std::optional<int32_t> id = database.InsertRow(table, record);
        EXPECT_TRUE(id.has_value()) << database.LastError().toStdString();
        return id.value_or(-1);
    }

    QTemporaryDir folder;
    QString path;
    CatalogDatabase database;
};
