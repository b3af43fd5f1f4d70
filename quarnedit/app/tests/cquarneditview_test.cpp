/*
 * Tests the editor's main view around a catalogue: opening, closing, creating, copying, filtering,
 * passwords, settings, and taking over a database named in a hand-over file. Commands run through
 * the frame while the scripted services give the queued answers and record messages and dialogs;
 * the tests then compare the list, the counter, the enabled commands and the shared state. Several
 * tests change the sample file through a connection of their own before the editor opens it.
 * Comparing the address of the first list item shows whether the list was filled again.
 */
#include "CDialogGlobalSettings.h"
#include "CFilterToolbar.h"
#include "CMainToolBar.h"
#include "EditorFixture.h"
#include "EditorHandOver.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "ini/ProfileFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QVariant>

#include <ostream>

namespace {

constexpr int32_t kFewIterations = 1000;

class EditorViewTest : public EditorFixture {
protected:
    void Choose(CFilterToolbar::Level level, const QString& text)
    {
        // The index is set by program, which emits no activated signal, so the view's handler for
        // the level is called by hand. A text that is not listed ends only this helper, not the
        // calling test.
        QComboBox* combo = frame->FilterToolBar()->Combo(level);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        switch (level) {
        case CFilterToolbar::Brand: view->OnBrandChoice(); break;
        case CFilterToolbar::Family: view->OnFamilyChoice(); break;
        case CFilterToolbar::Serie: view->OnSerieChoice(); break;
        }
    }

    void SetSamplePassword(const QString& password)
    {
        // Opens the file on its own connection, which closes on return. It has to be called while
        // the editor has no database open.
        CatalogDatabase database;
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        ASSERT_TRUE(database.SetPassword(password, kFewIterations));
    }
};

TEST_F(EditorViewTest, OpeningTheSampleListsItsTwentyTilesNewestFirst)
{
    // Without a database, Open is offered and Close is not; after opening it is the other way
    // round.
    EXPECT_TRUE(Enabled(57601));
    EXPECT_FALSE(Enabled(57602));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("žádná databáze - Vyomira : QUARNedit 3.1 CZ"));
    OpenDatabase(samplePath);
    ASSERT_TRUE(State().databaseOpen);
    EXPECT_EQ(app->Document().Title(), QStringLiteral("QuarnSample.mdb"));
    EXPECT_EQ(Rows(), 20);
    EXPECT_EQ(Counter(), QStringLiteral("20 "));
    EXPECT_EQ(Row(0), QStringLiteral("Azzurro onda 200x50"));
    EXPECT_EQ(Row(0, 1), QStringLiteral("Sole"));
    // Open, New and the password change all need the database closed first.
    EXPECT_FALSE(Enabled(57601));
    EXPECT_FALSE(Enabled(57600));
    EXPECT_FALSE(Enabled(134));
    EXPECT_TRUE(Enabled(57602));
    EXPECT_TRUE(Enabled(32786));
    EXPECT_TRUE(Enabled(144));
    // The older import is there: the program folder has libVornik.so.
    EXPECT_TRUE(Enabled(32776));
    EXPECT_EQ(Control<QComboBox>("ctl_1043")->count(), 2);
    EXPECT_EQ(frame->MainToolBar()->viewingLanguageCombo()->count(), 2);
    // The language fields stand out; every control has its tool tip.
    EXPECT_EQ(Control("ctl_1003")->palette().color(QPalette::Base), QColor(CQuarnEditView::kFieldColour));
    EXPECT_NE(Control("ctl_1007")->palette().color(QPalette::Base), QColor(CQuarnEditView::kFieldColour));
    EXPECT_EQ(Control("ctl_1003")->toolTip(), QStringLiteral("Označení dlaždice v jazyce položky"));
    EXPECT_EQ(Control("ctl_1071")->toolTip(), QStringLiteral("Přepsat vybranou dlaždici"));
}

