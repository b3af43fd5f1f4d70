#pragma once

// What the program's exports hold, read back by independent readers: the
// DXF drawing through ezdxf, the budget table as the text it is.

#include "EzdxfReader.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>

// The outlines on the layer that are axis-aligned squares of the side (mm).
inline int SquaresOn(const QJsonObject& drawing, const QString& layer, double side)
{
    int squares = 0;
    for (const auto& entry : ezdxf_reader::EntitiesOn(drawing, layer)) {
        const QJsonObject entity = entry.toObject();
        if (entity[QStringLiteral("type")] != QStringLiteral("POLYLINE"))
            continue;
        QList<double> xs;
        QList<double> ys;
        for (const auto& point : entity[QStringLiteral("points")].toArray()) {
            const double x = point.toArray()[0].toDouble();
            const double y = point.toArray()[1].toDouble();
            if (!xs.contains(x))
                xs << x;
            if (!ys.contains(y))
                ys << y;
        }
        if (xs.size() == 2 && ys.size() == 2 && std::abs(std::abs(xs[1] - xs[0]) - side) < 1
            && std::abs(std::abs(ys[1] - ys[0]) - side) < 1)
            ++squares;
    }
    return squares;
}

// The squares of the side on the layers whose names hold the text (a tile's
// title: its layer is "<number>_<title>...").
inline int SquaresOnLayersNamed(const QJsonObject& drawing, const QString& text, double side)
{
    int squares = 0;
    for (const auto& entry : drawing[QStringLiteral("layers")].toArray()) {
        const QString name = entry.toObject()[QStringLiteral("name")].toString();
        if (name.contains(text))
            squares += SquaresOn(drawing, name, side);
    }
    return squares;
}

// The budget table saved as CSV: UTF-16 after its byte-order mark, rows
// ending in CR LF, cells split at semicolons.
inline QList<QStringList> BudgetRows(const QString& path)
{
    QFile table(path);
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = table.readAll().mid(2);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    QList<QStringList> rows;
    for (const QString& row : text.split(QStringLiteral("\r\n")))
        rows << row.split(u';');
    return rows;
}

// Whether a row of the budget counts the tile (its name in the fourth cell)
// with that number of pieces (the tenth cell).
inline bool BudgetCounts(const QList<QStringList>& rows, const QString& tile, int pieces)
{
    for (const QStringList& cells : rows) {
        if (cells.size() > 9 && cells[3] == tile && cells[9] == QString::number(pieces))
            return true;
    }
    return false;
}
