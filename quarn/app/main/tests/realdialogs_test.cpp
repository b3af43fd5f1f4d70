// The program's real Qt dialogs driven as the user drives them: the file
// dialogs with a typed path, a message box closed with Return, the area
// properties from the view's context menu. What is saved is read back by
// xmllint.
#include "RealDialogsRun.h"
#include "ReaderOutput.h"
#include "ini/ProfileFile.h"

#include <cmath>

namespace {

using RealDialogsRunTest = RealDialogsTest;

// The build's first-start settings in the user data folder below the
// folder, with the folder as the project folder, where the open dialog
// starts: the dialog has read it when it shows.
bool ProjectFolderInUserSettings(const QString& folder)
{
    const QString ini = FirstStartSettings(folder);
    return !ini.isEmpty() && platform::ProfileFile(ini).WriteString(u"Default paths", u"ProjectDir", folder);
}

// The file dialog's list of the files whose names begin with the prefix,
// open over the dialog: the prefix typed into its file name field, and
// where the list did not come with its last letter (the dialog had not read
// the folder yet), that letter typed again until it comes. Each letter is
// awaited in the field, so the list's state is known once it shows.
testing::AssertionResult OpenFileList(ProgramRoad& road, const QString& dialog, const QString& prefix)
{
    const Awaited field = awaited::Focus(QStringLiteral("fileNameEdit"));
    const Awaited list = awaited::Popup(QStringLiteral("QListView"));
    testing::AssertionResult typed =
        road.Go({{awaited::Window(dialog) && field, input::Text(prefix)}, {field && awaited::FocusText(prefix)}});
    constexpr int kRetypes = 50;
    for (int retyped = 0; typed && retyped < kRetypes; ++retyped) {
        if (list.holds(road.Last()))
            return testing::AssertionSuccess();
        typed = road.Go({{field && awaited::FocusText(prefix), input::Keys({"BackSpace"})},
                         {field && awaited::FocusText(prefix.chopped(1)), input::Text(prefix.right(1))},
                         {field && awaited::FocusText(prefix)}});
    }
    if (!typed || list.holds(road.Last()))
        return typed;
    return testing::AssertionFailure() << "the list did not open after " << kRetypes << " times the last letter; "
                                       << road.Last().Describe().toStdString();
}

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

// The open dialog's list of matching files, opened on purpose by the
// beginning of a name that several files share, stands over the dialog with
// the display's focus and takes the keys: the path is still chosen, and the
// project it names opens. With the list active the program named no window
// active, and the file dialog's road waited for the dialog until it ran out.
TEST_F(RealDialogsRunTest, TheFileIsChosenWithTheFieldsListOfFilesOpenOverTheDialog)
{
    const QString project = CopySampleProject();
    ASSERT_FALSE(project.isEmpty());
    for (const QString& name : {QStringLiteral("QuarnSample-kopie.xml"), QStringLiteral("QuarnSample-starý.xml")}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(ProjectFolderInUserSettings(folder.path()));
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ChooseAtStart(1);
    ASSERT_FALSE(HasFatalFailure());
    const QString dialog = QStringLiteral("^Otevřít QUARN projekt");
    ASSERT_TRUE(OpenFileList(road, dialog, QStringLiteral("QuarnSample")));
    // The display gives the list the focus, as a loaded one did: the list's
    // untitled window bears the program's name.
    // The display gives the list the focus, as a loaded one did. The list's
    // window has no title: it is the program's window that is neither the
    // main window nor the dialog.
    const QStringList titled{display.WaitForWindow(QStringLiteral("^Vyomira")), display.WaitForWindow(dialog)};
    QStringList untitled = display.XDoTool({"search", "--onlyvisible", "--classname", "quarn"}).split(u'\n');
    untitled.removeIf([&titled](const QString& window) { return titled.contains(window); });
    ASSERT_EQ(untitled.size(), 1) << untitled.join(u' ').toStdString();
    ASSERT_TRUE(road.Go({{awaited::Popup(QStringLiteral("QListView")),
                          {QStringLiteral("the focus to the list"),
                           [list = untitled.front()](const VirtualDisplay& screen) { screen.Focus(list); }}}}));
    ASSERT_TRUE(road.ChooseFile(dialog, project));
    EXPECT_FALSE(MainWindow(QStringLiteral("^QuarnSample - ")).isEmpty());
}

} // namespace
