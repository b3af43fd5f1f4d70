/*
 * Checks what the built resource bundle holds for the bars and the menu, and how the bars are
 * arranged by default for a display width. The fixture loads the bundle from the build's folder
 * before each of its tests and stops the test when that fails. The arrangement test works without
 * a bundle.
 */
#include "BarArrangement.h"
#include "BarResources.h"
#include "CommandIds.h"

#include "ShellTestSupport.h"
#include "strings/ResourceBundle.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

class BarResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.load(QStringLiteral("QuarnRes"), QFileInfo(BuildBundlePath()).path()));
    }
    platform::ResourceBundle bundle;
};

TEST_F(BarResourcesTest, DatabaseBarButtonsInTheirOrder)
{
    // The list keeps the bar's order, with 0 standing for a separator. An unknown bar gives no
    // value at all, which differs from a bar without buttons.
    const auto ids = LoadButtonIds(bundle, 134);
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(*ids, (QList<int>{32780, 32772, 32899, 32773, 32779, 0, 32914}));
    EXPECT_FALSE(LoadButtonIds(bundle, 4711).has_value());
}

TEST_F(BarResourcesTest, PicturesAreDrawingsWithoutLetters)
{
    const QHash<int, QIcon> icons = LoadButtonIcons(bundle, {57601, 32772, 0, 32993});
    EXPECT_EQ(icons.keys().size(), 2); // the database combo box and the separator have none
    for (const int id : {57601, 32993}) {
        ASSERT_TRUE(icons.contains(id)) << id;
        EXPECT_FALSE(icons[id].pixmap(16, 16).isNull()) << id;
        EXPECT_FALSE(icons[id].pixmap(32, 32).isNull()) << id;
        // The drawing's source is searched because an SVG text element would depend on the fonts
        // installed, which the pixmap checks above cannot show.
        EXPECT_FALSE(bundle.readFile(QStringLiteral("icons/%1.svg").arg(id)).contains("<text")) << id;
    }
}

TEST_F(BarResourcesTest, TheThemeMenuHoldsTheNineThemes)
{
    // The menu comes as one flat list in which depth marks the nesting, so a pop-up's items are
    // the entries that follow it.
    const QList<MenuEntry> menu = LoadMenu(bundle, cmd::kMenuBar);
    qsizetype popup = -1;
    for (qsizetype i = 0; i < menu.size(); ++i) {
        if (menu[i].kind == MenuEntry::Kind::Popup && menu[i].text == QStringLiteral("V&izuální styly"))
            popup = i;
    }
    ASSERT_GE(popup, 0);
    QList<int> themes;
    // The walk ends at the first entry no deeper than the pop-up: for a pop-up at depth 1, entries
    // at depth 2 are taken and the next one at depth 1 stops it.
    for (qsizetype i = popup + 1; i < menu.size() && menu[i].depth > menu[popup].depth; ++i)
        themes.append(menu[i].commandId);
    EXPECT_EQ(themes, (QList<int>{32972, 32973, 32974, 32975, 32986, 32984, 32988, 32990, 32992}));
}

// At 1280 the database bar shares the first row. At 1024 it moves to a row of its own with the
// decor bar, which leaves the numeric row, and so four rows become five.
TEST(BarArrangementTest, FourRowsOnAWideDisplayFiveOnANarrowOne)
{
    using namespace cmd;
    EXPECT_EQ(DefaultBarRows(1280), (QList<QList<int>>{{kStandardBar, kQuickBar, kDatabaseBar},
                                                       {kBasicBar},
                                                       {kNumericBar, kCoordStackBar, kDecorBar},
                                                       {kPatternBar}}));
    EXPECT_EQ(DefaultBarRows(1024), (QList<QList<int>>{{kStandardBar, kQuickBar},
                                                       {kDatabaseBar, kDecorBar},
                                                       {kBasicBar},
                                                       {kNumericBar, kCoordStackBar},
                                                       {kPatternBar}}));
}

} // namespace
