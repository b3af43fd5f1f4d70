#include "area/CTileArea.h"

#include "area/TileAreaRoles.h"
#include "host/IEngineDialogs.h"
#include "host/IEngineRandom.h"
#include "host/IEngineSettings.h"
#include "PictureBands.h"
#include "PictureFile.h"
#include "plan/LayingPlan.h"
#include "ResampleBitmap.h"
#include "texture/ITextureProgress.h"
#include "texture/SplitTextureGrid.h"

#include "ui/Clock.h"
#include "ui/UiServices.h"
#include "EngineStringIds.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <limits>

namespace {

QColor ColorFromRef(uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

// A filled 24-bit picture; null when it cannot be made (no or a huge size).
QImage NewPicture(int64_t width, int64_t height, uint32_t background)
{
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (width <= 0 || height <= 0 || width > kMax || height > kMax)
        return QImage();
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_BGR888);
    if (!picture.isNull())
        picture.fill(ColorFromRef(background));
    return picture;
}

// The most a texture picture may hold after its reduction: a wall of 100 m
// by 3 m at half size is 225 MB; beyond this the host's surface must be
// split into pieces ([Domal] Split) instead.
constexpr int64_t kTextureByteLimit = 512LL * 1024 * 1024;
constexpr int64_t kTextureBytesPerPixel = 3; // Format_BGR888

// [Domal] TextureQuality: 0 a quarter, 1 half, 2 full size; anything else
// reads as 1.
int32_t TextureDivisor(const IEngineSettings& settings)
{
    bool ok = false;
    const int32_t quality = settings.SettingValue("Domal", "TextureQuality").toInt(&ok);
    if (ok && quality == 0)
        return 4;
    if (ok && quality == 2)
        return 1;
    return 2;
}

// [Domal] SplitSegment: only the exact texts of the two smaller sizes count.
float SplitSegment(const IEngineSettings& settings)
{
    const QString text = settings.SettingValue("Domal", "SplitSegment");
    if (text == QLatin1String("0.256"))
        return 0.256f;
    if (text == QLatin1String("0.512"))
        return 0.512f;
    return 1.024f;
}

// The file name without folder and piece prefix: wall, side, area and the
// low 32 bits of the time in seconds, with the extension.
QString TextureFileName(TileAreaRoles host, int32_t wallId, int32_t sideIndex, int32_t areaId)
{
    const auto seconds = static_cast<int32_t>(static_cast<uint32_t>(host.random->Time().now().toSecsSinceEpoch()));
    const bool bmp = host.settings.SettingValue("Domal", "BMP") == QLatin1String("1");
    return QStringLiteral("wall_id%1_side%2_tile%3_t%4%5")
        .arg(wallId)
        .arg(sideIndex)
        .arg(areaId)
        .arg(seconds)
        .arg(bmp ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
}

// Saves the picture reduced by the divisor (1: as it is).
bool SaveReduced(const QImage& picture, int32_t divisor, const QString& path)
{
    if (divisor == 1)
        return SavePicture(picture, path);
    QImage reduced;
    if (ResampleBitmap(&reduced, &picture, picture.width() / divisor, picture.height() / divisor,
                       kResampleHalftone) != 0)
        return false;
    return SavePicture(reduced, path);
}

// A width x height picture, too large to keep whole, reduced by the divisor
// into the picture saved: made band by band, each band filled with the
// background and the laying drawn into it.
QImage ReducedTexture(int32_t width, int32_t height, int32_t divisor, uint32_t background,
                      const std::function<void(QPainter&)>& drawLaying)
{
    QImage reduced;
    const auto band = [&](const QRect& part) {
        QImage picture = NewPicture(part.width(), part.height(), background);
        if (!picture.isNull()) {
            QPainter painter(&picture);
            painter.translate(-part.topLeft());
            drawLaying(painter);
        }
        return picture;
    };
    ResampleInBands(&reduced, QSize(width, height), width / divisor, height / divisor, band);
    return reduced;
}

} // namespace

QImage CTileArea::ExportPicture(uint32_t background, int32_t divisor)
{
    if (divisor <= 0)
        return {};
    QImage picture = NewPicture((static_cast<int64_t>(boundRect.right) - boundRect.left) / divisor,
                                (static_cast<int64_t>(boundRect.bottom) - boundRect.top) / divisor, background);
    if (!picture.isNull()) {
        QPainter painter(&picture);
        DrawLayingScaled(painter, 0, 0, divisor);
    }
    return picture;
}

int32_t CTileArea::ExportImage(const QString& fileName, uint32_t background, int32_t divisor)
{
    const QImage picture = ExportPicture(background, divisor);
    return !picture.isNull() && SavePicture(picture, fileName) ? 0 : -1;
}

bool CTileArea::CanDrawToJPEG(int32_t width, int32_t height) const
{
    if (width <= 0 || height <= 0)
        return false;
    const int64_t divisor = TextureDivisor(m_host.settings);
    return (int64_t(width) / divisor) * (int64_t(height) / divisor) * kTextureBytesPerPixel <= kTextureByteLimit;
}

QString CTileArea::DrawToJPEG(int32_t wallId, int32_t sideIndex, int32_t, int32_t, int32_t, int32_t width,
                              int32_t height, uint32_t background, const QString& textureFolder)
{
    const QString failed = QStringLiteral("error");
    const auto fail = [&] {
        m_host.dialogs->Ui().messageBox(kStrTextureNoMemory, platform::MessageIcon::Stop);
        return failed;
    };
    if (!CanDrawToJPEG(width, height))
        return fail();
    // A reduced texture never holds the full-size picture: it is reduced
    // as it is drawn.
    const int32_t divisor = TextureDivisor(m_host.settings);
    const auto drawLaying = [this](QPainter& painter) { DrawLayingScaled(painter, 0, 0, 1); };
    QImage picture = divisor == 1 ? NewPicture(width, height, background)
                                  : ReducedTexture(width, height, divisor, background, drawLaying);
    if (picture.isNull())
        return fail();
    if (divisor == 1) {
        QPainter painter(&picture);
        drawLaying(painter);
    }
    const QString path = textureFolder + TextureFileName(m_host, wallId, sideIndex, iID);
    if (!SavePicture(picture, path))
        return fail();
    return path;
}

QString CTileArea::DrawToJPEGSplit(int32_t wallId, int32_t sideIndex, uint32_t background,
                                   const QString& textureFolder, int32_t& columns, int32_t& rows, int32_t& errors,
                                   ITextureProgress* progress, float progressShare, int32_t progressBase,
                                   int32_t width, int32_t height)
{
    errors = 0;
    const TextureSplitGrid grid = SplitTextureGrid(width, height, SplitSegment(m_host.settings));
    columns = grid.columns;
    rows = grid.rows;
    const QString fileName = TextureFileName(m_host, wallId, sideIndex, iID);
    const int32_t seg = grid.segment;
    // Shows through where a piece reaches beyond the laying.
    QImage overview;
    if (layingPlan && grid.columns > 0 && grid.rows > 0) {
        const LayingPlan& plan = *layingPlan;
        ResampleInBands(&overview, plan.Size(), seg, seg, [&plan](const QRect& part) { return plan.Render(part); });
    }
    const int32_t divisor = TextureDivisor(m_host.settings);
    const double pieceCount = static_cast<double>(grid.columns) * grid.rows;
    int32_t k = 0;
    for (int32_t i = 0; i < grid.columns; ++i) {
        for (int32_t j = 0; j < grid.rows; ++j) {
            if (progress) {
                const double share = (progressBase + 0.1 + 0.3 * k / pieceCount) * progressShare * 100.0;
                progress->SetProgressbarValue(static_cast<int32_t>(std::ceil(share)));
            }
            ++k;
            QImage piece = NewPicture(seg, seg, background);
            if (piece.isNull()) {
                ++errors;
                continue;
            }
            if (layingPlan) {
                QPainter painter(&piece);
                painter.drawImage(QPoint(0, 0), overview);
                BlitLayingBitmap(painter, i * seg, j * seg - grid.topOverhang, seg);
            }
            const QString prefix = QStringLiteral("%1_%2").arg(i).arg(j);
            if (!SaveReduced(piece, divisor, textureFolder + prefix + fileName))
                ++errors;
        }
    }
    return fileName;
}
