// A decor from a new project to the saved file and its exports, made as the
// user makes it on a display of its own with the program's real windows: the
// wall typed into the new project's dialog, the area and the door drawn with
// the mouse through the Úpravy menu, the tiles picked in the tile panel by
// their titles, laid and turned by 45° with the panel's button and the tool
// bars, placed as a decor with the panel's button and a click, saved through
// the real file dialog; then opened again and exported.
#include "ExportReadBack.h"
#include "RealDialogsRun.h"
#include "WindowLook.h"

#include <QColor>
#include <QImage>

#include <cmath>

namespace {

class DecorRoadTest : public RealDialogsTest {
protected:
    using Look = WindowLook;
    Look LookAt(const QString& name)
    {
        TakeShot(name);
        return WindowLook::Read(folder.filePath(name + QStringLiteral(".png")));
    }

    Input Click(const Look& look, const QString& name) { return look.Click(window, name); }

    // The tile panel shows the catalogue's tile of that title: typed into
    // its tile box and found with the panel's find button, which moves the
    // panel to the tile. A search that found nothing leaves the panel at
    // the tile it showed, with the typed title in its box: its position
    // tells the two apart.
    void PickTile(const QString& title)
    {
        const Look look = LookAt(QStringLiteral("before %1").arg(title));
        const QString position = look.texts.value(WindowLook::Control(kPosition));
        ASSERT_TRUE(road.Go({{awaited::Idle(kNew), Click(look, WindowLook::Control(kTileCombo))},
                             {awaited::Focus(WindowLook::Control(kTileCombo)), input::Keys({"ctrl+a"})},
                             {awaited::Focus(WindowLook::Control(kTileCombo)), input::Text(title)},
                             {awaited::FocusText(title), Click(look, WindowLook::Control(kFind))}}));
        const AwaitedShot found{
            QStringLiteral("the tile panel at \"%1\", moved from position %2").arg(title, position),
            [&](const QString& png) {
                const Look shown = WindowLook::Read(png);
                return shown.texts.value(WindowLook::Control(kTileCombo)) == title
                       && shown.texts.value(WindowLook::Control(kPosition)) != position;
            }};
        ASSERT_TRUE(road.ShotShowing(QStringLiteral("found"), found));
    }

    // The tile panel's controls.
    static constexpr int kTileCombo = 1009;
    static constexpr int kFind = 1038;
    static constexpr int kPosition = 1037;
    static constexpr int kPrimary = 1023;
    static constexpr int kDecor = 1031;
    static constexpr int kLayingAngle = 32793;
    static constexpr int kApplyNumeric = 32840;
    // The numeric bar's angle field.
    static constexpr int kNumericAngle = 32829;
    // Zobrazit > Zobrazení textur, Zobrazit > Výběr dlaždice.
    static constexpr int kTextures = 32801;
    static constexpr int kTilePanel = 32781;
    // The main window's title with the new project, and with it saved.
    const QString kNew = QStringLiteral("^Bez názvu - ");
    const QString kSaved = QStringLiteral("^koupelna - ");

