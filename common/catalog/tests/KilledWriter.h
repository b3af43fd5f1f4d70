#pragma once

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// A program killed in the middle of a write to the SQLite file at `path`:
// in a process of its own, it changes every row's `column` of `table` to
// 'zmizí' and adds 5,000 rows, its cache kept so small that the changes
// reach the file before the commit, then kills itself. A hot journal stays
// beside the file; the file's own pages hold the unfinished write.
inline void KillWriterInTheMiddle(const QString& path, const QString& table, const QString& column)
{
    QProcess writer;
    writer.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import os, signal, sqlite3, sys\n"
                                 "table, column = sys.argv[2], sys.argv[3]\n"
                                 "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                 "c.execute('PRAGMA cache_size = 2')\n"
                                 "c.execute('BEGIN')\n"
                                 "c.execute(f\"UPDATE {table} SET {column} = 'zmizí'\")\n"
                                 "c.execute(f'INSERT INTO {table} ({column}) WITH RECURSIVE n(i) AS "
                                 "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                 "SELECT hex(randomblob(100)) FROM n')\n"
                                 "os.kill(os.getpid(), signal.SIGKILL)\n"),
                  path, table, column});
    ASSERT_TRUE(writer.waitForFinished(60000));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();
}
