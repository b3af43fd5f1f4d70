#include "ui/ThemedIcon.h"

#include <QImage>
#include <QPixmap>

namespace platform {
namespace {

// The size a menu asks for; a theme icon that paints nothing there paints
// nothing anywhere a user looks.
constexpr int kProbeSize = 16;

bool PaintsSomething(const QIcon& icon)
{
    const QImage picture = icon.pixmap(kProbeSize, kProbeSize).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

QIcon ThemedIcon(const QString& themeName, const QIcon& ownPicture)
{
    if (themeName.isEmpty() || !QIcon::hasThemeIcon(themeName))
        return ownPicture;
    const QIcon themed = QIcon::fromTheme(themeName);
    return PaintsSomething(themed) ? themed : ownPicture;
}

} // namespace platform
