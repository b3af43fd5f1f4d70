#pragma once

#include "TileGeometryRecord.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CatalogDatabase;
class CTileEntryList;

// A tile whose geometry record could not be read: it is listed without a
// size, and the load names it afterwards.
struct TileGeometryFault {
    int32_t tileId = 0;
    QString title;
    TileGeometryStatus status = TileGeometryStatus::Ok;
};

struct TileLoadResult {
    // False on a database error (`error` holds its text); the entries read
    // until then stay in the list.
    bool ok = true;
    QString error;
    std::vector<TileGeometryFault> faults;
};

// Called once with (0, total) before the first tile and with (n, total)
// after the n-th.
using TileLoadProgress = std::function<void(int32_t done, int32_t total)>;

// Reads every tile with its serie, family and brand in one join, in the
// order the tiles were added, parsing each geometry record as it goes, and
// puts each in front of the list (so the list shows the newest first).
// Tiles whose serie, family or brand row is missing are left out. Names are
// read in `readingLanguage` (1 to 5; any other value reads nothing and
// fails). The list is emptied first.
TileLoadResult LoadTileEntries(CatalogDatabase& database, int readingLanguage, CTileEntryList& list,
                               const TileLoadProgress& progress = {});

// One line a fault ("<title> (ID <id>): <reason>"), for the message after
// the load; empty when there is none.
QString TileGeometryFaultReport(const std::vector<TileGeometryFault>& faults);
