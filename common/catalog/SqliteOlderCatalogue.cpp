/*
 * Opens an older catalogue's SQLite file read-only and hands its contents over as rows of named
 * values or as one tile's outline bytes. Open settles what kind of file it is, rolls back an
 * interrupted write, connects, installs the guard, checks the tables and last prepares the join.
 * ReadTable and Geometrie then work on that one connection and give nullopt when none is open or a
 * read fails. The reason for a failure lies in m_lastError, which the next failure overwrites.
 */
#include "SqliteOlderCatalogue.h"

#include "CatalogFileCheck.h"
#include "CatalogReadFailure.h"
#include "DatabaseFile.h"
#include "SqliteStatement.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>


namespace {

// The join the older catalogue's readers have always checked a file with:
// every table a tile refers to, by the columns that refer to it.
constexpr char joinCheck[] =
    "SELECT * FROM tblFliesen, tblSerie, tblHersteller, tblGlanzMatt, tblMaterialien, "
    "tblStrukturen, tblTyp WHERE tblFliesen.MaterialID = tblMaterialien.ID "
    "AND tblFliesen.StrukturID = tblStrukturen.ID AND tblFliesen.\"Glanz/Matt\" = tblGlanzMatt.ID "
    "AND tblFliesen.Typ = tblTyp.ID AND tblFliesen.SerienID = tblSerie.ID "
    "AND tblFliesen.HerstellerID = tblHersteller.ID";

// The stored type is asked first and picks the matching getter, so SQLite converts no value to
// another type. Text and blob bytes are copied, since SQLite's pointers hold only until the next
// step or the finalising. NULL becomes an invalid QVariant.
QVariant ColumnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    // For a blob of length zero SQLite returns a null pointer; with size 0 that makes an empty
    // QByteArray.
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default: return QVariant();
    }
}

// Every table the conversion reads; the texture parameters are not joined and
// older files may lack them.
std::vector<ExpectedCatalogTable> ExpectedTables()
{
    std::vector<ExpectedCatalogTable> tables;
    for (const OlderTable table : {OlderTable::Typ, OlderTable::Materialien, OlderTable::GlanzMatt,
                                   OlderTable::Strukturen, OlderTable::TexturParameter, OlderTable::Hersteller,
                                   OlderTable::Serie, OlderTable::Fliesen})
        tables.push_back({OlderTableName(table), {}, table == OlderTable::TexturParameter});
    return tables;
}

} // namespace

SqliteOlderCatalogue::~SqliteOlderCatalogue()
{
    Close();
}

SqliteOlderCatalogue::OpenResult SqliteOlderCatalogue::Open(const QString& path)
{
    // Lets one object open several files in turn: without it the earlier connection would leak
    // when m_connection is overwritten.
    Close();
    const DatabaseFileKind kind = InspectDatabaseFile(path);
    if (kind == DatabaseFileKind::Access) {
        m_lastError = AccessRefusal(path);
        return OpenResult::AccessFile;
    }
    if (kind != DatabaseFileKind::SQLite) {
        m_lastError = DatabaseFileProblem(kind, path);
        return OpenResult::NotOlderCatalogue;
    }
    // A read-only connection cannot roll an interrupted write back and
    // would call the file damaged: the roll-back comes first, as at a
    // catalogue's open.
    const bool journalRolledBack = HasHotJournal(path);
    if (journalRolledBack) {
        QString error;
        // Both other outcomes return, so past this switch journalRolledBack means that the
        // roll-back succeeded; RefusedAtOpen is told so further down.
        switch (RollBackJournal(path, error)) {
        case JournalRollBack::RolledBack:
            break;
        case JournalRollBack::InUse:
            m_lastError = CatalogInUseMessage(path);
            return OpenResult::NotOlderCatalogue;
        case JournalRollBack::Failed:
            m_lastError = error;
            return OpenResult::NotOlderCatalogue;
        }
    }
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. SQLite may
    // hand out a connection even when opening fails, so this failure too goes through Refuse,
    // which closes it.
    const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_connection, SQLITE_OPEN_READONLY,
                                     nullptr);
    // Kept for FailRead, whose callers no longer have the path at hand.
    m_path = path;
    if (code != SQLITE_OK || !m_guard.Install(m_connection, kLockWaitMilliseconds, path))
        return Refuse(CatalogReadFailure(path, code));
    // A problem without an SQLite code concerns what the file holds; one with a code is a read
    // that failed, and there a stop by the guard takes precedence over the problem's own message.
    if (const std::optional<CatalogFileProblem> problem = CheckCatalogFile(m_connection, path, ExpectedTables()))
        return Refuse(!problem->sqliteCode ? RefusedAtOpen(problem->message, journalRolledBack)
                      : m_guard.Stopped()  ? CatalogReadStopped(path)
                                           : problem->message);
    // Preparing the join resolves every table and column it names.
    const SqliteStatement join(m_connection, QByteArray(joinCheck));
    // The join is only prepared, never stepped, so no row is read. The error text is copied into a
    // QString before Refuse closes the connection that owns it, and a statement that failed to
    // prepare leaves nothing to hold the connection open.
    if (!join.Prepared())
        return Refuse(QString::fromUtf8(sqlite3_errmsg(m_connection)));
    return OpenResult::Opened;
}

