/*
 * Drives the table dialogs as a user would, by filling controls and clicking buttons, then queries
 * SQLite directly to see what was stored. The fixture opens the sample database before each test
 * and ties the scripted ui, the editor state and a fixed clock into the context that the dialogs
 * are built from. Answers to questions and colour choices are scripted before the click that needs
 * them, because a simulated click runs the handler before it returns. Several tests change tables
 * by SQL behind a dialog or before it is built, so the rows and the lists held in the editor state
 * can differ.
 */
#include "CDialogFamily.h"
#include "CDialogLanguage.h"
#include "CDialogLighting.h"
#include "CDialogOptions.h"
#include "CDialogManufacturer.h"
#include "CDialogSerie.h"
#include "CDialogSurface.h"
#include "CDialogType.h"
#include "EditorFixture.h"
#include "ui/FixedClock.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDateTime>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>

namespace {

// Returning the base pointer gives the instantiations one common signature, so a plain function
// pointer in a table of cases can hold any of them.
template <typename Dialog>
std::unique_ptr<CTableDialog> Make(const EditorContext& context)
{
    return std::make_unique<Dialog>(context);
}

// The table dialogs over the sample (3 brands, 5 families, 2 structures, 2 glosses).
class TableDialogTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        OpenDatabase(samplePath);
        // The context only takes addresses. The dialogs are locals of the test bodies, so they are
        // gone before the fixture members they reach through it.
        context.ui = &ui;
        context.state = &State();
        context.clock = &clock;
    }

    // The id must belong to a line edit of this dialog, because findChild gives null for an
    // unknown name or another widget type.
    static void Set(CTableDialog& dialog, int id, const QString& text)
    {
        dialog.findChild<QLineEdit*>(ControlName(id))->setText(text);
    }
    static QString Get(CTableDialog& dialog, int id) { return dialog.findChild<QLineEdit*>(ControlName(id))->text(); }
    static void Press(QDialog& dialog, int id)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(id)), Qt::LeftButton);
    }
    // Control ids are unique only within one dialog. 1071 is the record list of the manufacturer
    // dialog, while the family, serie and structure dialogs have theirs at 1114, 1123 and 1181;
    // 1114 is also the Add button here.
    static QComboBox* Records(CTableDialog& dialog) { return dialog.findChild<QComboBox*>(ControlName(1071)); }
    static QComboBox* GlossRecords(CTableDialog& dialog) { return dialog.findChild<QComboBox*>(ControlName(1203)); }

    // A fixed time makes the modification stamp predictable, so a test can compare it with a
    // literal.
    platform::FixedClock clock{QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))};
    EditorContext context;
};

TEST_F(TableDialogTest, AddRefusesMissingNamesThenStoresStampsAndShowsTheFirstEntry)
{
    CDialogManufacturer dialog(context);
    ASSERT_EQ(Records(dialog)->count(), 3);
    EXPECT_EQ(Records(dialog)->currentIndex(), 0);
    EXPECT_EQ(Get(dialog, 1077), Records(dialog)->itemText(0));

    // Clear empties the fields but leaves the table alone. The two names are then left out in
    // turn, so each refusal is pinned to its own message: 618 without the full name, 619 without
    // the short one.
    Press(dialog, 1112);
    EXPECT_TRUE(Get(dialog, 1077).isEmpty());
    Set(dialog, 1077, QStringLiteral("Nová"));
    Press(dialog, 1114);
    EXPECT_EQ(MessageCount(618), 1);
    Set(dialog, 1075, QStringLiteral("Nová značka s.r.o."));
    Set(dialog, 1077, QString());
    Press(dialog, 1114);
    EXPECT_EQ(MessageCount(619), 1);
    Set(dialog, 1077, QStringLiteral("Keramo"));
    Press(dialog, 1114);
    EXPECT_EQ(Records(dialog)->count(), 4);
    // The list in the editor state must grow together with the combo box, since other tests take a
    // row's id from it by combo position.
    EXPECT_EQ(State().brandList.size(), 4u);
    // A short name that exists already is accepted; the empty fields are NULL.
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Brand WHERE ShortName = 'Keramo'")), QStringLiteral("2"));
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT quote(City) FROM tl_Brand WHERE FullName = 'Nová značka s.r.o.'")),
              QStringLiteral("NULL"));
    // 4 March 2026 as the day number the stamp keeps.
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT ModifyDate FROM tl_Database")), QStringLiteral("46085.0"));
}