TEST_F(EditorViewTest, TheFilterBarNarrowsByBrandAndFamilyAndBackToAll)
{
    OpenDatabase(samplePath);
    QComboBox* family = frame->FilterToolBar()->Combo(CFilterToolbar::Family);
    // The boxes open up one after the other: family needs a brand, series needs a family.
    EXPECT_FALSE(family->isEnabled());
    Choose(CFilterToolbar::Brand, QStringLiteral("ObkladyBrno"));
    EXPECT_EQ(Rows(), 8);
    EXPECT_EQ(Counter(), QStringLiteral("8 "));
    EXPECT_TRUE(family->isEnabled());
    Choose(CFilterToolbar::Family, QStringLiteral("Příroda"));
    EXPECT_EQ(Rows(), 5);
    EXPECT_TRUE(frame->FilterToolBar()->Combo(CFilterToolbar::Serie)->isEnabled());

    // A reload keeps the narrowing and shows it in the bar.
    frame->RunCommand(144);
    // Command 144 reads the catalogue again. The 5 rows show that brand and family still narrow
    // the list, not only that the boxes show them.
    EXPECT_EQ(Rows(), 5);
    EXPECT_EQ(family->currentText(), QStringLiteral("Příroda"));

    Choose(CFilterToolbar::Brand, QStringLiteral("<všechny značky>"));
    EXPECT_EQ(Rows(), 20);
    // Going back to all brands also resets the family, which is only enabled under a brand.
    EXPECT_FALSE(family->isEnabled());
    EXPECT_EQ(family->currentText(), QStringLiteral("<všechny programy>"));
}

TEST_F(EditorViewTest, ADeletedNarrowingBrandShowsAllBrandsAndKeepsItsId)
{
    OpenDatabase(samplePath);
    Choose(CFilterToolbar::Brand, QStringLiteral("Sole"));
    const int32_t sole = State().tileEntries.brandNarrowing;
    // Deleted through the editor's own connection, so the reload below sees it, while the state
    // still holds the deleted brand's ID.
    QSqlQuery remove(State().database->Connection());
    ASSERT_TRUE(remove.exec(QStringLiteral("DELETE FROM tl_Brand WHERE ShortName = 'Sole'")));
    frame->RunCommand(144);
    // The box falls back to its first entry because the brand is no longer listed. The narrowing
    // keeps the old ID and matches no tile, hence 0 rows and not 20.
    EXPECT_EQ(frame->FilterToolBar()->Combo(CFilterToolbar::Brand)->currentIndex(), 0);
    EXPECT_EQ(State().tileEntries.brandNarrowing, sole);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Counter(), QStringLiteral("0 "));
}

// A catalogue that lacks a table the editor reads is refused when it is
// opened, naming the table, before any list is loaded from it.
TEST_F(EditorViewTest, ACatalogueWithoutATableItReadsIsRefusedAtOpenNamingIt)
{
    {
        // Database and query live only in this block, so the file is closed again before the
        // editor opens it.
        CatalogDatabase database;
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        QSqlQuery drop(database.Connection());
        ASSERT_TRUE(drop.exec(QStringLiteral("DROP TABLE tl_Serie")));
    }
    OpenDatabase(samplePath);
    EXPECT_FALSE(State().databaseOpen);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("tl_Serie")));
    EXPECT_EQ(Rows(), 0);
}

TEST_F(EditorViewTest, ChoosingAllFamiliesWhenNoneIsChosenDoesNotRefillTheList)
{
    OpenDatabase(samplePath);
    Choose(CFilterToolbar::Brand, QStringLiteral("ObkladyBrno"));
    // If the list were filled again, this item would be replaced by a new one.
    QTreeWidgetItem* first = view->TileList()->topLevelItem(0);
    Choose(CFilterToolbar::Family, QStringLiteral("<všechny programy>"));
    EXPECT_EQ(view->TileList()->topLevelItem(0), first);
}

