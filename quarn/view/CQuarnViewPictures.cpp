// Pictures of the wall for files: the wall, its areas and openings at a
// reduced scale, without anything that only the screen shows.
#include "CQuarnView.h"

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"
#include "numbers/Rounding.h"
#include "pictures/PictureFit.h"
#include "PictureFile.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>

// Draws the wall with every coordinate divided by the scale, in layers: wall fill, laid areas,
// openings, then raster and help lines. RenderImage has already moved the painter to the frame's
// origin.
void CQuarnView::RenderJpg(int32_t scale, QPainter& painter)
{
    if (!m_doc)
        return;
    // A scale of 0 or less counts as 1, which rules out a division by zero.
    const int32_t divisor = std::max(scale, 1);
    const CQuarnSettings& settings = Settings();
    const bool noOutWall = settings.jpgExport.noOutWall;
    const OutlineList& walls = Project().walls;
    QPainterPath wallArea;
    painter.save();
    painter.setPen(noOutWall ? QPen(Qt::NoPen) : m_drawing.outlinePen);
    for (const CAreaContour* wall : walls) {
        const QPainterPath path = wall->BuildPathScaled(divisor);
        painter.setBrush(ViewDrawingObjects::FromColorRef(wall->color));
        painter.drawPath(path);
        // The walls are joined into one shape, which becomes the clip once all of them are filled.
        wallArea = wallArea.united(path);
    }

    m_doc->BuildOpeningDrawRegionScaled(divisor, painter);
    // The clip holds until the painter is restored, so openings and raster lines are cut at the
    // wall's edge too.
    painter.setClipPath(wallArea);
    m_doc->RenderAreasScaled(divisor, painter);

    // Openings come after the areas so that their dark fill covers the tiles beneath.
    painter.setPen(m_drawing.outlinePen);
    painter.setBrush(palette().color(QPalette::Dark));
    for (const CAreaContour* opening : Project().openings)
        painter.drawPath(opening->BuildPathScaled(divisor));

    const CQuarnSettings::Display& display = settings.display;
    Project().paveEnv.RenderRaster(painter, divisor, display.grid && !settings.jpgExport.noGrid,
                                  display.helpLines && !settings.jpgExport.noHlines);
    painter.restore();
}

CQuarnView::PictureFrame CQuarnView::PictureFrameAt(int32_t divisor) const
{
    const int d = std::max(divisor, 1);
    const QSize base = m_transform.workspaceSize;
    const QSize margin = m_transform.margin;
    // Integer division, as every coordinate is divided.
    const int edge = 20 / d;
    // Without the outer wall the frame cuts 20 units off each side. A workspace of 1000 x 600 at
    // divisor 2 has an edge of 10 and gives 480 x 280, with the origin at (-10, -10).
    if (Settings().jpgExport.noOutWall)
        return {QSize(base.width() / d - 2 * edge, base.height() / d - 2 * edge), QPoint(-edge, -edge)};
    // Otherwise the margin less 20 is kept around the wall. The same workspace with margins of 50
    // gives (1000 + 60) / 2 = 530 by 330, with the origin at (15, 15).
    return {QSize((base.width() + 2 * (margin.width() - 20)) / d, (base.height() + 2 * (margin.height() - 20)) / d),
            QPoint((margin.width() - 20) / d, (margin.height() - 20) / d)};
}

// Returns 0 with a painted picture, or -1 with a null one when the size is not positive or the
// image cannot be allocated.
int CQuarnView::PaintPicture(QImage& picture, QSize size, const std::function<void(QPainter&)>& paint)
{
    picture = QImage();
    if (size.width() <= 0 || size.height() <= 0)
        return -1;
    picture = QImage(size, QImage::Format_RGB32);
    if (picture.isNull())
        return -1;
    const CQuarnSettings& settings = Settings();
    // The earlier value is put back at the end rather than false, so a call made during an export
    // does not end the export state.
    const bool previous = ViewState().exportDrawing;
    m_doc->ChangeViewState([](DocumentViewState& state) { state.exportDrawing = true; });
    {
        // The work area's colour wherever the wall leaves the picture
        // uncovered, its margin or, without it, beside a wall that is no
        // rectangle.
        picture.fill(ViewDrawingObjects::FromColorRef(settings.colors.ws));
        // The painter must end before the picture is handed on, hence the block around it.
        QPainter painter(&picture);
        paint(painter);
    }
    m_doc->StepProgress();
    m_doc->ChangeViewState([previous](DocumentViewState& state) { state.exportDrawing = previous; });
    return 0;
}

