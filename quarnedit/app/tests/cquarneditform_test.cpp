/*
 * Drives the tile form through its real controls: selecting a row fills it, typing and button
 * presses add, overwrite or delete a tile. The results are read back from the database by separate
 * SQL, from the texture files and from the scripted messages, so the form is not trusted to report
 * on itself. Answers to dialogs and questions are queued before the press that asks for them. The
 * parameterized suites at the end store values the form cannot show as they are and check what an
 * overwrite does to them.
 */
#include "BuildPaths.h"
#include "CCanvas.h"
#include "EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// The sample opened with a copy of its textures as the texture root.
class TileFormTest : public EditorFixture {
protected:
    // Works on a copy of the textures because the delete test removes picture files. The database
    // is opened with the copy as texture root, typed into the parameter dialog's field.
    void SetUp() override
    {
        EditorFixture::SetUp();
        textureRoot = folder.filePath(QStringLiteral("textures"));
        const QString source = QFileInfo(QString::fromUtf8(QUARN_SAMPLE_CATALOG)).absolutePath() + QStringLiteral("/textures");
        QDirIterator pictures(source, QDir::Files, QDirIterator::Subdirectories);
        while (pictures.hasNext()) {
            const QString picture = pictures.next();
            // The cut keeps the leading slash: source /s/textures and picture /s/textures/A/b.jpg
            // leave /A/b.jpg, so no separator is added.
            const QString target = textureRoot + picture.mid(source.size());
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
            ASSERT_TRUE(QFile::copy(picture, target));
        }
        // Both answers are queued first, since RunCommand asks for the path and the parameters
        // while it runs.
        ui.answerPath(samplePath);
        ui.answerDialog(platform::kDialogOk, {{QStringLiteral("ctl_1068"), textureRoot}},
                        QStringLiteral("CDialogPassword"));
        frame->RunCommand(57601);
        ASSERT_EQ(Rows(), 20);
    }

    // Selects the row showing the title, as a click does.
    void SelectTitle(const QString& title)
    {
        // The old selection is cleared because the list allows several selected rows. The first
        // row with the title wins; an unknown title records a failure and leaves the selection as
        // it was.
        for (int row = 0; row < Rows(); ++row) {
            if (Row(row) == title) {
                view->TileList()->clearSelection();
                view->TileList()->topLevelItem(row)->setSelected(true);
                return;
            }
        }
        ADD_FAILURE() << title.toStdString();
    }

