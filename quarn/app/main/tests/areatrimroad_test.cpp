// A tile's trim set inside the area dialog, through the real widgets: the
// laying page's and the decors page's tile opened by a double click, the
// coefficient typed into the tile's properties. Storno leaves the project
// as it was; OK keeps the trim and Ctrl+Z takes it back. What is saved is
// read back by xmllint.
#include "RealDialogsRun.h"
#include "ReaderOutput.h"

#include <cmath>

namespace {

const QString kAreaDialog = QStringLiteral("^Vlastnosti plochy$");
const QString kTileDialog = QStringLiteral("^Vlastnosti dlaždice$");
// Every trim coefficient of the saved project's tiles, added up: a trim
// changed anywhere changes the sum.
const QString kTrimSum = QStringLiteral("sum(/QuarnDoc//TileList/Tile/@coefTrimm)");

struct TrimCase {
    const char* name;
    // Ctrl+Tab presses from the laying page to the page with the list.
    int tabs;
    // The list's object name.
    const char* list;
};

class AreaTrimRoadTest : public RealDialogsTest, public ::testing::WithParamInterface<TrimCase> {
protected:
    // Tab until the focus is in the control of the active dialog; false
    // when a round of the dialog's controls did not reach it.
    testing::AssertionResult FocusControl(const QString& dialog, const QString& name)
    {
        constexpr int kControls = 60;
        for (int step = 0; step < kControls; ++step) {
            testing::AssertionResult reached = road.WaitFor(awaited::Window(dialog));
            if (!reached || road.Last().focus == name)
                return reached;
            if (testing::AssertionResult tabbed = road.Go({{awaited::Window(dialog), input::Keys({"Tab"})}}); !tabbed)
                return tabbed;
        }
        return testing::AssertionFailure() << "no focus in " << name.toStdString() << " after " << kControls
                                           << " tabs; " << road.Last().Describe().toStdString();
    }

    // The sample's lower left area (model 20..1420 on both axes of the 3040
    // × 2440 work area, fitted into the view; one white tile and a grey
    // decor) opened in the area dialog from its context menu.
    testing::AssertionResult OpenAreaDialog(const QString& title)
    {
        const QString window = MainWindow(title);
        const QRect view = TakeShot(QStringLiteral("view")).view;
        if (window.isEmpty() || view.isEmpty())
            return testing::AssertionFailure() << "no main window " << title.toStdString();
        const double scale = std::min(view.width() / 3040.0, view.height() / 2440.0);
        const QPoint area(view.center().x() - int(std::lround(820 * scale)), view.center().y());
        return road.Go({{awaited::Idle(title), input::Click(window, area, 3)},
                        {awaited::Popup(QStringLiteral("QMenu")),
                         input::Keys({"Down", "Down", "Down", "Down", "Down", "Return"})},
                        {awaited::Window(kAreaDialog)}});
    }

    // On the case's page, its list's first tile given a trim of 2 in the
    // tile's properties, back in the area dialog.
    testing::AssertionResult TrimFirstTile(const TrimCase& trim)
    {
        for (int tab = 0; tab < trim.tabs; ++tab)
            if (testing::AssertionResult moved = road.Go({{awaited::Window(kAreaDialog), input::Keys({"ctrl+Tab"})}}); !moved)
                return moved;
        if (testing::AssertionResult focused = FocusControl(kAreaDialog, QString::fromLatin1(trim.list)); !focused)
            return focused;
        const QString dialog = display.WaitForWindow(kAreaDialog);
        if (testing::AssertionResult opened = road.Go({{awaited::Window(kAreaDialog),
                                                        input::DoubleClick(dialog, road.Last().focusAt)},
                                                       {awaited::Window(kTileDialog)}});
            !opened)
            return opened;
        if (testing::AssertionResult focused = FocusControl(kTileDialog, QStringLiteral("ctl_1077")); !focused)
            return focused;
        // The closed tile dialog leaves the focus nowhere (there is no
        // window manager to pass it on): the area dialog is given it.
        const Awaited areaDialogModal{QStringLiteral("the area dialog modal"), [](const ProgramState& state) {
                                          return state.modal == QStringLiteral("Vlastnosti plochy");
                                      }};
        return road.Go({{awaited::Window(kTileDialog), input::Keys({"ctrl+a"})},
                        {awaited::Window(kTileDialog), input::Text(QStringLiteral("2"))},
                        {awaited::Window(kTileDialog) && awaited::FocusText(QStringLiteral("2")), input::Keys({"Return"})},
                        {areaDialogModal, input::FocusWindow(kAreaDialog)},
                        {awaited::Window(kAreaDialog)}});
    }

