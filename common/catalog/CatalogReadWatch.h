#pragma once

#include <QString>

// Someone watching the catalogue reads of one thread: a program's window
// that shows a long read's progress and offers to stop it. Reads on other
// threads (the picture importer's worker) are not its concern: they stop by
// their own flag.
class CatalogReadWatch
{
public:
    virtual ~CatalogReadWatch() = default;

    // Called a few times a second while a read of the catalogue at `path`
    // runs, from inside SQLite (no statement may be run here). `done` is
    // the share of the file's pages read so far by the running statement,
    // 0 to 1. False stops the read at once, as the user's stop: the read
    // fails with SQLITE_INTERRUPT and the file is not taken as faulty.
    virtual bool Continue(const QString& path, double done) = 0;
};

// Watches the reads of every catalogue connection on the calling thread
// from now on (null: no one); the watch must outlive its use. One per
// process: the programs set their window at start.
void WatchCatalogReads(CatalogReadWatch* watch);

// The watch of the calling thread's reads, or null.
CatalogReadWatch* CatalogReadWatchOfThisThread();

// How long one step of a statement on a catalogue of `fileBytes` may run
// before it is stopped as a file made to hang the program: a fixed part
// for a small file and time to read every page of a large one from a slow
// disk. A sound catalogue of two gigabytes is checked well within it.
int CatalogStatementLimit(qint64 fileBytes);
