/*
 * Ties a prepared statement's lifetime to a C++ object: the constructor prepares, the destructor
 * finalises, and callers ask Prepared before they step Get.
 */
#pragma once

#include <QByteArray>

#include <sqlite3.h>

// One prepared SQLite statement, finalised on every path.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* connection, const QByteArray& sql)
    {
        m_code = sqlite3_prepare_v2(connection, sql.constData(), static_cast<int>(sql.size()), &m_statement,
                                    nullptr);
    }
    ~SqliteStatement() { sqlite3_finalize(m_statement); }
    // A copy would finalise the same statement twice.
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // SQL that is empty or only a comment prepares with SQLITE_OK but no statement, hence both
    // tests.
    bool Prepared() const { return m_code == SQLITE_OK && m_statement; }
    // SQLite's result code of the preparation.
    int Code() const { return m_code; }
    sqlite3_stmt* Get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
    int m_code = SQLITE_ERROR;
};
