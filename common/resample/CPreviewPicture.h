#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

class QPainter;
class QString;

// The preview of a pattern file in the open-pattern file dialog: the JPEG
// picture saved beside the pattern, drawn fitted into the dialog's box.
class CPreviewPicture
{
public:
    virtual ~CPreviewPicture() = default;

    // Drops the current picture and loads the file named as the path up to
    // and including its last "." followed by "jpg" ("a.xml" -> "a.jpg"; a
    // path without a dot names the file "jpg"). False when nothing could be
    // loaded; there is then no picture.
    virtual bool Load(const QString& path);
    // Nothing without a picture; else the picture stretched smoothly into
    // its fit rectangle in the box, offset by (x, y).
    virtual void Draw(QPainter& painter, int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight) const;
    // The file dialog's fit: the longer side of the picture becomes at most
    // the box's, the other keeps the aspect (integer division); the
    // rectangle is centred in the box (offsets truncated toward zero). It is
    // never larger than the picture.
    virtual QRect FitRect(int32_t pictureWidth, int32_t pictureHeight, int32_t boxWidth, int32_t boxHeight) const;

    bool HasPicture() const { return !m_picture.isNull(); }
    const QImage& Picture() const { return m_picture; }

private:
    QImage m_picture;
};
