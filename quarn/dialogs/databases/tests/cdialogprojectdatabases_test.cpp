/*
 * Checks the dialog that manages a project's tile databases: adding, removing, renaming, changing
 * language, choosing textures and opening the download page. The fixture writes small catalogue
 * files, opens the dialog over the document and works its controls by id; the results are read
 * from the grid, the document, the settings and the recorded messages. Catalogues are put into the
 * project before the dialog is opened, and paths are queued before the click that asks for them.
 * Grid rows count from 0 while database ids count from 1, so row 0 shows database 1.
 */
#include "databases/CDialogProjectDatabases.h"
#include "databases/ProjectDatabasesRun.h"

#include "doc/tests/CatalogueDocumentFixture.h"

#include "area/CRectTileArea.h"
#include "tile/CAreaTile.h"

#include "ini/ProfileFile.h"
#include "ui/RecordingProcessLauncher.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/DocumentSetUp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <utility>

#include <gtest/gtest.h>

using platform::ControlName;
using M = CDialogProjectDatabases;

namespace {

// Shared base of the tests below, the parameterized ones included. Each test gets its own
// document, scripted UI and recording launcher.
class ProjectDatabasesTest : public ::testing::Test, public CatalogueDocumentFixture
{
protected:
    using ScriptedUi = platform::ScriptedUiServices;

    // A catalogue file in the database folder.
    QString Catalogue(const QString& name, const QStringList& languages = {QStringLiteral("CZ"), QStringLiteral("EN")})
    {
        // The TestCatalogue object lives only inside this helper, so it is already destroyed when
        // a test hands the returned path to the dialog.
        TestCatalogue catalogue(DatabasePath(name), QStringLiteral("1"), languages);
        return DatabasePath(name);
    }

    // A catalogue file opened in the project as the manager would.
    void OpenCatalogue(const QString& name)
    {
        Catalogue(name);
        AddOpenDatabase(name);
    }

    std::unique_ptr<M> Open()
    {
        // Only the launcher is given. Without a conversion in the context the convert button stays
        // disabled, which the empty-project test relies on.
        ProjectDatabasesContext context;
        context.launcher = &launcher;
        return std::make_unique<M>(f.ui, doc, context);
    }

    static QTableWidget& List(M& dialog) { return *dialog.findChild<QTableWidget*>(ControlName(M::kList)); }
    // A cell without an item reads as empty text, so tests need not tell a missing item from a
    // blank one.
    static QString Cell(M& dialog, int row, int column)
    {
        const QTableWidgetItem* item = List(dialog).item(row, column);
        return item ? item->text() : QString();
    }
    static bool Enabled(M& dialog, int id) { return dialog.findChild<QWidget*>(ControlName(id))->isEnabled(); }
    static QString Text(M& dialog, int id) { return dialog.findChild<QLineEdit*>(ControlName(id))->text(); }
    // ASSERT macros need a function returning void, and a failure leaves only this helper: the
    // calling test goes on with its next statement.
    static void Click(M& dialog, int id) { ASSERT_TRUE(dialog.setFieldValue(ControlName(id), true)); }
    static void Select(M& dialog, int row) { ASSERT_TRUE(dialog.setFieldValue(ControlName(M::kList), row)); }