    QString Text(const char* name) const { return Control<QLineEdit>(name)->text(); }
    void Type(const char* name, const QString& text)
    {
        // Sends key events instead of calling setText, because QLineEdit emits textEdited only for
        // a user's edit. Selecting everything first makes the keys replace the old text.
        QLineEdit* edit = Control<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void SetNumber(const char* name, double value)
    {
        // Typed over the selected content like Type does. QString::number writes 60.0 as "60",
        // without a decimal point.
        auto* field = Control<QDoubleSpinBox>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::number(value));
    }
    void Choose(const char* name, int index)
    {
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the signal is sent by hand.
        auto* combo = Control<QComboBox>(name);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void Press(const char* name) { QTest::mouseClick(Control<QPushButton>(name), Qt::LeftButton); }


    QString textureRoot;
};

TEST_F(TileFormTest, SelectingATileFillsTheFormAndBothPreviews)
{
    SelectTitle(QStringLiteral("Cotto 165x330"));
    EXPECT_EQ(Text("ctl_1003"), QStringLiteral("Cotto 165x330"));
    EXPECT_EQ(Text("ctl_1007"), QStringLiteral("S-0008"));
    EXPECT_EQ(Control<QComboBox>("ctl_1016")->currentText(), QStringLiteral("Keramo"));
    EXPECT_EQ(Control<QComboBox>("ctl_1020")->currentText(), QStringLiteral("Cotto"));
    EXPECT_EQ(Text("ctl_1063"), QStringLiteral("165x330_S-0008.jpg"));
    EXPECT_EQ(Control<QDoubleSpinBox>("ctl_1036")->value(), 165.0);
    EXPECT_EQ(Control<QDoubleSpinBox>("ctl_1039")->value(), 330.0);
    auto* texture = Control<CCanvas>("ctl_1031");
    EXPECT_TRUE(texture->HasPicture());
    EXPECT_FALSE(texture->TextureLayout().picture.isEmpty());
    EXPECT_GT(Control<CCanvas>("ctl_1032")->LayingLayout().columns, 0);

    // With no row selected the form has to go empty, picture included, and not keep showing the
    // last tile.
    view->TileList()->clearSelection();
    EXPECT_TRUE(Text("ctl_1003").isEmpty());
    EXPECT_EQ(Control<QComboBox>("ctl_1016")->currentIndex(), -1);
    EXPECT_FALSE(texture->HasPicture());
}

TEST_F(TileFormTest, ANewTileIsAddedFromTheFormAndReadBackBySqlite)
{
    Press("ctl_1065");
    Type("ctl_1003", QStringLiteral("Test 300"));
    // The picture's file name follows the title while it is typed, before any button is pressed.
    EXPECT_EQ(Text("ctl_1063"), QStringLiteral("Test 300.jpg"));
    Choose("ctl_1016", 0);
    EXPECT_FALSE(Text("ctl_1062").isEmpty());
    // These combo boxes, the brand and the shape are chosen so that the add is not refused with
    // message 613. The next test leaves them out.
    for (const char* combo : {"ctl_1022", "ctl_1024", "ctl_1026", "ctl_1028"})
        Choose(combo, 0);
    Choose("ctl_1043", 0);
    SetNumber("ctl_1036", 300);
    SetNumber("ctl_1039", 300);
    Press("ctl_1070");
    EXPECT_EQ(MessageCount(613), 0);
    EXPECT_EQ(Rows(), 21);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Tile")), QStringLiteral("21"));
    // quote() turns NULL into the visible text NULL, and sqlite3 separates columns by a bar. The
    // delivery time was never entered, so it must be stored as NULL and not as 0.
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT quote(DeliveryTime), SerieID IS NOT NULL, GlossID IS NOT NULL "
                                    "FROM tl_Tile WHERE Title1 = 'Test 300'")),
              QStringLiteral("NULL|1|1"));
    EXPECT_FALSE(Sqlite(QStringLiteral("SELECT ModifiedBy FROM tl_Database")).isEmpty());

    SelectTitle(QStringLiteral("Test 300"));
    // The stored NULL is shown as 0, so the field alone cannot tell the two apart.
    EXPECT_EQ(Control<QSpinBox>("ctl_1009")->value(), 0);
}

TEST_F(TileFormTest, ARequiredFieldMissingRefusesTheAdd)
{
    Press("ctl_1065");
    Type("ctl_1003", QStringLiteral("Bez znacky"));
    // Title and both sizes are given, so the refusal comes from the choices left open. Nothing may
    // be written: the count stays at the sample's 20.
    SetNumber("ctl_1036", 100);
    SetNumber("ctl_1039", 100);
    Press("ctl_1070");
    EXPECT_EQ(MessageCount(613), 1);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Tile")), QStringLiteral("20"));
}

TEST_F(TileFormTest, ABevelThatCrossesTheOutlineIsRefusedAndReset)
{
    SelectTitle(QStringLiteral("Cotto tozzetto 100x100"));
    Choose("ctl_1043", 1);
    for (const char* corner : {"ctl_1045", "ctl_1046", "ctl_1047", "ctl_1048"})
        Control<QCheckBox>(corner)->setChecked(true);
    // The tile is 100 wide. Two bevels of 60 on one side need 120 and cross; the 40 used below
    // needs 80 and fits.
    SetNumber("ctl_1053", 60);
    EXPECT_FALSE(view->CheckBevel());
    EXPECT_EQ(MessageCount(661), 1);
    // Both bevel fields go back to 0, also ctl_1050, which the test did not type into.
    EXPECT_EQ(Control<QDoubleSpinBox>("ctl_1053")->value(), 0.0);
    EXPECT_EQ(Control<QDoubleSpinBox>("ctl_1050")->value(), 0.0);
    // Focus may sit on the field or on a child of it, as a spin box has its own line edit. No
    // focus widget at all is accepted too, since that depends on the window being active.
    EXPECT_TRUE(Control("ctl_1053")->hasFocus() || QApplication::focusWidget() == nullptr
                || Control("ctl_1053")->isAncestorOf(QApplication::focusWidget()));

    SetNumber("ctl_1053", 40);
    EXPECT_TRUE(view->CheckBevel());
    Press("ctl_1237");
    // Each of the four cut corners turns one point of the outline into two, so 4 points become 8.
    EXPECT_EQ(Control<CCanvas>("ctl_1031")->TextureLayout().outline.size(), 8u);
}

