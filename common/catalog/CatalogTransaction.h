#pragma once

#include "CatalogDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// Runs `work` in one transaction of the database: committed when it answers
// true, rolled back when it answers false (its reason then taken from the
// database's LastError()). False with the reason in `error` on any failure.
template <typename Work>
bool RunInTransaction(CatalogDatabase& database, QString& error, Work work)
{
    QSqlDatabase connection = database.Connection();
    if (!connection.transaction()) {
        error = connection.lastError().text();
        return false;
    }
    if (!work()) {
        error = database.LastError();
        connection.rollback();
        return false;
    }
    if (!connection.commit()) {
        error = connection.lastError().text();
        connection.rollback();
        return false;
    }
    return true;
}