    // Adds a database through the dialog's "Přidat".
    static void Add(ScriptedUi& ui, M& dialog, const QString& path)
    {
        // The click asks for the file at once, so the path must already be queued.
        ui.answerPath(path);
        Click(dialog, M::kAdd);
    }
    // The dialog's context points at this member, so it has to outlive the dialog. It does,
    // because the dialogs are locals of the test bodies.
    platform::RecordingProcessLauncher launcher;
};

TEST_F(ProjectDatabasesTest, AProjectWithoutDatabasesShows31EmptySlotsAndOnlyAdding)
{
    const auto dialog = Open();
    ASSERT_EQ(List(*dialog).rowCount(), 31);
    for (int row = 0; row < 31; ++row) {
        // Column 0 shows the slot number counted from 1, so row 0 reads "1" and row 30 reads "31".
        EXPECT_EQ(Cell(*dialog, row, 0), QString::number(row + 1));
        EXPECT_TRUE(Cell(*dialog, row, 1).isEmpty());
    }
    // Selecting an empty slot shows that the controls are disabled because the slot holds nothing,
    // and not merely because no row is selected.
    Select(*dialog, 4);
    for (int id : {M::kRemove, M::kApply, M::kAlias, M::kChooseTextures, M::kLanguage, M::kManufacturer})
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    EXPECT_TRUE(Enabled(*dialog, M::kAdd));
    EXPECT_FALSE(Enabled(*dialog, M::kConvert)) << "no older-catalogue conversion given";
    EXPECT_EQ(Text(*dialog, M::kTexturesPath), TextureFolder());
}

// The alias is the file's name with the slot's id in parentheses, so one path added twice gives
// "Rako(1)" and "Rako(2)" and the two rows stay distinguishable.
TEST_F(ProjectDatabasesTest, TheSameFileAddedTwiceGetsTwoSlotsEachAliasWithItsOwnId)
{
    const QString path = Catalogue(QStringLiteral("Rako"));
    const auto dialog = Open();
    Add(f.ui, *dialog, path);
    Add(f.ui, *dialog, path);
    EXPECT_EQ(Cell(*dialog, 0, 1), QStringLiteral("Rako(1)"));
    EXPECT_EQ(Cell(*dialog, 1, 1), QStringLiteral("Rako(2)"));
    // The catalogue offers CZ and EN; a new database starts with the one the program itself uses.
    EXPECT_EQ(Cell(*dialog, 1, 2), QStringLiteral("CZ")) << "the program's language";
    EXPECT_EQ(Cell(*dialog, 1, 3), path);
    EXPECT_EQ(List(*dialog).selectedRanges().front().topRow(), 1) << "the new row is selected";
    EXPECT_TRUE(dialog->m_bChanged);
    EXPECT_EQ(std::as_const(doc).Databases().openCount, 2);
    EXPECT_EQ(f.ui.dialogRequests().front().options.folder, DatabaseFolder());
    EXPECT_TRUE(f.ui.messages().isEmpty());
}

// One added database, with or without an entry for its name in the settings, and the texture
// folder it must end up with.
struct KnownTexturesCase
{
    const char* name;
    const char* listed; // null: the database is not in [Databases]
    const char* textures;
};

class AddedTexturesTest : public ProjectDatabasesTest, public ::testing::WithParamInterface<KnownTexturesCase> {};

TEST_P(AddedTexturesTest, TakeTheKnownFolderOrTheNameWhichIsThenListed)
{
    const KnownTexturesCase& c = GetParam();
    if (c.listed)
        doc.ChangeSettings([&](CQuarnSettings& settings) {
            // The key is in lower case while the file is "Rako", so the lookup has to ignore case.
            // The count of 1 at the end shows that no second entry was made beside this one.
            settings.databases.Add(QStringLiteral("rako"), QString::fromUtf8(c.listed));
        });
    const auto dialog = Open();
    Add(f.ui, *dialog, Catalogue(QStringLiteral("Rako")));
    EXPECT_EQ(doc.TileDatabases().Database(1)->textures, QString::fromUtf8(c.textures));
    EXPECT_EQ(Cell(*dialog, 0, 4), QString::fromUtf8(c.textures));
    QString listed;
    ASSERT_TRUE(std::as_const(doc).Settings().databases.Lookup(u"Rako", listed));
    // Unlisted databases take their own name as the folder, and that choice is stored: "Rako" is
    // then found in the settings with the value "Rako".
    EXPECT_EQ(listed, QString::fromUtf8(c.textures));
    EXPECT_EQ(std::as_const(doc).Settings().databases.GetCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddedTexturesTest,
                         ::testing::Values(KnownTexturesCase{"Listed", "Obklady/Rako", "Obklady/Rako"},
                                           KnownTexturesCase{"NotListed", nullptr, "Rako"}),
                         [](const auto& info) { return info.param.name; });

// Files that cannot serve as a catalogue, each for another reason; the dialog must treat them
// alike.
struct BadFileCase
{
    const char* name;
    int kind; // 0 not a database, 1 no version row, 2 no languages
};

class BadDatabaseFileTest : public ProjectDatabasesTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadDatabaseFileTest, ShowsOneMessageAndAddsNothing)
{
    const QString path = DatabasePath(QStringLiteral("Bad"));
    // Each catalogue object ends with its own block, so the bad file is complete before the dialog
    // is opened.
    switch (GetParam().kind) {
    case 0:
        ASSERT_TRUE(WriteAll(path, "no database"));
        break;
    case 1: {
        TestCatalogue withoutVersion(path, QString());
        break;
    }
    default: {
        TestCatalogue withoutLanguages(path, QStringLiteral("1"), {});
        break;
    }
    }
    const auto dialog = Open();
    Add(f.ui, *dialog, path);
    // The comparison is with the whole list of messages, so a second message for the same file
    // would fail the test too.
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{M::kMsgBadContent});
    EXPECT_EQ(std::as_const(doc).Databases().openCount, 0);
    // Slot 1 would have been the first one filled. The document, the grid and the changed flag
    // must all look as if nothing had been added.
    EXPECT_EQ(doc.TileDatabases().Database(1), nullptr);
    EXPECT_TRUE(Cell(*dialog, 0, 1).isEmpty());
    EXPECT_FALSE(dialog->m_bChanged);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDatabaseFileTest,
                         ::testing::Values(BadFileCase{"NotADatabase", 0}, BadFileCase{"NoVersionRow", 1},
                                           BadFileCase{"NoLanguages", 2}),
                         [](const auto& info) { return info.param.name; });

