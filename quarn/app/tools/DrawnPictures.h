#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

// What the tool's drawings share: the ink of their texts and lines, and
// where a picture is written.

inline const QColor kInk(40, 40, 40);

// Writes the picture as <folder>/bitmaps/<id>.png; false when it could not
// be written.
inline bool SaveBitmap(const QImage& image, const QString& folder, int id)
{
    return image.save(QDir(folder).filePath(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
}