TEST_F(TableDialogTest, OverwriteAndDeleteAskFirstAndAnEmptiedFieldBecomesNull)
{
    CDialogManufacturer dialog(context);
    const int32_t shown = dialog.ShownId().value_or(-1);
    // quote() tells NULL from an empty text: NULL comes back bare and a text in apostrophes. The
    // helper joins the columns of a row with a bar.
    const QString values = QStringLiteral("SELECT quote(City), quote(Fax) FROM tl_Brand WHERE ID = %1").arg(shown);
    Set(dialog, 1085, QString());
    Set(dialog, 1101, QStringLiteral("123"));
    // With No the edited fields stay in the dialog, so the second press below stores the same
    // edits without entering them again.
    ui.answerMessage(platform::MessageAnswer::No);
    Press(dialog, 1115);
    EXPECT_EQ(Sqlite(values), QStringLiteral("'Vysoká'|NULL"));

    ui.answerMessage(platform::MessageAnswer::Yes);
    Press(dialog, 1115);
    EXPECT_EQ(Sqlite(values), QStringLiteral("NULL|'123'"));

    ui.answerMessage(platform::MessageAnswer::Yes);
    Press(dialog, 1113);
    // Three sample brands less the deleted one.
    EXPECT_EQ(Records(dialog)->count(), 2);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Brand WHERE ID = %1").arg(shown)), QStringLiteral("0"));
}

TEST_F(TableDialogTest, ARowRemovedMeanwhileShowsNothingAndIsNeitherOverwrittenNorDeleted)
{
    CDialogManufacturer dialog(context);
    Records(dialog)->setCurrentIndex(1);
    // The id comes from the list in the editor state, which still holds the brand after the SQL
    // below has removed its row.
    const int32_t gone = State().brandList[1].id;
    Sqlite(QStringLiteral("DELETE FROM tl_Brand WHERE ID = %1").arg(gone));
    // Selecting again reads the row from the database, not from the list, and so finds it gone.
    // From here no id is shown, which is what keeps Overwrite and Delete from touching another
    // row.
    dialog.OnSelectRecord();
    EXPECT_FALSE(dialog.ShownId());
    EXPECT_TRUE(Get(dialog, 1075).isEmpty());
    Set(dialog, 1075, QStringLiteral("X"));
    Set(dialog, 1077, QStringLiteral("X"));
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press(dialog, 1115);
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press(dialog, 1113);
    // Two is the three sample brands less the one removed by SQL. A lower count would mean that
    // Delete had hit a neighbour.
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Brand")), QStringLiteral("2"));
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Brand WHERE ShortName = 'X'")), QStringLiteral("0"));
}

TEST_F(TableDialogTest, AnEmptyTableOffersOnlyAdd)
{
    // The rows must go before the dialog is built, because the constructor fills the record list.
    Sqlite(QStringLiteral("DELETE FROM tl_Brand"));
    CDialogManufacturer dialog(context);
    EXPECT_EQ(Records(dialog)->count(), 0);
    Press(dialog, 1115);
    Press(dialog, 1113);
    // With no record shown, Overwrite and Delete end before asking anything, so no answer is
    // scripted for them.
    EXPECT_TRUE(ui.messages().isEmpty());
    Set(dialog, 1075, QStringLiteral("A"));
    Set(dialog, 1077, QStringLiteral("A"));
    Press(dialog, 1114);
    EXPECT_EQ(Records(dialog)->count(), 1);
}

TEST_F(TableDialogTest, TheViewChoosesItsBrandAgainByIdAfterTheDialog)
{
    auto* brand = Control<QComboBox>("ctl_1016");
    brand->setCurrentIndex(2);
    const int32_t chosen = State().brandList[2].id;
    // The new name sorts first, so the brand moves from position 2 to 0 when the list is read
    // again. Restoring the old position instead of the id would select a different brand.
    Sqlite(QStringLiteral("UPDATE tl_Brand SET ShortName = 'AAA' WHERE ID = %1").arg(chosen));
    frame->RunCommand(136);
    ASSERT_EQ(ui.modalDialogsRun().back(), QStringLiteral("CDialogManufacturer"));
    EXPECT_EQ(brand->currentIndex(), 0);
    EXPECT_EQ(brand->currentText(), QStringLiteral("AAA"));
}

