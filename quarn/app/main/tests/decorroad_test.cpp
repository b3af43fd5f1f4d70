// A decor from a new project to the saved file and its exports, made as the
// user makes it on a display of its own with the program's real windows: the
// wall typed into the new project's dialog, the area and the door drawn with
// the mouse through the Úpravy menu, the tiles picked in the tile panel by
// their titles, laid and turned by 45° with the panel's button and the tool
// bars, placed as a decor with the panel's button and a click, saved through
// the real file dialog; then opened again and exported.
#include "ExportReadBack.h"
#include "RealDialogsRun.h"

#include <QColor>
#include <QImage>
#include <QMap>

#include <cmath>

namespace {

class DecorRoadTest : public RealDialogsTest {
protected:
    // What a screenshot of the main window shows: where the design view and
    // the named controls lie in it and what the tile boxes and fields say.
    struct Look {
        QRect view;
        QMap<QString, QRect> controls;
        QMap<QString, QString> texts;
    };
    Look LookAt(const QString& name)
    {
        Look look;
        look.view = TakeShot(name).view;
        const QString png = folder.filePath(name + QStringLiteral(".png"));
        QFile controls(png + QStringLiteral(".controls"));
        if (controls.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : controls.readAll().split('\n')) {
                const QList<QByteArray> v = line.simplified().split(' ');
                if (v.size() == 5)
                    look.controls[QString::fromUtf8(v[0])] =
                        QRect(v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt());
            }
        }
        QFile texts(png + QStringLiteral(".texts"));
        if (texts.open(QIODevice::ReadOnly)) {
            for (const QString& line : QString::fromUtf8(texts.readAll()).split(u'\n', Qt::SkipEmptyParts))
                look.texts[line.section(u'\t', 0, 0)] = line.section(u'\t', 1);
        }
        return look;
    }

    static QString Control(int id) { return QStringLiteral("ctl_%1").arg(id); }
    static QString Command(int id) { return QStringLiteral("cmd_%1").arg(id); }

    // Clicks the middle of a named control: one of the tile panel's
    // (Control) or of a tool bar's (Command).
    void Click(const Look& look, const QString& name)
    {
        const QRect control = look.controls.value(name);
        ASSERT_FALSE(control.isEmpty()) << name.toStdString() << " is not shown";
        display.Click(window, control.center().x(), control.center().y());
    }
    void ClickControl(const Look& look, int id) { Click(look, Control(id)); }

    // The tile panel shows the catalogue's tile of that title: typed into
    // its tile box and found with the panel's find button. On a loaded
    // machine xdotool now and then still loses a letter the keyboard lacks
    // (VirtualDisplay::Type); the title is then typed again, as a user
    // types it again.
    void PickTile(const QString& title)
    {
        Look look = LookAt(QStringLiteral("before %1").arg(title));
        for (int attempt = 0; attempt < 3 && look.texts.value(Control(kTileCombo)) != title; ++attempt) {
            ClickControl(look, kTileCombo);
            display.Keys({QStringLiteral("ctrl+a")});
            display.Type(title);
            ClickControl(look, kFind);
            look = LookAt(QStringLiteral("%1 %2").arg(title).arg(attempt));
        }
        ASSERT_EQ(look.texts.value(Control(kTileCombo)), title) << "the panel does not show the tile";
    }

    // The tile panel's controls.
    static constexpr int kTileCombo = 1009;
    static constexpr int kFind = 1038;
    static constexpr int kPrimary = 1023;
    static constexpr int kDecor = 1031;
    static constexpr int kLayingAngle = 32793;
    static constexpr int kApplyNumeric = 32840;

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
    ASSERT_FALSE(FocusedWindow(QStringLiteral("^Definice stěny$")).isEmpty());
    display.Keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    display.Type(QStringLiteral("3000"));
    display.Keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    display.Type(QStringLiteral("2500"));
    display.Keys({QStringLiteral("Return")});
    window = FocusedWindow(QStringLiteral("^Bez názvu - "));
    ASSERT_FALSE(window.isEmpty());
    const QRect view = LookAt(QStringLiteral("new")).view;
    ASSERT_FALSE(view.isEmpty());

    // Úpravy > Zadání obdélníkové plochy: two corners left of the view's
    // middle (the tile panel stands at its right).
    const QRect area(view.center() - QPoint(320, 160), QSize(260, 240));
    display.Keys({QStringLiteral("alt+a"), QStringLiteral("o")});
    display.Click(window, area.left(), area.top());
    display.Click(window, area.right(), area.bottom());
    // Úpravy > Obdélníkový otvor: a door at the area's lower left.
    display.Keys({QStringLiteral("alt+a"), QStringLiteral("t")});
    display.Click(window, area.left() + 30, area.bottom() - 140);
    display.Click(window, area.left() + 100, area.bottom() - 10);
    // Back to picking, and the area picked at its upper right.
    display.Keys({QStringLiteral("Escape")});
    const QPoint decorAt(area.right() - 60, area.top() + 60);
    display.Click(window, decorAt.x(), decorAt.y());

    // Zobrazit > Výběr dlaždice shows the tile panel where it is hidden.
    if (!LookAt(QStringLiteral("picked")).controls.contains(Control(kPrimary)))
        display.Keys({QStringLiteral("alt+z"), QStringLiteral("l")});
    PickTile(QStringLiteral("Bílá 200x200"));
    ASSERT_FALSE(HasFatalFailure());
    ClickControl(LookAt(QStringLiteral("white")), kPrimary);
    // The tool bar's laying angle focuses the numeric bar's angle: 45°,
    // taken with the bar's "Použít data".
    const Look laid = LookAt(QStringLiteral("laid"));
    Click(laid, Command(kLayingAngle));
    display.Keys({QStringLiteral("ctrl+a")});
    display.Type(QStringLiteral("45"));
    Click(laid, Command(kApplyNumeric));
    // The grey tile of the same size as a decor on one of the white ones.
    PickTile(QStringLiteral("Šedá 200x200"));
    ASSERT_FALSE(HasFatalFailure());
    const Look grey = LookAt(QStringLiteral("grey"));
    ClickControl(grey, kDecor);
    display.Click(window, decorAt.x(), decorAt.y());
    // The same click again places no second one.
    ClickControl(grey, kDecor);
    display.Click(window, decorAt.x(), decorAt.y());
    display.Keys({QStringLiteral("ctrl+s")});
    ASSERT_TRUE(ChooseFile(QStringLiteral("^Uložit projekt jako"), project));
    // Soubor > Konec once the title names the saved file.
    window = FocusedWindow(QStringLiteral("^koupelna - "));
    ASSERT_FALSE(window.isEmpty());
    display.Keys({QStringLiteral("alt+s"), QStringLiteral("k")});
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
    QProcess reopened;
    RunProgramWithKeys(reopened, display, folder.path(), answers, folder.filePath(QStringLiteral("reopened.png")),
                       {QStringLiteral("ctrl+o"), QStringLiteral("alt+z"), QStringLiteral("x"), QStringLiteral("alt+s"),
                        QStringLiteral("x"), QStringLiteral("d"), QStringLiteral("alt+s"), QStringLiteral("x"),
                        QStringLiteral("j"), QStringLiteral("alt+p"), QStringLiteral("r")});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(EndOnceWritten(reopened, budget));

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
