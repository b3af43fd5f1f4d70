#pragma once

#include "files/AtomicFileSet.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class CatalogDatabase;

// The pictures that an XML catalogue import saves anew, kept in step with
// the catalogue. While the import runs each picture is written aside (an
// AtomicFileSet whose journal lies beside the catalogue from the first
// picture on, so that a crash leaves nothing aside that the next open does
// not find); no picture in use changes. Just before the catalogue's commit the set's journal is written
// naming a mark that the same transaction stores in the catalogue (its
// user version, counted up by each import); after the commit the pictures
// take their places. A crash
// at any instant thus leaves what the next open of the catalogue, or the
// next import, puts right (FinishInterruptedImport): the pictures before
// the import when its transaction did not commit, the new ones when it did.
class ImportPictures
{
public:
    explicit ImportPictures(CatalogDatabase& database);

    // The picture's coming content; false when it could not be written
    // aside. A name too long for a file fails that picture alone; any other
    // failure fails every later picture and Prepare, since the pictures go
    // in place whole or not at all.
    bool Add(const QString& path, const QByteArray& bytes);
    // The picture goes with the others (a picture no tile names any more).
    void Remove(const QString& path);
    // Inside the import's transaction, just before its commit: the mark in
    // the catalogue and the pictures' journal. False, with the reason in
    // failure, when either could not be written (the import then does not
    // commit, and the pictures stay as they were).
    bool Prepare(QString& failure);
    // After the commit: every picture in its place. False, with the reason
    // in failure, when one could not be put there; the journal then stays
    // and the next open of the catalogue finishes it.
    bool Finish(QString& failure);

private:
    CatalogDatabase& m_database;
    platform::AtomicFileSet m_pictures;
};

// What an import interrupted before left, finished: for the user, the
// string's id and text; an empty text when no import was interrupted.
// unresolved: the pictures could not be put as the catalogue holds them
// (its journal stays); no import may run until that is settled.
struct InterruptedImport
{
    uint32_t id = 0;
    QString text;
    bool unresolved = false;
};

// The import's journal acts only in the catalogue's folder and below the
// texture root (empty: none). What a killed import left of its log in the
// log's folder goes too.
InterruptedImport FinishInterruptedImport(CatalogDatabase& database, const QString& textureRoot,
                                          const QString& logFolder);
