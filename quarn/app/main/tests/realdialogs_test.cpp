// The program's real Qt dialogs driven as the user drives them: the file
// dialogs with a typed path, a message box closed with Return, the area
// properties from the view's context menu. What is saved is read back by
// xmllint.
#include "RealDialogsRun.h"
#include "ReaderOutput.h"

#include <cmath>

namespace {

using RealDialogsRunTest = RealDialogsTest;

TEST_F(RealDialogsRunTest, OpenRefusesANonProjectThenOpensTheSampleShowsAnAreaAndSavesItAs)
{
    const QString project = CopySampleProject();
    ASSERT_FALSE(project.isEmpty());
    const QString recipe = folder.filePath(QStringLiteral("recipe.xml"));
    {
        QFile file(recipe);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recipe><step>Mix the grout.</step></recipe>\n");
    }
    Start();
    ASSERT_FALSE(HasFatalFailure());

    // An XML file that holds no project, chosen from the start choice's
    // open: the box says so (string 45) and Return closes it; the program
    // goes on with its empty window.
    ChooseAtStart(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(road.ChooseFile(QStringLiteral("^Otevřít QUARN projekt"), recipe));
    ASSERT_TRUE(MessageBox({QStringLiteral("Return")})) << "no refusal for a file that is no project";
    const QString empty = QStringLiteral("^[^-]*: QUARN ");
    ASSERT_FALSE(MainWindow(empty).isEmpty());

    // The sample through Ctrl+O.
    ASSERT_TRUE(road.Go({{awaited::Idle(empty), input::Keys({"ctrl+o"})}}));
    ASSERT_TRUE(road.ChooseFile(QStringLiteral("^Otevřít QUARN projekt"), project));
    const QString sample = QStringLiteral("^QuarnSample - ");
    const QString window = MainWindow(sample);
    ASSERT_FALSE(window.isEmpty());

    // The right button on the rectangle area at the wall's left (model
    // 20..1420 on both axes of the 3040 × 2440 work area, fitted into the
    // view): its context menu's fifth entry is its properties.
    const QRect view = TakeShot(QStringLiteral("sample")).view;
    ASSERT_FALSE(view.isEmpty());
    const double scale = std::min(view.width() / 3040.0, view.height() / 2440.0);
    const QPoint area(view.center().x() - int(std::lround(820 * scale)), view.center().y());
    ASSERT_TRUE(road.Go({{awaited::Idle(sample), input::Click(window, area, 3)},
                         {awaited::Popup(QStringLiteral("QMenu")),
                          input::Keys({"Down", "Down", "Down", "Down", "Down", "Return"})},
                         {awaited::Window(QStringLiteral("^Vlastnosti plochy$")), input::Keys({"Escape"})}}));

    // Save As from the File menu into a new file.
    const QString copy = folder.filePath(QStringLiteral("Koupelna.xml"));
    ASSERT_TRUE(road.Go(MenuCommand(sample, {"alt+s", "j"}, {"Soubor"})));
    ASSERT_TRUE(road.ChooseFile(QStringLiteral("^Uložit projekt jako"), copy));
    // The title names the new file once it is written (renamed into place).
    ASSERT_FALSE(MainWindow(QStringLiteral("^Koupelna - ")).isEmpty());
    EXPECT_EQ(XPath(copy, QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)")), QStringLiteral("3"));
    EXPECT_EQ(XPath(copy, QStringLiteral("string(//Pattern/@name)")), QStringLiteral("Metro"));
    EXPECT_EQ(XPath(copy, QStringLiteral("string(/QuarnDoc/Databases/DB/@fileName)")), QStringLiteral("QuarnSample"));
}

} // namespace