TEST_F(TableDialogTest, ASerieWhoseFamilyIsGoneShowsItsOwnNamesAndIsNotWrittenWithoutOne)
{
    // No family has the id 999, so this row stands for a serie that outlived its family.
    Sqlite(QStringLiteral("INSERT INTO tl_Serie (Serie1, FamilyID) VALUES ('Osiřelá', 999)"));
    CDialogSerie dialog(context);
    auto* families = dialog.findChild<QComboBox*>(ControlName(1125));
    auto* records = dialog.findChild<QComboBox*>(ControlName(1123));
    // Another serie is on show first; its family and brand must not stay.
    ASSERT_FALSE(Get(dialog, 1127).isEmpty());
    records->setCurrentIndex(records->findText(QStringLiteral("Osiřelá")));
    // Setting the index in code does not emit the activated signal that a user's choice does, so
    // the handler is called directly.
    dialog.OnSelectRecord();
    EXPECT_EQ(Get(dialog, 1133), QStringLiteral("Osiřelá"));
    EXPECT_EQ(families->currentIndex(), -1);
    EXPECT_TRUE(Get(dialog, 1127).isEmpty());
    Set(dialog, 1133, QStringLiteral("Přepsaná"));
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press(dialog, 1130);
    // Without a chosen family the overwrite stops with message 634, even though Yes is scripted,
    // and the edited name stays in its field for the next attempt.
    EXPECT_EQ(MessageCount(634), 1);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Serie WHERE Serie1 = 'Přepsaná'")), QStringLiteral("0"));

    // Choosing a family shows its brand; Overwrite then stores, an emptied
    // name as NULL.
    families->setCurrentIndex(0);
    dialog.OnSelectFamily();
    EXPECT_FALSE(Get(dialog, 1127).isEmpty());
    Set(dialog, 1139, QString());
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press(dialog, 1130);
    // The comparison yields 1 once the serie has left the missing family, so the check needs no
    // particular family id.
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT quote(Serie3), FamilyID <> 999 FROM tl_Serie WHERE Serie1 = 'Přepsaná'")),
              QStringLiteral("NULL|1"));
}

TEST_F(TableDialogTest, AFamilyNeedsABrandAndOneWithoutItsBrandIsNotOverwritten)
{
    const QString keramo = Sqlite(QStringLiteral("SELECT ID FROM tl_Brand WHERE ShortName = 'Keramo'"));
    // Only the brand goes. Its family Klasik stays behind and still carries the old brand id.
    Sqlite(QStringLiteral("DELETE FROM tl_Brand WHERE ID = ") + keramo);
    {
        CDialogFamily dialog(context);
        auto* records = dialog.findChild<QComboBox*>(ControlName(1114));
        records->setCurrentIndex(records->findText(QStringLiteral("Klasik")));
        dialog.OnSelectRecord();
        // A brand that cannot be found leaves the combo box without a selection. Falling back to
        // the first entry would let Overwrite move the family to a wrong brand unnoticed.
        EXPECT_EQ(dialog.findChild<QComboBox*>(ControlName(1117))->currentIndex(), -1);
        ui.answerMessage(platform::MessageAnswer::Yes);
        Press(dialog, 1125);
        EXPECT_EQ(MessageCount(627), 1);
    }
    Sqlite(QStringLiteral("DELETE FROM tl_Brand"));
    CDialogFamily dialog(context);
    // The lack of brands is reported while the dialog is being built, so message 601 is counted
    // before execModal, which then only returns Cancel.
    EXPECT_EQ(MessageCount(601), 1);
    EXPECT_EQ(dialog.execModal(), platform::kDialogCancel);
}

TEST_F(TableDialogTest, ANewStructureGetsTheFirstGlossWhichThenCannotBeDeleted)
{
    {
        CDialogStructure dialog(context);
        Press(dialog, 1198);
        Set(dialog, 1184, QStringLiteral("Hrubá"));
        Press(dialog, 1200);
    }
    // Adding a structure also adds its lighting row, and the inner joins give a result only if
    // that row points to an existing gloss.
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT g.Gloss1 FROM tl_Lighting l JOIN tl_Structure s ON l.StructureID = s.ID "
                                    "JOIN tl_Gloss g ON l.GlossID = g.ID WHERE s.Structure1 = 'Hrubá'")),
              QStringLiteral("Lesklá"));

    CDialogGloss glosses(context);
    ASSERT_EQ(GlossRecords(glosses)->currentText(), QStringLiteral("Lesklá"));
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press(glosses, 1221);
    // A gloss that a lighting row refers to is kept even after a Yes; the user gets message 612
    // instead.
    EXPECT_EQ(MessageCount(612), 1);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Gloss")), QStringLiteral("2"));

    // Deleting the structure takes its lighting row with it.
    CDialogStructure structures(context);
    QComboBox* records = structures.findChild<QComboBox*>(ControlName(1181));
    records->setCurrentIndex(records->findText(QStringLiteral("Hrubá")));
    structures.OnSelectRecord();
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press(structures, 1199);
    // The two rows of the sample remain. A third would be a lighting row whose structure no longer
    // exists.
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Lighting")), QStringLiteral("2"));
}