    // Save As into the folder under the name; the saved file's trim sum.
    QString SaveAs(const QString& title, const QString& name)
    {
        const QString file = folder.filePath(name + QStringLiteral(".xml"));
        EXPECT_TRUE(road.Go(MenuCommand(title, {"alt+s", "j"}, {"Soubor"})));
        EXPECT_TRUE(road.ChooseFile(QStringLiteral("^Uložit projekt jako"), file));
        EXPECT_FALSE(MainWindow(QStringLiteral("^") + name + QStringLiteral(" - ")).isEmpty());
        return XPath(file, kTrimSum);
    }
};

// Saving empties the undo step, so Ctrl+Z comes before the save that reads
// its result; the last round, a trim accepted and saved, shows that the
// saved file tells a trim apart.
TEST_P(AreaTrimRoadTest, StornoLeavesTheTrimAndCtrlZTakesAnAcceptedTrimBack)
{
    const TrimCase& trim = GetParam();
    const QString project = OpenSampleAtStart();
    ASSERT_FALSE(project.isEmpty());
    const QString before = SaveAs(QStringLiteral("^QuarnSample - "), QStringLiteral("Before"));
    ASSERT_FALSE(before.isEmpty());

    // Trimmed, then Storno.
    ASSERT_TRUE(OpenAreaDialog(QStringLiteral("^Before - ")));
    ASSERT_TRUE(TrimFirstTile(trim));
    ASSERT_TRUE(road.Go({{awaited::Window(kAreaDialog), input::Keys({"Escape"})}}));
    EXPECT_EQ(SaveAs(QStringLiteral("^Before - "), QStringLiteral("Cancelled")), before) << "the trim stayed after Storno";

    // Trimmed, OK, then Ctrl+Z in the main window.
    ASSERT_TRUE(OpenAreaDialog(QStringLiteral("^Cancelled - ")));
    ASSERT_TRUE(TrimFirstTile(trim));
    ASSERT_TRUE(road.Go({{awaited::Window(kAreaDialog), input::Keys({"Return"})}}));
    ASSERT_TRUE(road.Go(TakingInput(QStringLiteral("^Cancelled - "), input::Keys({"ctrl+z"}))));
    EXPECT_EQ(SaveAs(QStringLiteral("^Cancelled - "), QStringLiteral("Undone")), before) << "Ctrl+Z left the trim";

    // Trimmed and OK: the trim is kept.
    ASSERT_TRUE(OpenAreaDialog(QStringLiteral("^Undone - ")));
    ASSERT_TRUE(TrimFirstTile(trim));
    ASSERT_TRUE(road.Go({{awaited::Window(kAreaDialog), input::Keys({"Return"})}}));
    EXPECT_NE(SaveAs(QStringLiteral("^Undone - "), QStringLiteral("Accepted")), before) << "OK did not keep the trim";
}

INSTANTIATE_TEST_SUITE_P(AreaDialogPages, AreaTrimRoadTest,
                         ::testing::Values(TrimCase{"LayingPagesTile", 0, "ctl_1019"},
                                           TrimCase{"DecorsPagesTile", 3, "ctl_1162"}),
                         [](const ::testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

} // namespace