TEST_F(TileFormTest, DeletingTwoTilesOfOneTextureRemovesTheFileWithTheSecond)
{
    const QString shared = textureRoot + QStringLiteral("/Keramo/Klasik/Bílá/200x200_S-0001.jpg");
    ASSERT_TRUE(QFile::exists(shared));
    // Both Bílá tiles of 200 and 250 use the first one's picture.
    SelectTitle(QStringLiteral("Bílá 250x330"));
    ASSERT_FALSE(Text("ctl_1062").isEmpty());
    // The 250x330 tile is first overwritten to point at the 200x200 tile's file. Only then do two
    // tiles share one picture, which the rest of the test depends on.
    Control<QRadioButton>("ctl_1060")->click();
    Control<QLineEdit>("ctl_1063")->setText(QStringLiteral("200x200_S-0001.jpg"));
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press("ctl_1071");
    // An overwrite changes a row and adds none. ASSERT stops here because the deletes below mean
    // nothing without the shared picture.
    ASSERT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Tile")), QStringLiteral("20"));

    SelectTitle(QStringLiteral("Bílá 250x330"));
    ui.answerMessage(platform::MessageAnswer::Yes);
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press("ctl_1068");
    EXPECT_EQ(Rows(), 19);
    // The 200x200 tile still uses the picture, so deleting the first tile must leave the file.
    EXPECT_TRUE(QFile::exists(shared));

    SelectTitle(QStringLiteral("Bílá 200x200"));
    ui.answerMessage(platform::MessageAnswer::Yes);
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press("ctl_1068");
    EXPECT_EQ(Rows(), 18);
    // No tile refers to the picture any more, so the file goes with the second tile.
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_EQ(MessageCount(659), 0);
    // The pattern matches both 200x200 and 250x330, so 0 means that both rows are gone.
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Tile WHERE Title1 LIKE 'Bílá 2%'")), QStringLiteral("0"));
}

TEST_F(TileFormTest, OverwriteAnsweredNoRestoresTheFormAndATileGoneMeanwhileChangesNothing)
{
    SelectTitle(QStringLiteral("Dub 150x600"));
    Type("ctl_1007", QStringLiteral("X-1"));
    ui.answerMessage(platform::MessageAnswer::No);
    Press("ctl_1071");
    // No discards the typed X-1 and brings back the stored number.
    EXPECT_EQ(Text("ctl_1007"), QStringLiteral("S-0013"));

    // Removed behind the editor's back, so the form still holds a selected tile that has no row.
    // The overwrite must not turn into an insert.
    Sqlite(QStringLiteral("DELETE FROM tl_Tile WHERE Title1 = 'Dub 150x600'"));
    Type("ctl_1007", QStringLiteral("X-2"));
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press("ctl_1071");
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Tile WHERE SupplyNumber = 'X-2'")), QStringLiteral("0"));
    // The list has dropped the missing tile as well: 20 - 1.
    EXPECT_EQ(Rows(), 19);
}

// A stored value the form's field cannot show as it is (beyond its range,
// more decimals than it shows, more characters than the field takes) is
// saved again unchanged when the user edits something else: every column
// but the description reads back as it was, through sqlite3.
struct StoredValueCase {
    const char* name;
    QString assignment; // SET clause on the tile
};

class StoredValues : public TileFormTest, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValues, SurviveAnOverwriteOfTheDescription)
{
    const QString tile = QStringLiteral("Dub 150x600");
    // The order matters: the value is stored, the row is read into before, and only then is the
    // tile selected and edited. So before holds the stored value and nothing the form has written.
    Sqlite(QStringLiteral("UPDATE tl_Tile SET %1 WHERE Title1 = '%2'").arg(GetParam().assignment, tile));
    // quote() keeps NULL apart from an empty text and from 0, and hex() makes the binary geometry
    // comparable as text. A column that the overwrite writes has to be listed here to be guarded.
    const QString everyColumnButTheDescription =
        QStringLiteral("SELECT quote(Title1), quote(Title2), quote(Price1), quote(Price2), quote(Currency1), "
                       "quote(Currency2), quote(SupplyNumber), quote(DeliveryTime), SerieID, TypeID, MaterialID, "
                       "StructureID, GlossID, hex(Geometry) FROM tl_Tile WHERE Title1 = '%1'")
            .arg(tile);
    const QString before = Sqlite(everyColumnButTheDescription);
    // Two empty results would compare equal below, so a tile that is not found has to stop the
    // test here.
    ASSERT_FALSE(before.isEmpty());
    SelectTitle(tile);

