#pragma once

#include <cstdint>

class CImportLog;
class ImportProgress;
struct ImportCounters;
struct ImportOptions;

// How an import run ended: the code the worker reports to the dialog.
enum ImportEnd : int32_t {
    kImportFinished = 0,
    kImportFailed = 1,
    kImportStopped = 2,
};

// One whole import run (the worker's work): opens the target on a
// connection of its own, removes in update mode the tiles whose pictures are
// gone, walks the picture tree and adds a tile for every picture (skipping
// in update mode those already there), and after a complete walk removes
// what the run left empty. Pictures are decoded, rescaled and saved on
// `threadCount` threads, a few at a time; their rows are written on the
// calling thread in walk order, so the catalogue is the same for any thread
// count. Each tile is written whole or not at all. The stop request is
// tested before every picture; a stopped or failed run leaves the tiles
// written so far and removes nothing.
ImportEnd RunPictureImport(const ImportOptions& options, ImportCounters& counters, CImportLog& log,
                           ImportProgress& progress, int threadCount);
