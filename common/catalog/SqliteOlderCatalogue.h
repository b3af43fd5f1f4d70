#pragma once

#include "CatalogConnectionGuard.h"
#include "IOlderCatalogue.h"

struct sqlite3;

// An older catalogue held in an SQLite file with the older schema
// (schema/older_catalog.sql), opened read-only: the file is never changed,
// nor created when missing. The file may come from anywhere: it is read
// under the guards for untrusted files and checked as a tile database is
// (CatalogFileCheck.h: no trigger or view, tables that are tables, sound
// pages).
class SqliteOlderCatalogue : public IOlderCatalogue {
public:
    enum class OpenResult {
        Opened,
        // A real Access file: no engine for it here.
        AccessFile,
        // Missing, unreadable, not SQLite, or without the older tables and
        // their joined columns (a tile database of the current schema too).
        NotOlderCatalogue,
    };

    SqliteOlderCatalogue() = default;
    ~SqliteOlderCatalogue() override;
    SqliteOlderCatalogue(const SqliteOlderCatalogue&) = delete;
    SqliteOlderCatalogue& operator=(const SqliteOlderCatalogue&) = delete;

    // Opens the file and checks it and that the seven joined tables and the
    // columns that join them are there. On failure nothing stays open and
    // LastError() says why.
    OpenResult Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_connection != nullptr; }

    std::optional<std::vector<OlderRow>> ReadTable(OlderTable table) override;
    std::optional<QByteArray> Geometrie(int32_t tileId) override;
    QString LastError() const override { return m_lastError; }

    // The message for an Access file at `path`.
    static QString AccessRefusal(const QString& path);

private:
    bool Fail(const QString& message);
    // A failed step or preparation, told in Czech.
    bool FailRead(int sqliteCode);
    OpenResult Refuse(const QString& message);

    sqlite3* m_connection = nullptr;
    QString m_path;
    QString m_lastError;
    CatalogConnectionGuard m_guard;
};
