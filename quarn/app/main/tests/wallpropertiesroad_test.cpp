// Projekt > Vlastnosti stěny in the running program with its real dialogs and
// Qt's colour dialog: without a wall (the empty window after the start
// choice, a new project's free outline before its first point) the dialog
// sets the default wall colour, read back from the ini file by Python's
// reader, and leaves the project as it was; with the sample's wall it gives
// the wall the colour, read back from the saved project by xmllint.
#include "RealDialogsRun.h"
#include "ReaderOutput.h"

#include <QDir>

namespace {

// The colour typed into the colour dialog's HTML field, and what the program
// stores of it: the ini file's red, green and blue, the project's 0x00BBGGRR.
const QString kChosen = QStringLiteral("#336699");
const QString kChosenComponents = QStringLiteral("51 102 153");
const QString kChosenColour = QString::number(0x996633);

const QString kWallProperties = QStringLiteral("^Vlastnosti stěny$");
// "Barva..." of the wall dialog.
const QString kColourButton = QStringLiteral("ctl_1076");

class WallPropertiesRoadTest : public RealDialogsTest {
protected:
    // The key pressed in the window, each time once the focus has moved,
    // until the focus is in the widget of that name (object name, else
    // class).
    testing::AssertionResult MoveFocusTo(const Awaited& window, const QString& key, const QString& target)
    {
        if (testing::AssertionResult shown = road.WaitFor(window); !shown)
            return shown;
        for (int press = 0; press < 6; ++press) {
            const ProgramState now = road.State();
            if (now.focus == target)
                return testing::AssertionSuccess();
            const QString was = now.focus + u'\t' + now.focusText;
            const Awaited moved{QStringLiteral("the focus moved from ") + was, [was](const ProgramState& state) {
                                    return state.focus + u'\t' + state.focusText != was;
                                }};
            if (testing::AssertionResult pressed = road.Go({{window, input::Keys({key})}, {window && moved}}); !pressed)
                return pressed;
        }
        return testing::AssertionFailure() << "the focus did not reach " << target.toStdString();
    }

    // Projekt > Vlastnosti stěny from the main window of that title;
    // "Barva..." pressed, the colour typed into the colour dialog's HTML
    // field (Alt+H) and taken with Return; the wall dialog's OK.
    testing::AssertionResult ChooseWallColour(const QString& title)
    {
        if (testing::AssertionResult menu = road.Go(MenuCommand(title, {"alt+p", "s"}, {"Projekt"})); !menu)
            return menu;
        const Awaited colourDialog{QStringLiteral("the colour dialog"), [](const ProgramState& state) {
                                       return !state.modal.isEmpty() && !state.window.isEmpty()
                                              && !state.window.contains(QStringLiteral("Vlastnosti stěny"))
                                              && state.popup.isEmpty();
                                   }};
        // The dialog's fields come first where they are enabled (with a wall).
        const Awaited wallDialog = awaited::Window(kWallProperties);
        if (testing::AssertionResult focused = MoveFocusTo(wallDialog, QStringLiteral("Tab"), kColourButton); !focused)
            return focused;
        if (testing::AssertionResult pressed = road.Go({{wallDialog && awaited::Focus(kColourButton),
                                                         input::Keys({"space"})}});
            !pressed)
            return pressed;
        // Alt+H is the key of "Hodnota" and of "HTML" in turn.
        if (testing::AssertionResult html = MoveFocusTo(colourDialog, QStringLiteral("alt+h"), QStringLiteral("QLineEdit"));
            !html)
            return html;
        return road.Go({{colourDialog && awaited::Focus(QStringLiteral("QLineEdit")), input::Keys({"ctrl+a"})},
                        {colourDialog && awaited::Focus(QStringLiteral("QLineEdit")), input::Text(kChosen)},
                        {colourDialog && awaited::FocusText(kChosen), input::Keys({"Return"})},
                        {awaited::Window(kWallProperties), input::Keys({"Return"})},
                        {awaited::Unblocked(title)}});
    }

    // The default wall colour in the user's ini file as Python's reader
    // sees it: "red green blue".
    QString DefaultWallColour() const
    {
        const QString ini = QDir(UserDataFolder(folder.path())).filePath(QStringLiteral("vyomira/QUARN/quarn.ini"));
        return ReaderOutput(QStringLiteral("python3"),
                            {QStringLiteral("-c"),
                             QStringLiteral("import configparser, sys\n"
                                            "ini = configparser.ConfigParser(strict=False, interpolation=None)\n"
                                            "ini.read(sys.argv[1], encoding='latin-1')\n"
                                            "pave = ini['Pave settings']\n"
                                            "print(pave['WallR'], pave['WallG'], pave['WallB'])\n"),
                             ini})
            .trimmed();
    }
};

// The start choice's open cancelled leaves the empty window: no wall.
TEST_F(WallPropertiesRoadTest, WithoutAWallTheDefaultColourIsSetAndTheProgramEndsUnasked)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ChooseAtStart(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(road.Go({{awaited::Window(QStringLiteral("^Otevřít QUARN projekt")), input::Keys({"Escape"})}}));
    const QString empty = QStringLiteral("^[^-]*: QUARN ");
    const QString window = MainWindow(empty);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_NE(DefaultWallColour(), kChosenComponents);

    ASSERT_TRUE(ChooseWallColour(empty));
    EXPECT_EQ(DefaultWallColour(), kChosenComponents);

    // Nothing of a project changed: the window closes without the save
    // question.
    ASSERT_TRUE(display.CloseWindow(window));
    EXPECT_TRUE(EndsCleanly()) << "the program asked about a project nobody changed";
}

TEST_F(WallPropertiesRoadTest, ANewProjectsFreeOutlineBeforeItsFirstPointTakesTheDefault)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ChooseAtStart(0);
    ASSERT_FALSE(HasFatalFailure());
    // Definice stěny: "zadám ručně", the third shape, with the arrow keys.
    const QString definition = QStringLiteral("^Definice stěny$");
    ASSERT_TRUE(road.Go({{awaited::Window(definition) && awaited::Focus(QStringLiteral("ctl_1068")),
                          input::Keys({"Down"})},
                         {awaited::Window(definition) && awaited::Focus(QStringLiteral("ctl_1069")),
                          input::Keys({"Down"})},
                         {awaited::Window(definition) && awaited::Focus(QStringLiteral("ctl_1074")),
                          input::Keys({"Return"})}}));
    const QString title = QStringLiteral("^Bez názvu - ");
    ASSERT_FALSE(MainWindow(title).isEmpty());

    ASSERT_TRUE(ChooseWallColour(title));
    EXPECT_EQ(DefaultWallColour(), kChosenComponents);
}

TEST_F(WallPropertiesRoadTest, WithTheSamplesWallTheWallTakesTheColour)
{
    const QString project = OpenSampleAtStart();
    ASSERT_FALSE(project.isEmpty());
    const QString sample = QStringLiteral("^QuarnSample - ");
    ASSERT_FALSE(MainWindow(sample).isEmpty());

    ASSERT_TRUE(ChooseWallColour(sample));
    // Soubor > Uložit.
    const Awaited saved = awaited::Rewritten(project);
    ASSERT_TRUE(road.Go(MenuCommand(sample, {"alt+s", "u"}, {"Soubor"})));
    ASSERT_TRUE(road.WaitFor(saved));
    EXPECT_EQ(XPath(project, QStringLiteral("string(/QuarnDoc/WallList/Wall[1]/@color)")), kChosenColour);
    EXPECT_NE(DefaultWallColour(), kChosenComponents) << "the default stays";
}

} // namespace