TEST_F(EditorViewTest, TwoSelectedRowsDisableAddAndOverwriteAndTheCounterShowsTheFirst)
{
    OpenDatabase(samplePath);
    auto* add = Control<QPushButton>("ctl_1070");
    auto* overwrite = Control<QPushButton>("ctl_1071");
    view->TileList()->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(add->isEnabled());
    // The counter shows the position from 1, then the total. Without a selection it shows the
    // total alone.
    EXPECT_EQ(Counter(), QStringLiteral("1 / 20 "));
    view->TileList()->topLevelItem(3)->setSelected(true);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(overwrite->isEnabled());
    // A second selected row does not move the counter or the find position; both stay with the
    // first.
    EXPECT_EQ(Counter(), QStringLiteral("1 / 20 "));
    EXPECT_EQ(State().tileEntries.FindIndex(), 0);

    // The find function's selection leaves the find position alone.
    view->OnSelectRow(5);
    // The call replaces the two selected rows with one. Row 5 counts from 0 and appears as 6 in
    // the counter.
    EXPECT_EQ(view->TileList()->selectedItems().size(), 1);
    EXPECT_EQ(Counter(), QStringLiteral("6 / 20 "));
    EXPECT_EQ(State().tileEntries.FindIndex(), 0);
}

TEST_F(EditorViewTest, TheSameViewingLanguageDoesNotReloadAnotherDoes)
{
    OpenDatabase(samplePath);
    QComboBox* combo = frame->MainToolBar()->viewingLanguageCombo();
    QTreeWidgetItem* first = view->TileList()->topLevelItem(0);
    // Language numbers start at 1 and entries at 0. Choosing the current language again must not
    // reload.
    combo->setCurrentIndex(State().viewingLanguage - 1);
    view->OnViewingLanguage();
    EXPECT_EQ(view->TileList()->topLevelItem(0), first);
    // Picks the other of the two languages: language 1 gives entry 1, which is language 2; any
    // other gives entry 0.
    combo->setCurrentIndex(State().viewingLanguage == 1 ? 1 : 0);
    view->OnViewingLanguage();
    EXPECT_EQ(State().viewingLanguage, combo->currentIndex() + 1);
    EXPECT_EQ(Rows(), 20);
    // The reload must not add the languages to the box a second time.
    EXPECT_EQ(combo->count(), 2);
}

TEST_F(EditorViewTest, AnUnknownDatabaseEntersTheListOnlyAfterOk)
{
    // A database that is not yet in the list gets a texture root made from this folder and its own
    // name without the ending: textures/Katalog.
    State().settings.defaultPaths.textureDir = QStringLiteral("textures");
    const QString katalog = folder.filePath(QStringLiteral("Katalog.mdb"));
    QFile::copy(samplePath, katalog);
    ui.answerPath(katalog);
    // Cancel in the parameter dialog still opens the database, but nothing is stored about it.
    ui.answerDialog(platform::kDialogCancel);
    frame->RunCommand(57601);
    ASSERT_TRUE(State().databaseOpen);
    EXPECT_EQ(State().textureRoot, QStringLiteral("textures/Katalog"));
    const platform::ProfileFile ini(app->OwnIniPath());
    // An empty value means that no list was written. The same ini object is asked again after the
    // second opening and sees the new entries.
    EXPECT_EQ(ini.ReadString(u"Databases", u"Count"), QString());

    frame->RunCommand(57602);
    OpenDatabase(katalog);
    EXPECT_EQ(ini.ReadString(u"Databases", u"Db1"), katalog);
    EXPECT_EQ(ini.ReadString(u"Databases", u"Tex1"), QStringLiteral("textures/Katalog"));
}

TEST_F(EditorViewTest, ACutShortDatabaseIsToldByNameBeforeTheParametersAreAskedFor)
{
    // The first half stays, so the file still begins like a database and the damage lies further
    // in.
    ASSERT_TRUE(QFile::resize(samplePath, QFileInfo(samplePath).size() / 2));
    // The fixture has already run a dialog, so only what comes after this point is compared.
    const QStringList dialogsBefore = ui.modalDialogsRun();
    const qsizetype messagesBefore = ui.messages().size();
    ui.answerPath(samplePath);
    frame->RunCommand(57601);
    EXPECT_FALSE(State().databaseOpen);
    // No parameter dialog was answered or shown: the damage is told before the user is asked for
    // anything.
    EXPECT_EQ(ui.modalDialogsRun(), dialogsBefore);
    ASSERT_EQ(ui.messages().size(), messagesBefore + 1);
    EXPECT_TRUE(ui.messages().back().text.startsWith(QStringLiteral("Databáze „%1“ je poškozená").arg(samplePath)))
        << ui.messages().back().text.toStdString();
}

