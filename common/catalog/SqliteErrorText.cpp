#include "SqliteErrorText.h"

#include <QRegularExpression>
#include <QSqlError>

#include <sqlite3.h>

QString SqliteErrorText(int resultCode)
{
    if (resultCode == SQLITE_CONSTRAINT_UNIQUE || resultCode == SQLITE_CONSTRAINT_PRIMARYKEY)
        return QStringLiteral("databáze už má záznam se stejnou hodnotou, jakou jedinečný index nedovoluje zopakovat");
    switch (resultCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("databázi právě používá jiný program");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QStringLiteral("soubor databáze je poškozený");
    // Past the ids the programs hold an add is refused before the
    // auto-number runs out: what is left is the disk or the file's size limit.
    case SQLITE_FULL:
        return QStringLiteral("databáze nemá kam zapisovat: na disku není dost místa, nebo soubor dosáhl největší "
                              "velikosti, jakou databáze pojme");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("databáze hodnotu nepřijala (je delší nebo mimo rozsah, který sloupec pojme)");
    case SQLITE_READONLY: return QStringLiteral("databázi lze jen číst, zapisovat do ní nelze");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("k databázi nemáte přístup");
    case SQLITE_IOERR: return QStringLiteral("soubor databáze se nepodařilo přečíst nebo zapsat (chyba disku)");
    case SQLITE_CANTOPEN: return QStringLiteral("soubor databáze nelze otevřít");
    case SQLITE_NOMEM: return QStringLiteral("nedostatek paměti");
    case SQLITE_TOOBIG: return QStringLiteral("hodnota je pro databázi příliš velká");
    case SQLITE_MISMATCH: return QStringLiteral("hodnota nemá typ, který sloupec pojme");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return QStringLiteral("operace s databází byla přerušena");
    case SQLITE_ERROR:
    case SQLITE_SCHEMA: return QStringLiteral("databáze nemá podobu databáze dlaždic (chybí tabulka nebo sloupec)");
    default: break;
    }
    return QStringLiteral("operace s databází se nezdařila (kód %1)").arg(resultCode);
}

QString SqliteErrorText(const QSqlError& error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    // A statement on a table or column the file lacks: the name is worth
    // telling, the rest of the text is not.
    static const QRegularExpression missing(QStringLiteral("no such (table|column): (\\S+)"));
    if (const QRegularExpressionMatch match = missing.match(error.databaseText()); match.hasMatch())
        return (match.captured(1) == QStringLiteral("table") ? QStringLiteral("databáze nemá tabulku %1")
                                                             : QStringLiteral("databáze nemá sloupec %1"))
            .arg(match.captured(2));
    // Which index a repeated value broke: SQLite names its columns, or the
    // index itself where it is made of expressions.
    static const QRegularExpression unique(QStringLiteral("UNIQUE constraint failed: (index '([^']*)'|.*)$"));
    if (const QRegularExpressionMatch match = unique.match(error.databaseText()); match.hasMatch())
        return SqliteErrorText(SQLITE_CONSTRAINT_UNIQUE)
               + (match.captured(2).isEmpty() ? QStringLiteral(" (jedinečný index na %1)").arg(match.captured(1))
                                              : QStringLiteral(" (jedinečný index %1)").arg(match.captured(2)));
    // The driver's own failures carry no code: a statement that could not
    // be run at all.
    return SqliteErrorText(numeric ? code : SQLITE_ERROR);
}