// The active position counts open databases and not slots. A, B and C fill slots 1 to 3 and C is
// active at position 2. Removing B leaves slot 2 empty and moves C to position 1. D then takes the
// free slot 2, ahead of C, which moves back to position 2.
TEST_F(ProjectDatabasesTest, TheActivePositionFollowsRemovalsAndAdditionsBeforeIt)
{
    for (const char* name : {"A", "B", "C"})
        OpenCatalogue(QString::fromLatin1(name));
    ASSERT_EQ(doc.Catalogue().SelectDatabase(2), 0);
    // The document's active index is set to match the selected catalogue, because the dialog takes
    // its starting position from the document.
    DocumentSetUp(doc).SetActiveDatabaseIndex(2);
    const QString d = Catalogue(QStringLiteral("D"));
    const auto dialog = Open();
    EXPECT_EQ(dialog->m_nActiveIndex, 2);

    Select(*dialog, 1);
    Click(*dialog, M::kRemove);
    EXPECT_EQ(dialog->m_nActiveIndex, 1);
    EXPECT_TRUE(Cell(*dialog, 1, 1).isEmpty());
    Add(f.ui, *dialog, d);
    EXPECT_EQ(doc.TileDatabases().Database(2)->fileName, QStringLiteral("D"));
    EXPECT_EQ(dialog->m_nActiveIndex, 2);

    // Row 2 is still C, the active database itself. Removing it leaves the document without an
    // active one, while the dialog's position stays at 2.
    Select(*dialog, 2);
    Click(*dialog, M::kRemove);
    EXPECT_EQ(std::as_const(doc).Databases().activeDatabase, nullptr) << "the caller's reload takes the first";
    EXPECT_EQ(dialog->m_nActiveIndex, 2);
    EXPECT_TRUE(dialog->m_bChanged);
}

TEST_F(ProjectDatabasesTest, ADatabaseWhoseTilesAreUsedStays)
{
    // The area is laid with a tile of database 1, which is what makes that database used. The
    // refusal must leave the document, the row and the changed flag as they were.
    OpenCatalogue(QStringLiteral("A"));
    auto* area = new CRectTileArea(doc);
    area->SetCorner(true, 100, 100);
    area->SetCorner(true, 300, 300);
    area->primaryTile = std::make_unique<CAreaTile>(doc);
    area->primaryTile->databaseNumber = 1;
    area->paveType = CTileArea::kOneTile;
    area->isTiled = true;
    DocumentSetUp(doc).AddTileArea(area, false, false);
    const auto dialog = Open();
    Select(*dialog, 0);
    Click(*dialog, M::kRemove);
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{M::kMsgInUse});
    EXPECT_NE(doc.TileDatabases().Database(1), nullptr);
    EXPECT_EQ(Cell(*dialog, 0, 1), QStringLiteral("A(1)"));
    EXPECT_FALSE(dialog->m_bChanged);
}

