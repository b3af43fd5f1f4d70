#pragma once

#include "PreviewLayout.h"

#include <QImage>
#include <QWidget>

#include <vector>

// One of the tile form's two previews: the texture clipped to the tile's
// outline (texture preview), or several tiles laid with their joints
// (laying preview). Sizes in whole millimetres, outline points too.
class CCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CCanvas(QWidget* parent = nullptr);

    // A null picture draws the empty canvas.
    void SetTexturePreview(const QImage& picture, int width, const std::vector<QPoint>& outline, int height);
    void SetLayingPreview(const QImage& picture, int width, const std::vector<QPoint>& outline, int height,
                          bool interlock, int cut);
    // Nothing is drawn until the next preview.
    void ClearPicture();

    bool HasPicture() const { return !m_picture.isNull(); }
    const TexturePreviewLayout& TextureLayout() const { return m_texture; }
    const LayingPreviewLayout& LayingLayout() const { return m_laying; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Mode { Texture, Laying };
    void Layout();
    void DrawTile(class QPainter& painter, QPoint origin, const QRect& pictureRect,
                  const std::vector<QPoint>& outline) const;

    QImage m_picture;
    Mode m_mode = Mode::Texture;
    int m_width = 0;
    int m_height = 0;
    int m_cut = 0;
    bool m_interlock = false;
    std::vector<QPoint> m_outline;
    TexturePreviewLayout m_texture;
    LayingPreviewLayout m_laying;
};
