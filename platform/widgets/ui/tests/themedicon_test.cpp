/*
 * Checks when ThemedIcon takes the desktop theme's picture and when it falls back to the program's
 * own. The fixture writes a small icon theme to a temporary folder and makes it Qt's current
 * theme. The theme's painted picture and the program's own have different plain colours, so the
 * colour of one pixel tells which icon came back.
 */
#include "ui/ThemedIcon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An icon theme "zkouska" in a folder of its own: "document-new" painted
// blue, "document-open" listed but fully transparent.
class ThemedIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString theme = folder.filePath(QStringLiteral("zkouska"));
        ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/16x16/actions")));
        QFile index(theme + QStringLiteral("/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        // The directory named here must match the folder made above, since Qt looks for a theme's
        // pictures in the directories its index lists.
        index.write("[Icon Theme]\nName=zkouska\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
        index.close();
        QImage painted(16, 16, QImage::Format_ARGB32);
        painted.fill(QColor(0, 0, 255));
        ASSERT_TRUE(painted.save(theme + QStringLiteral("/16x16/actions/document-new.png")));
        QImage empty(16, 16, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        ASSERT_TRUE(empty.save(theme + QStringLiteral("/16x16/actions/document-open.png")));
        // Search paths and theme name are global to the process, so the old values are kept for
        // TearDown to put back. Otherwise later tests would look for icons in a folder that is
        // gone.
        previousPaths = QIcon::themeSearchPaths();
        previousName = QIcon::themeName();
        QIcon::setThemeSearchPaths({folder.path()});
        QIcon::setThemeName(QStringLiteral("zkouska"));
        QImage own(16, 16, QImage::Format_ARGB32);
        own.fill(QColor(255, 0, 0));
        ownPicture = QIcon(QPixmap::fromImage(own));
    }
    void TearDown() override
    {
        QIcon::setThemeName(previousName);
        QIcon::setThemeSearchPaths(previousPaths);
    }

    static QColor Centre(const QIcon& icon) { return icon.pixmap(16, 16).toImage().pixelColor(8, 8); }

    QTemporaryDir folder;
    QStringList previousPaths;
    QString previousName;
    QIcon ownPicture;
};

TEST_F(ThemedIconTest, TheThemesPictureOnlyWhereItPaintsSomething)
{
    const struct {
        const char* themeName;
        QColor shown;
    } cases[] = {
        {"document-new", QColor(0, 0, 255)},   // the theme has it
        {"document-open", QColor(255, 0, 0)},  // the theme paints nothing
        {"document-print", QColor(255, 0, 0)}, // the theme lacks it
        {"", QColor(255, 0, 0)},               // no theme name given
    };
    for (const auto& c : cases)
        EXPECT_EQ(Centre(platform::ThemedIcon(QString::fromLatin1(c.themeName), ownPicture)), c.shown) << c.themeName;
}

} // namespace
