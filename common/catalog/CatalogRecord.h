#pragma once

#include <QString>
#include <QVariant>

#include <vector>

// The values of one row to be written, each named by its catalogue column.
// A null QVariant writes NULL. The writer converts each value the way its
// column keeps it (CatalogValue.h).
struct CatalogField {
    QString column;
    QVariant value;
};

using CatalogRecord = std::vector<CatalogField>;