TEST_F(ProjectDatabasesTest, TypingTheAliasRenamesAtEveryKeystroke)
{
    OpenCatalogue(QStringLiteral("A"));
    const auto dialog = Open();
    Select(*dialog, 0);
    // Each setFieldValue stands for the field's text after one key. The alias must follow both
    // times, with no confirming step between "K" and "Ke".
    ASSERT_TRUE(dialog->setFieldValue(ControlName(M::kAlias), QStringLiteral("K")));
    EXPECT_EQ(doc.TileDatabases().Database(1)->alias, QStringLiteral("K"));
    ASSERT_TRUE(dialog->setFieldValue(ControlName(M::kAlias), QStringLiteral("Ke")));
    EXPECT_EQ(doc.TileDatabases().Database(1)->alias, QStringLiteral("Ke"));
    EXPECT_EQ(Cell(*dialog, 0, 1), QStringLiteral("Ke"));
    EXPECT_TRUE(dialog->m_bChanged);
}

// The language box counts from 0 and the stored language index from 1: choosing entry 1 (EN)
// stores index 2 and the text "2", while the CZ in use at the start shows as active language 1.
TEST_F(ProjectDatabasesTest, ALanguageChangeOfTheActiveDatabaseIsReportedAndKeptInTheProject)
{
    OpenCatalogue(QStringLiteral("A"));
    ASSERT_EQ(doc.Catalogue().SelectDatabase(0), 0);
    // Cleared so that the modified flag checked below can come only from the dialog.
    doc.SetModifiedFlag(false);
    const auto dialog = Open();
    EXPECT_EQ(dialog->m_nActiveLanguage, 1);
    Select(*dialog, 0);
    // Choosing the language already in use must count as no change, neither for the caller nor for
    // the document.
    ASSERT_TRUE(dialog->setFieldValue(ControlName(M::kLanguage), 0));
    EXPECT_FALSE(dialog->m_bActiveLanguageChanged) << "the language in use chosen again";
    EXPECT_FALSE(doc.IsModified());

    ASSERT_TRUE(dialog->setFieldValue(ControlName(M::kLanguage), 1));
    EXPECT_TRUE(dialog->m_bActiveLanguageChanged);
    EXPECT_EQ(doc.TileDatabases().Database(1)->languageIndex, 2);
    EXPECT_EQ(doc.TileDatabases().Database(1)->languageText, QStringLiteral("2"));
    EXPECT_EQ(Cell(*dialog, 0, 2), QStringLiteral("EN"));
    EXPECT_TRUE(doc.IsModified());
    // A language change is reported through its own flag and marks the document as modified, but
    // it does not count as a change of the database list.
    EXPECT_FALSE(dialog->m_bChanged);
}

// A folder picked for the textures, the subfolder the dialog should then show, and the messages
// expected. An empty message list means that the choice is accepted.
struct TextureFolderCase
{
    const char* name;
    const char* chosen; // below the data folder
    const char* subfolder;
    QList<uint32_t> messages;
};

class TextureFolderTest : public ProjectDatabasesTest, public ::testing::WithParamInterface<TextureFolderCase> {};

