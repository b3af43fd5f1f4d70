#pragma once

// What the program's exports hold, read back by independent readers: the
// DXF drawing through ezdxf, the budget table as the text it is.

#include "EzdxfReader.h"

#include <QFile>
#include <QLineF>
#include <QPointF>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

// The outlines on the layer that are squares of the side (mm) whose edges
// run at the angle (degrees, taken modulo a quarter turn): axis-aligned
// ones by default.
inline int SquaresOn(const QJsonObject& drawing, const QString& layer, double side, double angle = 0.0)
{
    const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 0.5; };
    const auto quarterTurnsApart = [](double a, double b) {
        const double apart = std::fmod(std::abs(a - b), 90.0);
        return std::min(apart, 90.0 - apart) < 0.5;
    };
    int squares = 0;
    for (const auto& entry : ezdxf_reader::EntitiesOn(drawing, layer)) {
        const QJsonObject entity = entry.toObject();
        if (entity[QStringLiteral("type")] != QStringLiteral("POLYLINE"))
            continue;
        QList<QPointF> corners;
        for (const auto& point : entity[QStringLiteral("points")].toArray()) {
            const QPointF corner(point.toArray()[0].toDouble(), point.toArray()[1].toDouble());
            if (corners.isEmpty() || (!near(corner, corners.front()) && !near(corner, corners.back())))
                corners << corner;
        }
        if (corners.size() != 4)
            continue;
        bool square = true;
        for (int i = 0; i < 4; ++i) {
            const QLineF edge(corners[i], corners[(i + 1) % 4]);
            square = square && std::abs(edge.length() - side) < 1 && quarterTurnsApart(edge.angle(), angle);
        }
        squares += square;
    }
    return squares;
}

// The squares of the side at the angle on the layers whose names hold the
// text (a tile's title: its layer is "<number>_<title>...").
inline int SquaresOnLayersNamed(const QJsonObject& drawing, const QString& text, double side, double angle = 0.0)
{
    int squares = 0;
    for (const auto& entry : drawing[QStringLiteral("layers")].toArray()) {
        const QString name = entry.toObject()[QStringLiteral("name")].toString();
        if (name.contains(text))
            squares += SquaresOn(drawing, name, side, angle);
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