    QString window;
};

TEST_F(DecorRoadTest, ADecorPlacedFromTheTilePanelIsSavedOnceAndCountedInTheExports)
{
    const QString project = folder.filePath(QStringLiteral("koupelna.xml"));
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ChooseAtStart(0);
    ASSERT_FALSE(HasFatalFailure());
    // The wall 3000 x 2500 typed into the new project's dialog: its width
    // field is the first to take the keys.
    const Awaited wallDialog = awaited::Window(QStringLiteral("^Definice stěny$"));
    ASSERT_TRUE(road.Go({{wallDialog, input::Keys({"Tab", "ctrl+a"})},
                         {wallDialog, input::Text(QStringLiteral("3000"))},
                         {wallDialog && awaited::FocusText(QStringLiteral("3000")), input::Keys({"Tab", "ctrl+a"})},
                         {wallDialog, input::Text(QStringLiteral("2500"))},
                         {wallDialog && awaited::FocusText(QStringLiteral("2500")), input::Keys({"Return"})}}));
    window = MainWindow(kNew);
    ASSERT_FALSE(window.isEmpty());
    const QRect view = LookAt(QStringLiteral("new")).view;
    ASSERT_FALSE(view.isEmpty());

    // Úpravy > Zadání obdélníkové plochy: two corners left of the view's
    // middle (the tile panel stands at its right). Úpravy > Obdélníkový
    // otvor: a door at the area's lower left. Back to picking, and the area
    // picked at its upper right.
    const QRect area(view.center() - QPoint(320, 160), QSize(260, 240));
    const QPoint decorAt(area.right() - 60, area.top() + 60);
    const Awaited idle = awaited::Idle(kNew);
    ASSERT_TRUE(road.Go({{idle, input::Keys({"alt+a"})},
                         {awaited::Popup(QStringLiteral("Úpravy")), input::Keys({"o"})},
                         {idle, input::Click(window, area.topLeft())},
                         {idle, input::Click(window, area.bottomRight())},
                         {idle, input::Keys({"alt+a"})},
                         {awaited::Popup(QStringLiteral("Úpravy")), input::Keys({"t"})},
                         {idle, input::Click(window, QPoint(area.left() + 30, area.bottom() - 140))},
                         {idle, input::Click(window, QPoint(area.left() + 100, area.bottom() - 10))},
                         {idle, input::Keys({"Escape"})},
                         {idle, input::Click(window, decorAt)},
                         {idle, input::Keys({"alt+z"})},
                         {awaited::Popup(QStringLiteral("Zobrazit"))}}));

    // The menu opens once the pick is taken, and its Výběr dlaždice tells
    // whether the tile panel shows: chosen where it is hidden, else the menu
    // is closed.
    const bool panelShown = road.Last().checked.contains(kTilePanel);
    ASSERT_TRUE(road.Go({{awaited::Popup(QStringLiteral("Zobrazit")), input::Keys({panelShown ? "Escape" : "l"})},
                         {idle && awaited::Checked(kTilePanel)}}));
    PickTile(QStringLiteral("Bílá 200x200"));
    ASSERT_FALSE(HasFatalFailure());
    // The tool bar's laying angle focuses the numeric bar's angle: 45°,
    // taken with the bar's "Použít data".
    const QString angle = QStringLiteral("control%1").arg(kNumericAngle);
    ASSERT_TRUE(road.Go({{idle, Click(LookAt(QStringLiteral("white")), WindowLook::Control(kPrimary))}}));
    const Look laid = LookAt(QStringLiteral("laid"));
    ASSERT_TRUE(road.Go({{idle, Click(laid, WindowLook::Command(kLayingAngle))},
                         {awaited::Focus(angle), input::Keys({"ctrl+a"})},
                         {awaited::Focus(angle), input::Text(QStringLiteral("45"))},
                         {awaited::FocusText(QStringLiteral("45")), Click(laid, WindowLook::Command(kApplyNumeric))}}));
    // The grey tile of the same size as a decor on one of the white ones;
    // the same click again places no second one.
    PickTile(QStringLiteral("Šedá 200x200"));
    ASSERT_FALSE(HasFatalFailure());
    const Look grey = LookAt(QStringLiteral("grey"));
    ASSERT_TRUE(road.Go({{idle, Click(grey, WindowLook::Control(kDecor))},
                         {idle, input::Click(window, decorAt)},
                         {idle, Click(grey, WindowLook::Control(kDecor))},
                         {idle, input::Click(window, decorAt)},
                         {idle, input::Keys({"ctrl+s"})}}));
    ASSERT_TRUE(road.ChooseFile(QStringLiteral("^Uložit projekt jako"), project));
    // Soubor > Konec once the title names the saved file.
    ASSERT_TRUE(road.Go(MenuCommand(kSaved, {"alt+s", "k"}, {"Soubor"})));
    ASSERT_TRUE(EndsCleanly());

    // The decor stands once in the saved project, on the laid area, which
    // is laid at 45°.
    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                                 "root = ET.parse(sys.argv[1]).getroot()\n"
                                 "placements = root.findall('.//DecoratingList/Decorating/Placement')\n"
                                 "print(len(root.findall('.//DecoratingList/Decorating')), len(placements),"
                                 " root.find('.//TileArea').get('paveAngle'),"
                                 " *[p.get(a) for p in placements[:1] for a in ('pX', 'pY')])"),
                  project});
    ASSERT_TRUE(reader.waitForFinished(VirtualDisplay::kTimeoutMs));
    const QList<QByteArray> saved = reader.readAllStandardOutput().trimmed().split(' ');
    ASSERT_EQ(saved.size(), 5);
    EXPECT_EQ(saved[0] + ' ' + saved[1], QByteArray("1 1"));
    EXPECT_EQ(saved[2].toDouble(), 45.0);
    const QPoint placed(saved[3].toInt(), saved[4].toInt());

    // Opened again with textures shown (Zobrazit > Zobrazení textur):
    // Soubor > Export > DXF... (in millimetres), JPG..., Projekt > Rozpočet
    // pokládky... saved as CSV; the answer file takes the dialogs, which
    // other tests drive.
    const QString drawing = folder.filePath(QStringLiteral("koupelna.dxf"));
    const QString picture = folder.filePath(QStringLiteral("koupelna.jpg"));
    const QString budget = folder.filePath(QStringLiteral("rozpocet.csv"));
    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Path " + project.toUtf8() + "\nDialog CDExportDXF 1 ctl_1581=1\nPath " + drawing.toUtf8()
                   + "\nPath " + picture.toUtf8() + "\nDialog CDialogPaveSum 1 ctl_1090=1\nPath " + budget.toUtf8()
                   + "\n");
    }
    // The same user data folder as the first run's.
    SampleProgramOnRoad reopened(display, folder.path(), QStringLiteral("reopened"));
    ASSERT_FALSE(reopened.Start(answers).isEmpty());
    ASSERT_TRUE(reopened.road.Go(OpenProject(kSaved)));
    ASSERT_TRUE(reopened.road.Go(MenuCommand(kSaved, {"alt+z", "x"}, {"Zobrazit"})));
    ASSERT_TRUE(reopened.road.WaitFor(awaited::Checked(kTextures)));
    ASSERT_TRUE(reopened.road.Go(MenuCommand(kSaved, {"alt+s", "x", "d"}, {"Soubor", "Export"})));
    ASSERT_TRUE(reopened.road.WaitFor(awaited::Written(drawing)));
    ASSERT_TRUE(reopened.road.Go(MenuCommand(kSaved, {"alt+s", "x", "j"}, {"Soubor", "Export"})));
    ASSERT_TRUE(reopened.road.WaitFor(awaited::Written(picture)));
    ASSERT_TRUE(reopened.road.Go(MenuCommand(kSaved, {"alt+p", "r"}, {"Projekt"})));
    ASSERT_TRUE(reopened.road.WaitFor(awaited::Written(budget)));
    reopened.End();

    // One grey 200 x 200 square turned by 45° in the drawing, one grey
    // piece in the budget.
    EXPECT_EQ(SquaresOnLayersNamed(ezdxf_reader::Read(drawing), QStringLiteral("Šedá"), 200, 45), 1);
    const QList<QStringList> rows = BudgetRows(budget);
    QStringList read;
    for (const QStringList& row : rows)
        read << row.join(u';');
    EXPECT_TRUE(BudgetCounts(rows, QStringLiteral("Šedá 200x200"), 1)) << read.join(u'\n').toStdString();

    // The picture of the 3040 mm wide work area: grey where the decor was
    // placed, white at the same place of the tile one lattice step (290 mm
    // at 45° with 200 mm tiles and 5 mm joints) to its left.
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    const double scale = image.width() / 3040.0;
    const auto isGrey = [&](QPoint at) {
        const QColor c = image.pixelColor(int(at.x() * scale), int(at.y() * scale));
        return std::abs(c.red() - 150) < 25 && std::abs(c.blue() - 155) < 25;
    };
    EXPECT_TRUE(isGrey(placed));
    EXPECT_FALSE(isGrey(placed - QPoint(290, 0)));
}

} // namespace
