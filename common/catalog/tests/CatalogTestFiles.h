#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// Files the catalogue tests put where a database is looked for.

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The first page of an Access 2000 database as far as it tells what it is;
// engine is read as its 16 bytes.
inline QByteArray AccessHeader(const char* engine = "Standard Jet DB")
{
    QByteArray header = QByteArray::fromHex("00010000") + QByteArray(engine, 16);
    header.append(2048 - header.size(), '\0');
    return header;
}