TEST_F(TableDialogTest, AStructuresNewGlossMovesItsTilesAndOnlyThem)
{
    // Taken before the change and compared afterwards, so tiles of other structures are checked
    // without writing their glosses into the test.
    const QString others = Sqlite(QStringLiteral("SELECT group_concat(GlossID) FROM tl_Tile WHERE StructureID <> 1"));
    CDialogLighting dialog(context);
    auto* structures = dialog.findChild<QComboBox*>(ControlName(1235));
    auto* glosses = dialog.findChild<QComboBox*>(ControlName(1237));
    structures->setCurrentIndex(structures->findText(QStringLiteral("Hladká")));
    dialog.OnSelectStructure();
    EXPECT_EQ(glosses->currentText(), QStringLiteral("Lesklá"));
    // The tolerance allows for rounding in the stored number.
    EXPECT_NEAR(dialog.findChild<QDoubleSpinBox*>(ControlName(1239))->value(), 0.7, 1e-6);
    glosses->setCurrentIndex(glosses->findText(QStringLiteral("Matná")));
    dialog.findChild<QDoubleSpinBox*>(ControlName(1245))->setValue(0.5);
    // The low byte of a colour is red: 0x0000FF is stored as red 255 and blue 0, and swapped
    // channels would show up as 0 and 255.
    ui.answerColour(0x0000FFu);
    Press(dialog, 1268);
    ui.answerMessage(platform::MessageAnswer::Yes);
    Press(dialog, 4);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Tile t JOIN tl_Gloss g ON t.GlossID = g.ID "
                                    "WHERE t.StructureID = 1 AND g.Gloss1 = 'Matná'")),
              QStringLiteral("10"));
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT group_concat(GlossID) FROM tl_Tile WHERE StructureID <> 1")), others);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT Lustre, ColorTilesRed, ColorTilesBlue FROM tl_Lighting WHERE StructureID = 1")),
              QStringLiteral("0.5|255|0"));
}

TEST_F(TableDialogTest, TheCodesOfTheLanguagesStandBesideTheNamesAndStayOnClear)
{
    struct Case {
        const char* dialog;
        std::unique_ptr<CTableDialog> (*make)(const EditorContext&);
        int clear;
        std::array<int, 5> codes;
    };
    const Case cases[] = {
        {"family", Make<CDialogFamily>, 1121, {1242, 1243, 1244, 1245, 1246}},
        {"serie", Make<CDialogSerie>, 1134, {1247, 1248, 1249, 1250, 1251}},
        {"type", Make<CDialogType>, 1144, {1142, 1152, 1154, 1156, 1158}},
        {"material", Make<CDialogMaterial>, 1176, {1163, 1166, 1169, 1172, 1175}},
        {"structure", Make<CDialogStructure>, 1198, {1193, 1194, 1195, 1196, 1197}},
        {"gloss", Make<CDialogGloss>, 1220, {1215, 1216, 1217, 1218, 1219}},
    };
    const auto codes = [](CTableDialog& dialog, const std::array<int, 5>& ids) {
        QStringList shown;
        for (const int id : ids) {
            const auto* field = dialog.findChild<QLineEdit*>(ControlName(id));
            // EXPECT is used because ASSERT returns without a value and does not compile in a
            // lambda that returns text. The question mark below keeps a missing field visible in
            // the result.
            EXPECT_TRUE(field && field->isReadOnly()) << id;
            shown << (field ? field->text() : QStringLiteral("?"));
        }
        return shown.join(u',');
    };
    // The language list as the editor holds it; an empty one is read first.
    State().languageList.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::unique_ptr<CTableDialog> dialog = c.make(context);
        EXPECT_EQ(codes(*dialog, c.codes), QStringLiteral("CZ,EN,DE,PL,SK"));
        Press(*dialog, c.clear);
        EXPECT_EQ(codes(*dialog, c.codes), QStringLiteral("CZ,EN,DE,PL,SK"));
    }
    // A table with three languages leaves the last two codes empty; one
    // without languages leaves all empty, and the dialog still works.
    for (const auto& [rows, shown] : {std::pair(3, "CZ,EN,DE,,"), std::pair(0, ",,,,")}) {
        Sqlite(QStringLiteral("DELETE FROM tl_Language WHERE Code > %1").arg(rows));
        // The dialogs above have filled the list, and it is read from the table only when empty.
        // Without this the deleted languages would still be shown.
        State().languageList.clear();
        CDialogMaterial dialog(context);
        EXPECT_EQ(codes(dialog, cases[3].codes), QString::fromLatin1(shown));
        Press(dialog, 1176);
        // The number makes the name differ in each pass, so each count of 1 belongs to the row
        // just added.
        Set(dialog, 1162, QStringLiteral("Sklo %1").arg(rows));
        Press(dialog, 1178);
        EXPECT_EQ(Sqlite(QStringLiteral("SELECT COUNT(*) FROM tl_Material WHERE Material1 = 'Sklo %1'").arg(rows)),
                  QStringLiteral("1"));
    }
}

