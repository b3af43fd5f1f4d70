/*
 * Builds Czech messages from a path, an opening's reason text or an SQLite result code; it opens
 * no file and keeps no state. CatalogReadFailure tests for a lock first and hands that case to
 * CatalogInUseMessage, so the wording for a busy file is the same however it is reached.
 */
#include "CatalogReadFailure.h"

#include "DatabaseFile.h"

#include <QDir>
#include <QString>

#include <sqlite3.h>

QString CatalogInUseMessage(const QString& path)
{
    return QStringLiteral("Databázi „%1“ právě používá jiný program.").arg(QDir::toNativeSeparators(path));
}

QString RefusedAtOpen(const QString& reason, bool journalRolledBack)
{
    // Both endings start with a space and a capital letter, so `reason` has to be a finished
    // sentence without a trailing space.
    return reason
           + (journalRolledBack
                  ? QStringLiteral(" Takovou databázi programy neotevřou. Nedokončený zápis, který u ní zůstal v "
                                   "žurnálu, byl přitom vrácen; jinak nebyla změněna.")
                  : QStringLiteral(" Takovou databázi programy neotevřou; nebyla změněna."));
}

QString CatalogReadStopped(const QString& path)
{
    return QStringLiteral("Čtení databáze „%1“ bylo přerušeno. Databáze tím odmítnuta není; lze ji otevřít znovu.")
        .arg(QDir::toNativeSeparators(path));
}

QString CatalogReadFailure(const QString& path, int sqliteCode)
{
    // Gets the whole code, before the mask below drops the extended part.
    if (IsLockedElsewhere(sqliteCode))
        return CatalogInUseMessage(path);
    const QString file = QDir::toNativeSeparators(path);
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff gives 10, SQLITE_IOERR.
    switch (sqliteCode & 0xff) {
    case SQLITE_INTERRUPT:
        return QStringLiteral("Čtení databáze „%1“ bylo zastaveno: trvalo déle, než databáze dlaždic její velikosti "
                              "potřebuje. Databáze tím odmítnuta není; lze ji otevřít znovu.")
            .arg(file);
    case SQLITE_TOOBIG:
        return QStringLiteral("Databáze „%1“ obsahuje hodnotu delší, než databáze dlaždic dovoluje.").arg(file);
    case SQLITE_NOMEM:
        return QStringLiteral("Pro čtení databáze „%1“ není dost paměti.").arg(file);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
        return QStringLiteral("Databáze „%1“ je poškozená a nelze ji přečíst celou.").arg(file);
    default:
        return QStringLiteral("Databázi „%1“ nelze přečíst: soubor je poškozený nebo to není databáze dlaždic.")
            .arg(file);
    }
}
