#pragma once

class QImage;
class QPainter;
class QRect;
class QSize;
class QWidget;

// What the output commands (exports, offer, printing, reports) need of the
// design view: pictures of what it shows and whether that is a pattern. The
// design view (CQuarnView) implements it; the commands' tests use the view.
class IOutputView {
public:
    virtual ~IOutputView() = default;

    // The window over which the commands' dialogs open.
    virtual QWidget* Widget() = 0;
    // Pattern design shows the active pattern instead of the wall.
    virtual bool IsPatternMode() const = 0;

    // The project's picture at the document's picture divisor when textures
    // are shown, else at full size: 0, or -1 when it cannot be made.
    virtual int RenderImage(QImage& picture) = 0;
    // The offer's plan preview, fitted into the box (pixels): 0, or -1 when
    // it cannot be made.
    virtual int RenderPreview(QImage& picture, QSize box) = 0;
    // The wall and its areas (the pattern in pattern design) as printed: the
    // work area fitted into the target (device units of the painter) and
    // centred in the room it leaves.
    virtual void PaintPrintedPicture(QPainter& painter, const QRect& target) = 0;

    // The busy cursor while an export runs.
    virtual void SetBusy(bool busy) = 0;
    // The scene is drawn again (after objects were removed).
    virtual void Redraw() = 0;
};