TEST_F(EditorViewTest, CloseForgetsTheDatabase)
{
    OpenDatabase(samplePath);
    frame->RunCommand(57602);
    EXPECT_FALSE(State().databaseOpen);
    // The state has to give up the connection, not just clear the list, since the file can then be
    // opened or replaced.
    EXPECT_EQ(State().database, nullptr);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Counter(), QStringLiteral("0 "));
    EXPECT_EQ(app->Document().Title(), QStringLiteral("žádná databáze"));
    EXPECT_EQ(frame->FilterToolBar()->Combo(CFilterToolbar::Brand)->count(), 0);
    EXPECT_FALSE(Control("ctl_1070")->isEnabled());
    EXPECT_TRUE(Enabled(57601));
}

TEST_F(EditorViewTest, AChangedPasswordOpensTheDatabaseAndTheOldOneNoLonger)
{
    SetSamplePassword(QStringLiteral("old"));
    // The two answers differ only in the repeated password. The first, abd against abc, brings
    // message 609 and the dialog again; the second succeeds without a message.
    const auto fields = [&](const char* verification) {
        return platform::ScriptedUiServices::FieldValues{{QStringLiteral("ctl_1067"), samplePath},
                                                          {QStringLiteral("ctl_1069"), QStringLiteral("old")},
                                                          {QStringLiteral("ctl_1070"), QStringLiteral("abc")},
                                                          {QStringLiteral("ctl_1071"), QString::fromLatin1(verification)}};
    };
    ui.answerDialog(platform::kDialogOk, fields("abd"), QStringLiteral("CDialogPasswordChange"));
    ui.answerDialog(platform::kDialogOk, fields("abc"), QStringLiteral("CDialogPasswordChange"));
    frame->RunCommand(134);
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{609});

    ui.answerPath(samplePath);
    ui.answerDialog(platform::kDialogOk, {{QStringLiteral("ctl_1066"), QStringLiteral("old")}});
    frame->RunCommand(57601);
    EXPECT_FALSE(State().databaseOpen);
    // One message from the mistyped password before, one for the refused opening.
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("Heslo k databázi „%1“ není platné.").arg(samplePath));

    ui.answerPath(samplePath);
    ui.answerDialog(platform::kDialogOk, {{QStringLiteral("ctl_1066"), QStringLiteral("abc")}});
    frame->RunCommand(57601);
    EXPECT_TRUE(State().databaseOpen);
    EXPECT_EQ(Rows(), 20);
    // The password lives in memory only.
    frame->RunCommand(57602);
    QFile ini(app->OwnIniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    // Shows that the ini really was written, so the missing password below means something.
    EXPECT_TRUE(written.contains("QuarnSample.mdb"));
    EXPECT_FALSE(written.contains("abc"));
}

TEST_F(EditorViewTest, NewReplacesAFileWithTheTemplateAndAFailureLeavesTheOldOne)
{
    const QString target = folder.filePath(QStringLiteral("new.mdb"));
    // The old content is no database, so a catalogue that opens with no tiles proves that the file
    // was replaced.
    ASSERT_TRUE(WriteFile(target, "an old file"));
    ui.answerPath(target);
    ui.answerDialog(platform::kDialogOk);
    frame->RunCommand(57600);
    ASSERT_TRUE(State().databaseOpen);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Counter(), QStringLiteral("0 "));
    EXPECT_EQ(app->Document().Title(), QStringLiteral("new.mdb"));
    frame->RunCommand(57602);

    // A folder where the file would go cannot be replaced: message 610, the
    // folder and its content stay.
    const QString blocked = folder.filePath(QStringLiteral("blocked.mdb"));
    // The path becomes a folder that is not empty, so it cannot give way to a file.
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    ui.answerPath(blocked);
    // No dialog answer is queued, because the command fails before it has a database to open.
    frame->RunCommand(57600);
    EXPECT_EQ(ui.messageIds().last(), 610u);
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
    EXPECT_FALSE(State().databaseOpen);
}

