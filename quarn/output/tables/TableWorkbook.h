#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One sheet of a workbook: a header row of column names, then text cells.
struct WorkbookSheet
{
    QString name;
    QStringList columns;
    QList<QStringList> rows;
};

// Writes the sheets, every cell as text, into a new .xlsx workbook that
// replaces the file at path only once it is complete. False with the
// user's text of why in error otherwise (see filewrite/OutputFiles.h); the
// writer's own words go to the log.
bool WriteTableWorkbook(const QString& path, const QList<WorkbookSheet>& sheets, QString* error);