TEST_P(TextureFolderTest, MustLieInTheCommonFolder)
{
    const TextureFolderCase& c = GetParam();
    QDir(data.path()).mkpath(QStringLiteral("textures/Alfa/Rio"));
    // A sibling whose path begins with the same characters as the common folder's, so comparing
    // beginnings alone would wrongly accept it.
    QDir(data.path()).mkpath(QStringLiteral("textures2"));
    OpenCatalogue(QStringLiteral("A"));
    doc.TileDatabases().SetDatabaseTextures(1, QStringLiteral("A"));
    doc.ChangeSettings([&](CQuarnSettings& settings) {
        // Database 1 starts with the folder "A" in both the project and the settings, so a refused
        // choice can be told from an accepted one.
        settings.databases.Add(QStringLiteral("A"), QStringLiteral("A"));
    });
    doc.SetModifiedFlag(false);
    const auto dialog = Open();
    Select(*dialog, 0);
    f.ui.answerPath(data.filePath(QString::fromUtf8(c.chosen)));
    Click(*dialog, M::kChooseTextures);

    EXPECT_EQ(f.ui.messageIds(), c.messages);
    // After a refusal the field is empty although the project keeps "A"; the field and the stored
    // folder therefore need separate checks.
    EXPECT_EQ(Text(*dialog, M::kTextures), QString::fromUtf8(c.subfolder));
    EXPECT_FALSE(dialog->m_bChanged);
    const bool applied = c.messages.isEmpty();
    EXPECT_EQ(doc.TileDatabases().Database(1)->textures, applied ? QString::fromUtf8(c.subfolder) : QStringLiteral("A"));
    EXPECT_EQ(doc.IsModified(), applied);
    // An accepted folder is also written to the ini file under Tex1, the key of database 1. After
    // a refusal the key reads as empty.
    const QString written = platform::ProfileFile(f.IniPath()).ReadString(u"Databases", u"Tex1");
    EXPECT_EQ(written, applied ? QString::fromUtf8(c.subfolder) : QString());
    if (applied) {
        // The full path gets a separator only when there is a subfolder: "Alfa/Rio" is appended
        // after a slash, while the common folder itself is shown without a trailing one.
        EXPECT_EQ(Text(*dialog, M::kTexturesPath),
                  *c.subfolder ? TextureFolder() + "/" + c.subfolder : TextureFolder());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextureFolderTest,
    ::testing::Values(TextureFolderCase{"Subfolder", "textures/Alfa/Rio", "Alfa/Rio", {}},
                      TextureFolderCase{"TheCommonFolderItself", "textures", "", {}},
                      TextureFolderCase{"ASiblingWithTheSameBeginning", "textures2", "", {M::kMsgOutsideTextures}},
                      TextureFolderCase{"Outside", "db", "", {M::kMsgOutsideTextures}}),
    [](const auto& info) { return info.param.name; });

// The configured address, whether the launcher can start anything, and what follows: an enabled
// button, and a page that is really opened.
struct PageCase
{
    const char* name;
    const char* address;
    bool launcherStarts;
    bool enabled;
    bool opened;
};

class DownloadPageTest : public ProjectDatabasesTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DownloadPageTest, OnlyWebAddressesGoToTheBrowser)
{
    const PageCase& c = GetParam();
    doc.ChangeSettings([&](CQuarnSettings& settings) { settings.internet.databases = QString::fromUtf8(c.address); });
    launcher.setResult({c.launcherStarts, 0, {}});
    const auto dialog = Open();
    auto* button = dialog->findChild<QPushButton*>(ControlName(M::kDatabasesPage));
    EXPECT_EQ(button->isEnabled(), c.enabled);
    EXPECT_EQ(button->toolTip(), c.enabled ? QString::fromUtf8(c.address) : QString());
    // Without an address the button cannot be clicked, so its state and its empty tooltip are all
    // there is to check.
    if (!c.enabled)
        return;
    button->click();
    EXPECT_EQ(launcher.launches().size(), c.opened || !c.launcherStarts ? 1 : 0) << "tried only with a web address";
    if (c.opened) {
        EXPECT_TRUE(f.ui.messages().isEmpty());
    } else {
        // A refused address and a browser that did not start end in the same message, whose text
        // closes with 0 in both cases.
        ASSERT_EQ(f.ui.messageIds(), QList<uint32_t>{M::kMsgBrowserFailed});
        EXPECT_TRUE(f.ui.messages().front().text.endsWith(QStringLiteral(" 0")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadPageTest,
    ::testing::Values(PageCase{"Https", "https://example.org/db/", true, true, true},
                      PageCase{"BrowserDidNotStart", "http://example.org/", false, true, false},
                      PageCase{"LocalFile", "file:///etc/passwd", true, true, false},
                      PageCase{"Program", "/usr/bin/xterm", true, true, false},
                      PageCase{"NoAddress", "", true, false, false}),
    [](const auto& info) { return info.param.name; });

// ProjectDatabasesRun wraps the dialog for its caller: fields are set through the wrapper, and the
// results come back under the wrapper's own names.
TEST_F(ProjectDatabasesTest, TheViewCommandReadsTheResultsUnderItsNames)
{
    OpenCatalogue(QStringLiteral("A"));
    ProjectDatabasesRun run(f.ui, doc, {});
    EXPECT_EQ(run.dialogName(), QStringLiteral("CDialogProjectDatabases"));
    ASSERT_TRUE(run.setFieldValue(ControlName(M::kList), 0));
    // Renaming is a change of the list but not of the language, so the two results must differ.
    ASSERT_TRUE(run.setFieldValue(ControlName(M::kAlias), QStringLiteral("Nový")));
    EXPECT_TRUE(run.DatabaseListChanged());
    EXPECT_EQ(run.ChosenDatabase(), run.Dialog().m_nActiveIndex);
    EXPECT_FALSE(run.LanguageChanged());
}

} // namespace