TEST_F(EditorViewTest, CopyWritesAWholeCopyAndNeverOntoTheOpenFile)
{
    OpenDatabase(samplePath);
    const QString copy = folder.filePath(QStringLiteral("copy.mdb"));
    ui.answerPath(copy);
    frame->RunCommand(32786);
    // Opened separately from the editor, so the copy is checked as a file that stands alone.
    CatalogDatabase database;
    ASSERT_EQ(database.Open(copy, QString()), CatalogDatabase::OpenResult::Opened);
    QSqlQuery count(database.Connection());
    ASSERT_TRUE(count.exec(QStringLiteral("SELECT count(*) FROM tl_Tile")) && count.next());
    EXPECT_EQ(count.value(0).toInt(), 20);

    ui.answerPath(samplePath);
    frame->RunCommand(32786);
    // 611 is the only message: the first copy was silent, and writing onto the open file was
    // refused.
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{611});
}

TEST_F(EditorViewTest, AMalformedGeometryIsReportedAfterTheLoadAndTheOthersStayWhole)
{
    {
        CatalogDatabase database;
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        QSqlQuery cut(database.Connection());
        // Three bytes are too few for any geometry. Only this one tile is cut.
        ASSERT_TRUE(cut.exec(QStringLiteral(
            "UPDATE tl_Tile SET Geometry = substr(Geometry, 1, 3) WHERE Title1 = 'Metro bílé 100x200'")));
    }
    OpenDatabase(samplePath);
    EXPECT_EQ(Rows(), 20);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("Metro bílé 100x200 (ID ")));
    int sized = 0;
    // The cut tile is still listed but has no width, which leaves 20 - 1 = 19 with a size.
    for (const TileEntry& entry : State().tileEntries.Entries())
        sized += entry.width > 0 ? 1 : 0;
    EXPECT_EQ(sized, 19);
}

TEST_F(EditorViewTest, TheSettingsDialogSetsTheMainIniAndItIsReadAgain)
{
    const QString mainIni = folder.filePath(QStringLiteral("quarn.ini"));
    ASSERT_TRUE(WriteFile(mainIni, "[Default paths]\nDatabaseDir=/data/db\n"));

    // The button chooses the file; Cancel keeps everything as it was.
    {
        CDialogGlobalSettings dialog(ui, QString());
        ui.answerPath(mainIni);
        dialog.findChild<QPushButton*>(QStringLiteral("ctl_1237"))->click();
        EXPECT_EQ(dialog.MainIniPath(), mainIni);
    }
    // The field holds a path here too, so the state staying empty is due to Cancel.
    ui.answerDialog(platform::kDialogCancel, {{QStringLiteral("ctl_1276"), mainIni}});
    frame->RunCommand(32797);
    EXPECT_EQ(State().ini.mainIniPath, QString());

    ui.answerDialog(platform::kDialogOk, {{QStringLiteral("ctl_1276"), mainIni}}, QStringLiteral("CDialogGlobalSettings"));
    frame->RunCommand(32797);
    EXPECT_EQ(State().ini.mainIniPath, mainIni);
    // The path is also kept in the editor's own ini, in section QUARN, and not just in the state.
    EXPECT_EQ(platform::ProfileFile(app->OwnIniPath()).ReadString(u"QUARN", u"QuarnINI"), mainIni);
    // The main ini is read as soon as the dialog is accepted, without a restart.
    EXPECT_EQ(State().settings.defaultPaths.databaseDir, QStringLiteral("/data/db"));
    // The Open dialog starts there.
    frame->RunCommand(57601);
    // No path was queued, so the dialog gives none; the request it made is still recorded with its
    // starting folder.
    EXPECT_EQ(ui.dialogRequests().last().options.folder, QStringLiteral("/data/db"));
}

class HandOverTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // A second editor in the same test process: the first focus is its own.
        frame->firstFocusDone = false;
    }
};

TEST_F(HandOverTest, TheHandedOverDatabaseOpensUnderItsTitleAndTheFileGoes)
{
    ASSERT_TRUE(WriteEditorHandOver(runtime, {samplePath, QStringLiteral("/tex/sample")}));
    view->OnSetFocus();
    // The file is removed once it has been read, so a later start does not open the same database
    // again.
    EXPECT_FALSE(QFile::exists(EditorHandOverPath(runtime)));
    ASSERT_TRUE(State().databaseOpen);
    // The title comes without the ending here, while File Open shows QuarnSample.mdb.
    EXPECT_EQ(app->Document().Title(), QStringLiteral("QuarnSample"));
    EXPECT_EQ(State().textureRoot, QStringLiteral("/tex/sample"));
    EXPECT_EQ(Rows(), 20);
    // Without a main ini the settings dialog comes first, then the parameters.
    EXPECT_EQ(ui.modalDialogsRun().mid(1),
              (QStringList{QStringLiteral("CDialogGlobalSettings"), QStringLiteral("CDialogPassword")}));
    // Once per run.
    view->OnSetFocus();
    // One dialog from before and the two above. A second focus must not ask again.
    EXPECT_EQ(ui.modalDialogsRun().size(), 3);
}

