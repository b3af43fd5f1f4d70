#pragma once

#include <QDateTime>
#include <QString>

class CatalogDatabase;
class TransferProgress;

struct XmlExportResult {
    bool ok = false;
    // Why it failed: a database error, a tile whose geometry record cannot
    // be read (named by its title), the file that could not be written.
    // Empty when no more than the failure itself is to be said.
    QString error;
};

// Writes the whole open catalogue into an XML catalogue file at `path`: the
// tl_Database row (added first, with `identification` and `now`, when the
// table is empty), every language and every row of the catalogue tables in
// rowid order. The document is built in memory and written in one atomic
// save at the end: a failure leaves no file and an existing one as it was.
// An empty tl_Language fails the export.
XmlExportResult ExportXmlCatalog(CatalogDatabase& database, const QString& path, const QString& identification,
                                 const QDateTime& now, TransferProgress* progress);
