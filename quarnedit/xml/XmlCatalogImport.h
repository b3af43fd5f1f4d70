#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

class CatalogDatabase;
class ImportLog;
class TransferProgress;

struct XmlImportOptions {
    // Update mode: nothing is deleted; catalogue rows of the same
    // first-language name (and parent) are reused. Else the catalogue is
    // emptied first.
    bool update = false;
    // Where the tiles' pictures lie; they are saved again there at one pixel
    // per millimetre under names made of the tile's size and supply number.
    QString textureRoot;
    QString sizeSeparator = QStringLiteral("x");
    QString nameSeparator = QStringLiteral("_");
    // The creator and modifier of a file that names none.
    QString unknownUser;
    // The date and time that unreadable dates and times become.
    QDateTime now;
    // Where the import log goes (the editor's data folder).
    QString logFolder;
};

struct XmlImportResult {
    enum class Outcome {
        Imported,
        // The file could not be read or lacks a list or a tile's geometry:
        // the catalogue was not touched.
        Refused,
        // A step refused an element or the database failed; the catalogue is
        // as it was before.
        Failed,
        // The user stopped it; the catalogue is as it was before.
        Cancelled,
    };
    Outcome outcome = Outcome::Refused;
    // Faults that defaults made good or that skipped a tile, empty prices
    // included.
    int32_t errorCount = 0;
    // The prices left empty or 0: counted in errorCount, yet to a user a
    // note rather than a fault.
    int32_t emptyPrices = 0;
    // The file's number of languages; -1 when the import did not get there.
    int32_t languageRowCount = -1;
    // What to tell the user before the failure itself: the parser's reason,
    // the element that is missing, the database's error.
    QString message;
    // What to tell the user before the outcome: how an import interrupted
    // before was finished, or which pictures are yet to take their places.
    QString notice;
};

// Reads a whole XML catalogue into the open database: the database row, the
// languages, then types, materials, glosses, structures, lighting, brands,
// families, series and tiles, each reference translated to the rows made or
// found for it. The file is read and its structure checked before anything
// changes, and the whole import runs in one transaction: the catalogue
// changes only when every element was taken, and stays as it was (to the
// byte) after a refusal, a failure or a stop asked through `progress`. The
// pictures saved anew take their places with the catalogue's commit and not
// without it, also across a crash (ImportPictures.h); an import interrupted
// before is finished first. The message of a refusal names the file, the
// element and the reason. The log is written from the start of the first
// step.
XmlImportResult ImportXmlCatalog(CatalogDatabase& database, const QString& path, const XmlImportOptions& options,
                                 ImportLog& log, TransferProgress* progress);
