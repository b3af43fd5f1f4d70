#pragma once

#include "XmlIdMap.h"

#include <QString>

#include <cstdint>

class CatalogDatabase;
class ImportLog;
class TransferProgress;

// What every step of an XML catalogue import shares: the target, the log,
// the progress window, the id maps and the count of faults that defaults
// made good or that skipped a tile.
struct XmlImportContext {
    CatalogDatabase& database;
    ImportLog& log;
    TransferProgress* progress = nullptr;
    XmlIdMaps maps;
    int32_t errorCount = 0;
    // Why the import failed, for the user (a database error).
    QString failure;

    // Logs line 800 with the database's error and keeps it as the failure.
    void DatabaseFailure();
    // Logs the line of string `lineId`.
    void LogLine(uint32_t lineId, const QString& suffix = {});
};