// Close leaves m_lastError alone, so the message outlives the connection.
SqliteOlderCatalogue::OpenResult SqliteOlderCatalogue::Refuse(const QString& message)
{
    Fail(message);
    Close();
    return OpenResult::NotOlderCatalogue;
}

// The guard comes off while its connection still exists. SQLite ignores closing a null connection,
// so this may run repeatedly or before any Open.
void SqliteOlderCatalogue::Close()
{
    m_guard.Uninstall();
    sqlite3_close(m_connection);
    m_connection = nullptr;
}

// Gives the whole table in order of ID or nothing: an empty table is an empty vector, a failure
// nullopt.
std::optional<std::vector<OlderRow>> SqliteOlderCatalogue::ReadTable(OlderTable table)
{
    if (!m_connection) {
        Fail(QStringLiteral("No older catalogue is open."));
        return std::nullopt;
    }
    // The name comes from the enumeration only.
    const SqliteStatement select(m_connection, "SELECT * FROM " + OlderTableName(table).toUtf8() + " ORDER BY ID");
    if (!select.Prepared()) {
        FailRead(select.Code());
        return std::nullopt;
    }
    sqlite3_stmt* statement = select.Get();
    const int columns = sqlite3_column_count(statement);
    std::vector<OlderRow> rows;
    int code;
    // The last code tells a finished table (SQLITE_DONE) from an error. Values are stored under
    // their column names, so the order of columns in the file does not matter.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        OlderRow row;
        for (int column = 0; column < columns; ++column)
            row.Set(QString::fromUtf8(sqlite3_column_name(statement, column)), ColumnValue(statement, column));
        rows.push_back(std::move(row));
    }
    // Rows read before the error are dropped, so a caller never takes part of a table for all of
    // it.
    if (code != SQLITE_DONE) {
        FailRead(code);
        return std::nullopt;
    }
    return rows;
}

// A tile whose Geometrie is NULL gives an empty array, not nullopt; nullopt means no connection, a
// failed read or no such tile.
std::optional<QByteArray> SqliteOlderCatalogue::Geometrie(int32_t tileId)
{
    if (!m_connection) {
        Fail(QStringLiteral("No older catalogue is open."));
        return std::nullopt;
    }
    const SqliteStatement select(m_connection, QByteArray("SELECT Geometrie FROM tblFliesen WHERE ID = ?"));
    if (!select.Prepared()) {
        FailRead(select.Code());
        return std::nullopt;
    }
    sqlite3_bind_int(select.Get(), 1, tileId);
    const int code = sqlite3_step(select.Get());
    if (code == SQLITE_ROW)
        return ColumnValue(select.Get(), 0).toByteArray();
    // SQLITE_DONE at the first step means that the query worked but no row has this ID.
    if (code != SQLITE_DONE)
        FailRead(code);
    else
        Fail(QStringLiteral("The older catalogue has no tile %1.").arg(tileId));
    return std::nullopt;
}

QString SqliteOlderCatalogue::AccessRefusal(const QString& path)
{
    return QStringLiteral("\"%1\" is a Microsoft Access database. Access catalogues cannot be read "
                          "here; only older catalogues converted to SQLite can be imported.")
        .arg(QDir::toNativeSeparators(path));
}

bool SqliteOlderCatalogue::Fail(const QString& message)
{
    m_lastError = message;
    return false;
}

bool SqliteOlderCatalogue::FailRead(int sqliteCode)
{
    return Fail(CatalogReadFailure(m_path, sqliteCode));
}
