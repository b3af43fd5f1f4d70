#pragma once

#include <QString>

#include <functional>

class QObject;

// A read of a catalogue that may run long, to be run where the program
// can still show its progress and take the user's stop.
struct WatchedCatalogRead {
    QString path;
    // The read itself: statements on a connection to `path` only, nothing
    // of the program's (it may run on another thread).
    std::function<void()> run;
    // The share of the file read so far, 0 to 1; may be asked from any
    // thread while `run` runs.
    std::function<double()> done;
    // Stops the running read at once, as the user's stop; may be called
    // from any thread while `run` runs.
    std::function<void()> stop;
};

// Someone watching the catalogue reads of one thread: a program's window
// that shows a long read's progress and offers to stop it. Reads on other
// threads (the picture importer's worker) are not its concern: they stop by
// their own flag.
class CatalogReadWatch
{
public:
    virtual ~CatalogReadWatch() = default;

    // Called a few times a second while a read of the catalogue at `path`
    // runs on the watched thread, from inside SQLite (no statement may be
    // run here, and nothing of the program's). `done` is the share of the
    // file's pages read so far by the running statement, 0 to 1. False
    // stops the read at once, as the user's stop: the read fails with
    // SQLITE_INTERRUPT and the file is not taken as faulty.
    virtual bool Continue(const QString& path, double done) = 0;

    // Runs a read the watched thread would otherwise block on: here in
    // place, with Continue asked as it goes. A program's window runs it on
    // a thread of its own and waits for it, answering the user meanwhile.
    virtual void Wait(const WatchedCatalogRead& read) { read.run(); }
};

// Watches the reads of every catalogue connection on the calling thread
// from now on (null: no one); the watch must outlive its use. One per
// process: the programs set their window at start.
void WatchCatalogReads(CatalogReadWatch* watch);

// The watch of the calling thread's reads, or null.
CatalogReadWatch* CatalogReadWatchOfThisThread();

// Held on a thread while it waits for a watched read, and by code that
// opens catalogues and tells the user of each (the start's open of the
// listed catalogues): until the last one held goes, CatalogReadWaiting is
// true and calls put off by AfterCatalogReadWait wait.
class CatalogReadGate
{
public:
    CatalogReadGate();
    ~CatalogReadGate();
    CatalogReadGate(const CatalogReadGate&) = delete;
    CatalogReadGate& operator=(const CatalogReadGate&) = delete;
};

// Runs the read through the calling thread's watch (its Wait), or in place
// when there is none. While a watch waits for it, the thread's code that
// would begin another catalogue read asks CatalogReadWaiting and puts
// itself off with AfterCatalogReadWait.
void RunWatchedCatalogRead(const WatchedCatalogRead& read);

// Whether a gate is held on the calling thread: what runs meanwhile (a
// call queued before the read began, delivered by the wait or by a box
// telling of a catalogue) must not enter the code that waits, nor start a
// read of its own.
bool CatalogReadWaiting();

// Calls `call` once the calling thread's last gate has gone (at once when
// none is held), unless `context` is gone by then; the calls put off run
// in the order they came, each in a later turn of the event loop.
void AfterCatalogReadWait(QObject* context, std::function<void()> call);

// How long one step of a statement on a catalogue of `fileBytes` may run
// before it is stopped as a file made to hang the program: a fixed part
// for a small file and time to read every page of a large one from a slow
// disk. A sound catalogue of two gigabytes is checked well within it.
int CatalogStatementLimit(qint64 fileBytes);