    Type("ctl_1005", QStringLiteral("Jen popis"));
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press("ctl_1071");

    EXPECT_EQ(Sqlite(QStringLiteral("SELECT Description1 FROM tl_Tile WHERE Title1 = '%1'").arg(tile)),
              QStringLiteral("Jen popis"));
    EXPECT_EQ(Sqlite(everyColumnButTheDescription), before);
}

// A stored price outside the form's range is not written again: the
// overwrite is refused, saying why, and the tile stays as it was.
class StoredPricesOutsideTheForm : public StoredValues {};

// The suite has its own name and therefore its own cases; the test of its base class does not run
// with them.
TEST_P(StoredPricesOutsideTheForm, RefuseTheOverwriteAndSayWhy)
{
    const QString tile = QStringLiteral("Dub 150x600");
    Sqlite(QStringLiteral("UPDATE tl_Tile SET %1 WHERE Title1 = '%2'").arg(GetParam().assignment, tile));
    const QString wholeRow = QStringLiteral("SELECT quote(Description1), quote(Price1), quote(Currency1) FROM tl_Tile "
                                            "WHERE Title1 = '%1'")
                                 .arg(tile);
    const QString before = Sqlite(wholeRow);
    SelectTitle(tile);

    Type("ctl_1005", QStringLiteral("Jen popis"));
    // Answered Yes, so the refusal cannot come from the user declining.
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press("ctl_1071");

    EXPECT_EQ(Sqlite(wholeRow), before);
    ASSERT_FALSE(ui.messages().empty());
    // The last message is the one that counts, as the question may stand before it. The Czech text
    // means "out of range".
    EXPECT_TRUE(ui.messages().back().text.contains(QStringLiteral("mimo rozsah")))
        << ui.messages().back().text.toStdString();
}

// One price lies above the form's range and one below zero, so both ends are covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPricesOutsideTheForm,
    ::testing::Values(StoredValueCase{"APriceAboveTheForm", QStringLiteral("Price1 = 250000, Currency1 = 'CZK'")},
                      StoredValueCase{"ANegativePrice", QStringLiteral("Price1 = -5, Currency1 = 'CZK'")}),
    [](const auto& info) { return std::string(info.param.name); });

// A price as the catalogue holds it: a float, so 8.333 is stored as the
// float nearest to it.
QString StoredSingle(float value)
{
    // 17 significant digits give back the same double when read. 8.333f is about 8.33300018, so
    // writing just 8.333 would store a different number and the comparison would test the wrong
    // value.
    return QString::number(static_cast<double>(value), 'g', 17);
}

// 200 characters outside the basic plane: 400 UTF-16 units, more than a
// field of 255 takes.
QString Astral200()
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QString::fromUtf8("\xF0\x9F\x98\x80");
    return text;
}

// Each case breaks one limit of a field: decimals, upper bound, lower bound, or length. -25536 is
// what 40000 becomes in a signed 16-bit number, 40000 - 65536. The currency has one letter more
// than the usual three.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValues,
    ::testing::Values(
        StoredValueCase{"APriceOfThreeDecimals", QStringLiteral("Price1 = %1, Currency1 = 'CZK'").arg(StoredSingle(8.333f))},
        StoredValueCase{"ADeliveryBeyondTheForm", QStringLiteral("DeliveryTime = 999")},
        StoredValueCase{"ADeliveryWrappedNegative", QStringLiteral("DeliveryTime = -25536")},
        StoredValueCase{"ACurrencyOfFourLetters", QStringLiteral("Price1 = 10, Currency1 = 'CZKX'")},
        StoredValueCase{"ASupplyNumberOutsideTheBasicPlane", QStringLiteral("SupplyNumber = '%1'").arg(Astral200())}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