void CQuarnView::PaintScreenLayersInto(QPainter& painter, const QRect& target)
{
    // Areas laid without textures draw their tiles, not a picture: the
    // screen's layers, scaled as a whole.
    painter.setWindow(QRect(QPoint(0, 0), m_transform.workspaceSize));
    // Window and viewport together do the scaling: a workspace of 1000 x 600 shown in a target of
    // 250 x 150 is drawn at a quarter.
    painter.setViewport(target);
    PaintWallsAndAreas(painter, SceneTarget::Picture);
}

int CQuarnView::RenderImage(QImage& picture, int32_t divisor)
{
    picture = QImage();
    if (!m_doc)
        return -1;
    const int d = std::max(divisor, 1);
    const PictureFrame frame = PictureFrameAt(d);
    const QSize base = m_transform.workspaceSize;
    const bool textured = d > 1 && Settings().display.color;
    // The captures by reference hold because PaintPicture runs the function before it returns.
    return PaintPicture(picture, frame.size, [&](QPainter& painter) {
        if (textured) {
            painter.translate(frame.origin);
            RenderJpg(d, painter);
        } else {
            PaintScreenLayersInto(painter, QRect(frame.origin, QSize(base.width() / d, base.height() / d)));
        }
    });
}

int CQuarnView::RenderPreview(QImage& picture, QSize box)
{
    picture = QImage();
    if (!m_doc || box.width() <= 0 || box.height() <= 0)
        return -1;
    const PictureFrame full = PictureFrameAt(1);
    const QSize base = m_transform.workspaceSize;
    const auto sidesOver = [&](int32_t d) {
        const QSize size = PictureFrameAt(d).size;
        return size.width() > box.width() || size.height() > box.height();
    };
    if (Settings().display.color) {
        // Laying pictures shrink by whole divisors: the least that fits.
        int32_t d = std::max(ViewState().projectPictureScale, 1);
        // The search starts at the project's own scale. A full frame of 1000 x 600 with its
        // margin, in a box of 300 x 300, is 333 wide at 3 and 250 at 4, so 4 is taken. The longer
        // side bounds the loop so that it ends for any box.
        while (sidesOver(d) && d < std::max(full.size.width(), full.size.height()))
            ++d;
        return RenderImage(picture, d);
    }
    // A picture that already fits is not enlarged.
    if (!sidesOver(1))
        return RenderImage(picture, 1);
    const QSize size = FitIntoBox(full.size, box);
    // The tighter side decides. A full frame of 1000 x 600 in a box of 200 x 300 gives 0.2, so a
    // workspace of 940 x 540 at origin (30, 30) lands at (6, 6) with 188 x 108.
    const double scale = std::min(double(box.width()) / full.size.width(), double(box.height()) / full.size.height());
    const QRect target(QPoint(RoundToInt(full.origin.x() * scale), RoundToInt(full.origin.y() * scale)),
                       QSize(RoundToInt(base.width() * scale), RoundToInt(base.height() * scale)));
    return PaintPicture(picture, size, [&](QPainter& painter) { PaintScreenLayersInto(painter, target); });
}

int CQuarnView::RenderImage(QImage& picture)
{
    // Without a document neither settings nor view state is read; the call below then returns -1.
    const bool reduced = m_doc && Settings().display.color;
    return RenderImage(picture, reduced ? ViewState().projectPictureScale : 1);
}

bool CQuarnView::SavePicture(const QString& path, int32_t scale)
{
    QImage picture;
    // Nothing is written unless the picture was made. The leading colons reach the free function,
    // which this method's name would hide.
    return RenderImage(picture, scale) == 0 && ::SavePicture(picture, path);
}
