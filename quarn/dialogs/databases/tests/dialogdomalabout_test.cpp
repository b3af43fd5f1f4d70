/*
 * Checks the about box in its two modes, which differ in title, picture and version line. The test
 * installs its own string table, gives the dialog a picture function that records the requested
 * id, and reads the labels.
 */
#include "databases/DialogDomalAbout.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "ui/ScriptedUiServices.h"

#include <QLabel>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

struct AboutCase
{
    const char* name;
    bool hostMacroMode;
    int bitmap;
    const char* title;
};

// The first two texts are the titles of the two modes, the third is the rights line that both
// share.
constexpr platform::StringTable::Entry kTexts[] = {{1504, "QUARN"}, {1506, "QUARN pro hostitele"}, {1507, "Práva"}};

class AboutBoxTest : public ::testing::TestWithParam<AboutCase> {};

TEST_P(AboutBoxTest, ShowsTheModesTitleVersionAndPictureFittedIntoItsBox)
{
    const AboutCase& c = GetParam();
    platform::StringTable strings{kTexts};
    platform::InstallStringTable(&strings);
    platform::ScriptedUiServices ui;
    int asked = 0;
    AboutBoxContext context;
    context.hostMacroMode = c.hostMacroMode;
    // Stands in for the resource lookup: it notes which id was asked for and returns a 591 by 145
    // image.
    context.picture = [&asked](int id) {
        asked = id;
        QImage bitmap(591, 145, QImage::Format_RGB888);
        bitmap.fill(Qt::darkRed);
        return bitmap;
    };
    DialogDomalAbout dialog(ui, context);
    EXPECT_EQ(asked, c.bitmap);
    // The width sets the scale: 145 * 300 / 591 is 73.6, which gives a height of 73.
    EXPECT_EQ(dialog.Picture().size(), QSize(300, 73));
    const auto text = [&dialog](int id) { return dialog.findChild<QLabel*>(ControlName(id))->text(); };
    EXPECT_EQ(text(DialogDomalAbout::kTitle), QString::fromUtf8(c.title));
    EXPECT_TRUE(text(DialogDomalAbout::kVersion).startsWith(QStringLiteral("ver. 3.1.0.23")));
    EXPECT_EQ(text(DialogDomalAbout::kVersion).size() > 13, c.hostMacroMode) << "the host's version follows";
    EXPECT_EQ(text(DialogDomalAbout::kRights), QStringLiteral("Práva"));
    EXPECT_FALSE(dialog.findChild<QLabel*>(ControlName(DialogDomalAbout::kPicture))->pixmap().isNull());
    // The installed table is a local of this test, so its pointer must be withdrawn before the
    // table goes out of scope.
    platform::InstallStringTable(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, AboutBoxTest,
                         ::testing::Values(AboutCase{"Program", false, 288, "QUARN"},
                                           AboutCase{"HostMacro", true, 289, "QUARN pro hostitele"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