TEST_F(TableDialogTest, LanguageCodesAreCheckedThenWrittenAndTheDialogEnds)
{
    CDialogLanguage dialog(context);
    const auto code = [&](int id) { return dialog.findChild<QLineEdit*>(ControlName(id)); };
    EXPECT_EQ(code(1232)->text(), QStringLiteral("CZ"));
    // The third code now repeats the first, which gives message 630. Emptying it gives 629, and
    // neither attempt may end the dialog.
    code(1236)->setText(QStringLiteral("CZ"));
    Press(dialog, 1);
    EXPECT_EQ(MessageCount(630), 1);
    code(1236)->clear();
    Press(dialog, 1);
    EXPECT_EQ(MessageCount(629), 1);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    code(1236)->setText(QStringLiteral("DE"));
    code(1238)->setText(QStringLiteral("PL"));
    code(1240)->setText(QStringLiteral("SK"));
    Press(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT group_concat(Language, ',') FROM tl_Language")),
              QStringLiteral("CZ,EN,DE,PL,SK"));
}

TEST_F(TableDialogTest, TheOptionsStoreVersionAndLanguagesOnlyWithOverwrite)
{
    {
        CDialogOptions dialog(context);
        dialog.findChild<QSpinBox*>(ControlName(1236))->setValue(2);
        dialog.findChild<QLineEdit*>(ControlName(1234))->clear();
        // An empty version is refused with message 637 and the dialog stays open, so the same
        // dialog can be corrected and pressed again.
        Press(dialog, 3);
        EXPECT_EQ(MessageCount(637), 1);
        EXPECT_EQ(dialog.Languages(), 2) << "the number read";
        dialog.findChild<QLineEdit*>(ControlName(1234))->setText(QStringLiteral("7"));
        dialog.findChild<QSpinBox*>(ControlName(1236))->setValue(1);
        Press(dialog, 3);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Languages(), 1);
    }
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT Version, Languages FROM tl_Database")), QStringLiteral("7|1"));
}

TEST_F(TableDialogTest, TheViewKeepsItsFamilyAndSerieAfterTheirDialogs)
{
    // Selecting a tile fills the family and serie boxes; the assertion below makes sure that the
    // later comparison is not between two empty texts.
    view->TileList()->topLevelItem(0)->setSelected(true);
    auto* family = Control<QComboBox>("ctl_1018");
    auto* serie = Control<QComboBox>("ctl_1020");
    const QString familyName = family->currentText();
    const QString serieName = serie->currentText();
    ASSERT_FALSE(familyName.isEmpty());
    frame->RunCommand(137);
    EXPECT_EQ(family->currentText(), familyName);
    frame->RunCommand(138);
    EXPECT_EQ(serie->currentText(), serieName);
    // Only the last two entries are compared, so dialogs run earlier would not matter.
    EXPECT_EQ(ui.modalDialogsRun().mid(ui.modalDialogsRun().size() - 2),
              QStringList({QStringLiteral("CDialogFamily"), QStringLiteral("CDialogSerie")}));
}

TEST_F(TableDialogTest, ATypeKeepsItsLayingDefaultsAndGapColour)
{
    CDialogType dialog(context);
    Press(dialog, 1144);
    Set(dialog, 1140, QStringLiteral("Test typ"));
    dialog.findChild<QDoubleSpinBox*>(ControlName(1225))->setValue(45.0);
    dialog.findChild<QSpinBox*>(ControlName(1227))->setValue(4);
    // Read from the low byte upwards: 0x40 is red 64, 0x80 is green 128 and 0xFF is blue 255.
    // Three different values reveal any swapped channel.
    ui.answerColour(0x00FF8040u);
    Press(dialog, 1230);
    Press(dialog, 1147);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT Angle, GapWidth, GapRed, GapGreen, GapBlue FROM tl_Type WHERE Type1 = 'Test typ'")),
              QStringLiteral("45.0|4|64|128|255"));
    // Clear removes the name as well, so adding again is refused with message 623.
    Press(dialog, 1144);
    Press(dialog, 1147);
    EXPECT_EQ(MessageCount(623), 1);
}

} // namespace