TEST_F(HandOverTest, ALongPathIsTakenWhole)
{
    // A single folder name of 150 characters is still allowed, and together with the rest it makes
    // the path long. The space and the accented letter in the file name have to survive as well.
    const QString deep = folder.filePath(QString(150, u'd'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = deep + QStringLiteral("/Velký katalog.mdb");
    ASSERT_TRUE(QFile::copy(samplePath, path));
    ASSERT_TRUE(WriteEditorHandOver(runtime, {path, deep}));
    view->OnSetFocus();
    ASSERT_TRUE(State().databaseOpen);
    EXPECT_EQ(State().databasePath, path);
    EXPECT_EQ(app->Document().Title(), QStringLiteral("Velký katalog"));
    EXPECT_EQ(State().textureRoot, deep);
}

TEST_F(HandOverTest, APathThatIsNoTileDatabaseIsNamedInAMessage)
{
    const QString text = folder.filePath(QStringLiteral("notes.mdb"));
    ASSERT_TRUE(WriteFile(text, "not a database"));
    ASSERT_TRUE(WriteEditorHandOver(runtime, {text, QString()}));
    view->OnSetFocus();
    ASSERT_EQ(ui.messages().size(), 1);
    // The path came from the hand-over file and not from the user, so the message has to say which
    // file it means.
    EXPECT_TRUE(ui.messages()[0].text.contains(text));
    EXPECT_FALSE(State().databaseOpen);
    EXPECT_EQ(app->Document().Title(), QStringLiteral("žádná databáze"));
}

// A catalogue with one value the editor cannot read whole: one box that
// says why and what to do, not one box per read it broke.
struct UnreadableValueCase {
    const char* name;
    // SQL of the catalogue's maker, CHECK constraints off.
    const char* change;
    // A part of the box's text.
    const char* says;
};

void PrintTo(const UnreadableValueCase& c, std::ostream* os) { *os << c.name; }

class UnreadableValue : public EditorViewTest, public ::testing::WithParamInterface<UnreadableValueCase> {};

TEST_P(UnreadableValue, IsOneBox)
{
    const UnreadableValueCase& c = GetParam();
    Sqlite(QStringLiteral("PRAGMA ignore_check_constraints = ON; ") + QString::fromUtf8(c.change));
    const qsizetype before = ui.messages().size();
    OpenDatabase(samplePath);
    QStringList shown;
    for (qsizetype i = before; i < ui.messages().size(); ++i)
        shown << ui.messages()[i].text;
    // Exactly one box: several reads meet the same bad value, and repeating the message for each
    // would count here.
    ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(shown.front().contains(QString::fromUtf8(c.says))) << shown.front().toStdString();
}

// One value is a blob of 300000 bytes, the other a title of 300 letters x. The first message gives
// the limit and the advice to restart, the second names row and column.
INSTANTIATE_TEST_SUITE_P(
    Values, UnreadableValue,
    ::testing::Values(
        UnreadableValueCase{"AGeometryPastTheLengthLimit",
                            "UPDATE tl_Tile SET Geometry = zeroblob(300000) WHERE ID = 6",
                            "obsahuje hodnotu delší, než databáze dlaždic dovoluje.\n\nProsím restartujte QuarnEdit."},
        UnreadableValueCase{"ATitlePastTheSchemasLength", "UPDATE tl_Tile SET Title1 = printf('%.300c', 'x') WHERE ID = 6",
                            "v řádku 6 ve sloupci Title1"}),
    [](const ::testing::TestParamInfo<UnreadableValueCase>& info) { return std::string(info.param.name); });

} // namespace
