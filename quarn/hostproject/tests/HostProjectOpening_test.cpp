/*
 * Drives a project through opening, checking, removing, copying, backing up and recovering its
 * list, with the user's answers queued before the call that asks for them. Results are read from
 * the host's journal, the messages shown, the project's state and the files on disk. The manager
 * tests replace the window with a queue of result codes. The last group calls the list reader
 * directly on things that are not regular files, under a watchdog.
 */
#include "HostProjectFixture.h"

#include "HostProjectFiles.h"
#include "NonRegularFiles.h"
#include "ProjectSummary.h"
#include "area/CDecorating.h"
#include "area/CRectTileArea.h"
#include "project/CDialogMacroProjects.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"
#include "doc/DocumentSetUp.h"
#include "doc/parts/DocumentHost.h"
#include "ui/ScriptedUiServices.h"
#include "xml/XmlDocument.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <utility>

namespace {

class HostProjectOpening : public HostProjectTestBase
{
};

TEST_F(HostProjectOpening, LaysEveryDocumentAndOffersToRemoveOneWhoseElementIsGone)
{
    // Only element 5 of type 0 exists, so byt_1.xml, whose id is changed to 6 below, is the one
    // document to be questioned.
    host.elements[{0, 5}] = {};
    WriteList({{"byt_0.xml", 2}, {"byt_1.xml", 3}, {"byt_2.xml", 1}});
    Write(InFolder("byt_0.xml"), kFloorDocument);
    Write(InFolder("byt_1.xml"), QByteArray(kFloorDocument).replace("id=\"5\"", "id=\"6\""));
    Write(InFolder("byt_2.xml"), kFloorDocument);
    Write(InFolder("byt_1_Vzor 1.xml"), "<Pattern/>");
    fixture.ui.answerMessage(platform::MessageAnswer::Yes);

    ASSERT_TRUE(project.OpenProjectList(project.listPath, QStringLiteral("BYT"), false));
    // The total is 2 + 3 + 1 = 6. The third document starts at 5, so the three pieces of the
    // removed one still count as done. "BYT" opens the list of "Byt", so the names are compared
    // without regard to case.
    EXPECT_EQ(host.journal, QStringList({"DeleteAllObjects", "Insert 0 0/6", "Insert 0 5/6", "Status "}));
    EXPECT_EQ(fixture.ui.messageIds().count(20), 1);
    EXPECT_EQ(fixture.document->PathName(), InFolder("byt_2.xml"));
    EXPECT_EQ(Doc().Host().Binding().fileName, "byt_2.xml");
    EXPECT_EQ(project.Entries().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(InFolder("byt_1.xml")));
    // The pattern file belongs to byt_1.xml by its name prefix and is removed along with it.
    EXPECT_FALSE(QFileInfo::exists(InFolder("byt_1_Vzor 1.xml")));
}

TEST_F(HostProjectOpening, AListOfAnotherHostProjectLeavesTheHostAlone)
{
    WriteList({{"byt_0.xml", 2}});
    // Cleared so that the "Byt" expected below can only have come from the list file, which is
    // read even though the opening is then refused.
    project.hostProjectName.clear();
    EXPECT_FALSE(project.OpenProjectList(project.listPath, QStringLiteral("Chata"), false));
    EXPECT_EQ(project.hostProjectName, "Byt");
    EXPECT_TRUE(host.journal.isEmpty());
    EXPECT_FALSE(project.open);
}

TEST_F(HostProjectOpening, CheckingOnlyLoadsNothing)
{
    host.elements[{0, 5}] = {};
    WriteList({{"byt_0.xml", 2}});
    Write(InFolder("byt_0.xml"), kFloorDocument);
    ASSERT_TRUE(project.OpenProjectList(project.listPath, QStringLiteral("Byt"), true));
    // Checking still deletes the host's objects and clears the status text; what it leaves out are
    // the Insert calls.
    EXPECT_EQ(host.journal, QStringList({"DeleteAllObjects", "Status "}));
}

TEST_F(HostProjectOpening, RemovingADocumentKeepsTheFilesOfSimilarNames)
{
    WriteList({{"byt_2.xml", 1}, {"byt_20.xml", 1}});
    // All four names begin with "byt_2", but only byt_2.xml and the one going on with "byt_2_"
    // belong to the removed document. A plain prefix test would take the other two as well.
    for (const char* name : {"byt_2.xml", "byt_2_Vzor 1.xml", "byt_20.xml", "byt_21_Vzor 1.xml"})
        Write(InFolder(QString::fromUtf8(name)), "<x/>");
    EXPECT_TRUE(project.RemoveListedDocument(QStringLiteral("byt_2.xml")));
    EXPECT_EQ(QDir(project.projectFolder).entryList(QDir::Files), QStringList({"byt_20.xml", "byt_21_Vzor 1.xml"}));
}

TEST_F(HostProjectOpening, NamesThatLeadOutOfTheFolderAreRefused)
{
    // Seen from the project's folder, "../Byt.xml" is the list file itself, so removing or copying
    // by that name would reach the list.
    WriteList({{"../Byt.xml", 1}});
    EXPECT_FALSE(project.RemoveListedDocument(QStringLiteral("../Byt.xml")));
    EXPECT_TRUE(QFileInfo::exists(project.listPath));
    EXPECT_EQ(project.Entries().size(), 1);
    EXPECT_EQ(fixture.ui.messages().size(), 1);
    project.open = true;
    EXPECT_FALSE(project.SaveProjectCopy(ListPath("Kopie.xml")));
    EXPECT_TRUE(QFileInfo::exists(project.listPath));
}

// A listed name that is not one file name opens nothing; the text says what
// is wrong with it: an empty name is named as empty, with its list.
struct ListedNameCase {
    const char* name;
    const char* fileName;
    const char* expected; // %1: the list's path
};

void PrintTo(const ListedNameCase& c, std::ostream* os) { *os << c.name; }

class RefusedListedName : public HostProjectTestBase, public testing::WithParamInterface<ListedNameCase>
{
};

TEST_P(RefusedListedName, IsRefusedWithATextThatSaysWhy)
{
    const ListedNameCase& c = GetParam();
    WriteList({{c.fileName, 1}});
    project.OpenProjectDocument(QString::fromUtf8(c.fileName));
    ASSERT_EQ(fixture.ui.messages().size(), 1);
    const QString text = fixture.ui.messages().front().text;
    // The second expected text has no %1; QString::arg then leaves it unchanged and only logs a
    // warning.
    EXPECT_EQ(text, QString::fromUtf8(c.expected).arg(project.listPath)) << text.toStdString();
    EXPECT_TRUE(fixture.document->PathName().isEmpty());
}

const ListedNameCase kListedNameCases[] = {
    {"Empty", "", "Seznam dokumentů %1 obsahuje položku s prázdným názvem souboru (atribut fileName)."},
    {"LeadingOutOfTheFolder", "../Byt.xml", "Soubor nelze přečíst: ../Byt.xml"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedListedName, testing::ValuesIn(kListedNameCases),
                         [](const testing::TestParamInfo<ListedNameCase>& info) { return info.param.name; });

TEST_F(HostProjectOpening, DeletingTheObjectsNamesEachDocumentWhole)
{
    WriteList({{"byt_1.xml", 1}, {"Byt_10.xml", 1}});
    project.DeleteProjectObjects();
    // The keys are whole file names in the list's own spelling, extension included, so byt_1 is
    // not confused with Byt_10. Mode 1 is set before the first deletion.
    EXPECT_EQ(host.journal, QStringList({"Mode 1", "DeleteObjects byt_1.xml", "DeleteObjects Byt_10.xml"}));
}

TEST_F(HostProjectOpening, OneDocumentOpensWithAnEmptyUndoBuffer)
{
    WriteList({{"byt_0.xml", 2}});
    Write(InFolder("byt_0.xml"), kFloorDocument);
    // Gives the opening something to clear: without this record and the modified flag, the two
    // checks below would pass on a fresh document anyway.
    fixture.document->AddUndoRecord(std::make_shared<CUndoRecord>());
    fixture.document->SetModifiedFlag(true);
    project.OpenProjectDocument(QStringLiteral("byt_0.xml"));
    EXPECT_EQ(Doc().Project().undo.GetCount(), 0);
    EXPECT_FALSE(fixture.document->IsModified());
    EXPECT_TRUE(Doc().Host().Binding().insertedInHost);
    // The title drops the extension, while the message prefix keeps it.
    EXPECT_EQ(fixture.document->Title(), "byt_0");
    EXPECT_EQ(Doc().Host().Binding().messagePrefix, "byt_0.xml");
}

// A host project's documents are laid one after another without a word: an
// area whose decor no laid tile takes keeps it and asks nothing, while the
// same document opened by itself asks (the user's answer here keeps it too).
TEST_F(HostProjectOpening, DecorsThatLostTheirTileAreKeptWithoutAQuestionWhileTheListOpens)
{
    struct Case
    {
        const char* name;
        bool wholeList;
        int32_t questions;
    };
    const Case cases[] = {
        {"the list's documents laid in a batch", true, 0},
        {"one document opened by itself", false, 1},
    };
    // The program's quiet flag, as its host-project windows set it.
    HostProjectViews views;
    // Returns the previous value, so that the caller can put it back. The check after each case
    // expects the flag to be false again.
    views.setQuietLoading = [this](bool quiet) { return std::exchange(fixture.quiet, quiet); };
    project.SetViews(std::move(views));
    CQuarnDoc& document = *fixture.document;
    document.ChangeSettings([](CQuarnSettings& settings) { settings.display.color = true; });
    host.elements[{0, 5}] = {};
    WriteList({{"byt_0.xml", 2}});
    Write(InFolder("byt_0.xml"), kFloorDocument);
    // Loaded directly, not through the project, only to build the test file: the area and its
    // decor are added to this document and saved under the same name.
    ASSERT_TRUE(document.LoadDocument(InFolder("byt_0.xml"), false, nullptr));
    CAreaTile tile(document);
    tile.width = tile.height = 200.0f;
    tile.pixelWidth = tile.pixelHeight = 200;
    tile.BuildOutline();
    auto rect = std::make_unique<CRectTileArea>(document);
    rect->SetCorner(true, 20, 20);
    rect->SetCorner(true, 3020, 2520);
    rect->paveType = CTileArea::kOneTile;
    rect->isTiled = true;
    rect->SetPrimaryTile(tile);
    // The unique_ptr gives the area up here, so nothing in this test deletes it; the plain pointer
    // is still needed to add the decor.
    CTileArea* area = rect.release();
    DocumentSetUp(document).AddTileArea(area, false, false);
    // Placed far outside the area: no tile of the laying takes it.
    auto* lost = new CDecorating();
    lost->SetTile(tile, 0.0f, 50000, 50000);
    area->AddDecor(lost);
    // Both cases load this saved file, so they differ only in the way it is opened.
    ASSERT_TRUE(document.OnSaveDocument(InFolder("byt_0.xml")));

    for (const Case& c : cases) {
        // The counter belongs to the shared fixture and would otherwise carry over from the case
        // before.
        fixture.frame.invalidDecorQuestions = 0;
        if (c.wholeList)
            ASSERT_TRUE(project.OpenProjectList(project.listPath, QStringLiteral("Byt"), false)) << c.name;
        else
            project.OpenProjectDocument(QStringLiteral("byt_0.xml"));
        EXPECT_EQ(fixture.frame.invalidDecorQuestions, c.questions) << c.name;
        EXPECT_FALSE(fixture.quiet) << c.name;
        const CTileAreaList& areas = document.Project().tileAreas;
        ASSERT_EQ(areas.areaCount, 1) << c.name;
        EXPECT_EQ(areas.firstArea->decors.size(), 1u) << c.name;
    }
}

// The autosave's copy of the open project, and its recovery into a copy the
// user keeps. A document whose element is gone, removed at question 20,
// leaves only the kept copy: the autosave copy stays as it was, for the next
// start when the recovery is not completed.
TEST_F(HostProjectOpening, TheAutosaveCopyIsReopenedOnlyFromACopyTheUserKeeps)
{
    struct Case
    {
        const char* name;
        QString kept;
        bool opened;
        bool elementGone;
    };
    // An empty path stands for a user who cancels the choice of where to keep the copy.
    const QList<Case> cases = {{"kept", ListPath("Obnova.xml"), true, false},
                               {"none kept", {}, false, false},
                               {"an element gone, none kept", {}, false, true},
                               {"an element gone, kept", ListPath("Obnova2.xml"), true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.elements[{0, 5}] = {};
        host.journal.clear();
        WriteList({{"byt_0.xml", 2}});
        // Set again for each round, because a recovery that keeps no copy leaves the project
        // closed.
        project.open = true;
        Write(InFolder("byt_0.xml"), kFloorDocument);
        const QString copy = fixture.FilePath(QStringLiteral("autosave/quarn_autosave.xml"));
        // The copy takes its name from the autosave list and its number from the original, so
        // byt_0.xml becomes quarn_autosave_0.xml in a folder beside that list.
        const QString copiedDocument = fixture.FilePath(QStringLiteral("autosave/quarn_autosave_soubory/quarn_autosave_0.xml"));
        QDir().mkpath(QFileInfo(copy).path());
        project.SaveAutoSaveCopy(copy);
        ASSERT_TRUE(QFileInfo::exists(copiedDocument));
        // Saving the copy must not move the project over to it; the user goes on working in the
        // original list.
        EXPECT_EQ(project.listPath, ListPath());
        const QByteArray copyBefore = ReadAll(copy);
        if (c.elementGone) {
            // Emptied only after the autosave, so the element is found gone during the recovery
            // and not before.
            host.elements.clear();
            fixture.ui.answerMessage(platform::MessageAnswer::Yes);
        }
        // Messages pile up over the rounds of the loop, so only the increase since this point is
        // compared.
        const qsizetype asked = fixture.ui.messageIds().count(20);

        fixture.ui.answerPath(c.kept);
        EXPECT_EQ(project.RecoverAutoSaveCopy(copy), c.opened);
        EXPECT_EQ(project.open, c.opened);
        // Question 20 comes once when the element is gone, even in the round where no copy is
        // kept.
        EXPECT_EQ(fixture.ui.messageIds().count(20) - asked, c.elementGone ? 1 : 0);
        EXPECT_EQ(ReadAll(copy), copyBefore);
        EXPECT_TRUE(QFileInfo::exists(copiedDocument));
        if (c.opened) {
            EXPECT_EQ(project.listPath, c.kept);
            EXPECT_EQ(project.Entries().size(), c.elementGone ? 0 : 1);
            if (!c.elementGone) {
                // The kept list "Obnova.xml" gives its documents lower-case names, with the number
                // unchanged.
                EXPECT_EQ(fixture.document->PathName(), GetProjectFolder(c.kept) + QStringLiteral("obnova_0.xml"));
            }
            EXPECT_EQ(host.journal.last(), "Mode 2");
        } else {
            EXPECT_TRUE(project.listPath.isEmpty());
            // The document counts 2, so this would be the first Insert of an opening; its absence
            // shows that nothing was laid.
            EXPECT_FALSE(host.journal.contains(QStringLiteral("Insert 0 0/2")));
        }
    }
}

// A listed document that is gone does not stop the autosave: every tick
// copies the other documents and the list, and the user hears of the gone
// one once while it stays gone, and again only when it goes again.
TEST_F(HostProjectOpening, TheAutosaveCopiesWhatItCanAndNamesAGoneDocumentOnce)
{
    // byt_1.xml is listed but not written yet, so it is gone from the first tick on.
    WriteList({{"byt_0.xml", 2}, {"byt_1.xml", 1}, {"byt_2.xml", 3}});
    project.open = true;
    Write(InFolder("byt_0.xml"), kFloorDocument);
    Write(InFolder("byt_2.xml"), kFloorDocument);
    const QString copy = fixture.FilePath(QStringLiteral("autosave/quarn_autosave.xml"));
    const QString copyFolder = GetProjectFolder(copy);
    QDir().mkpath(QFileInfo(copy).path());
    auto tick = [&] {
        // Clearing the last copy first means that the files found afterwards come from this tick
        // alone.
        QDir(copyFolder).removeRecursively();
        QFile::remove(copy);
        project.SaveAutoSaveCopy(copy);
    };

    for (int i = 0; i < 3; ++i)
        tick();

    EXPECT_EQ(fixture.ui.messages().size(), 1);
    EXPECT_EQ(fixture.ui.messageIds().count(1741), 1);
    EXPECT_TRUE(fixture.ui.messages().first().text.contains(QStringLiteral("byt_1.xml")))
        << qPrintable(fixture.ui.messages().first().text);
    EXPECT_EQ(QDir(copyFolder).entryList(QDir::Files), QStringList({"quarn_autosave_0.xml", "quarn_autosave_2.xml"}));
    CQuarnDomalProject read(*fixture.document);
    ASSERT_TRUE(read.ReadList(copy, QStringLiteral("Byt")));
    // The copied list still names all three documents, although only two files were copied.
    EXPECT_EQ(read.Entries().size(), 3);
    // The project's own list still names its own files.
    EXPECT_EQ(project.Entries().at(1).fileName, QStringLiteral("byt_1.xml"));

    // Its return makes the next loss news again: this tick copies it without a message, and the
    // two ticks after its removal add one more, so 1741 has been shown twice.
    Write(InFolder("byt_1.xml"), kFloorDocument);
    tick();
    EXPECT_EQ(fixture.ui.messages().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(copyFolder + QStringLiteral("quarn_autosave_1.xml")));
    QFile::remove(InFolder("byt_1.xml"));
    tick();
    tick();
    EXPECT_EQ(fixture.ui.messageIds().count(1741), 2);
}

TEST_F(HostProjectOpening, ABackUpReportsSavedOnlyWhenItIsWhole)
{
    WriteList({{"byt_0.xml", 1}});
    Write(InFolder("byt_0.xml"), kFloorDocument);
    fixture.ui.answerPath(ListPath("Zaloha.xml"));
    EXPECT_EQ(project.BackUpProject(), ListPath("Zaloha.xml"));
    EXPECT_TRUE(QFileInfo::exists(GetProjectFolder(ListPath("Zaloha.xml")) + "zaloha_0.xml"));
    EXPECT_EQ(host.journal, QStringList({"Status "}));

    // The document is gone: the copy fails and says so.
    QFile::remove(InFolder("byt_0.xml"));
    fixture.ui.answerPath(ListPath("Zaloha2.xml"));
    // The chosen path comes back even though the copy failed, so the return value alone does not
    // prove success. The journal gains no second "Status ", and message 44 tells the user.
    EXPECT_EQ(project.BackUpProject(), ListPath("Zaloha2.xml"));
    EXPECT_EQ(host.journal, QStringList({"Status "}));
    EXPECT_EQ(fixture.ui.messageIds().last(), 44u);
    // A cancelled choice of path gives an empty result.
    fixture.ui.answerPath({});
    EXPECT_EQ(project.BackUpProject(), "");
}

class ProjectManager : public HostProjectTestBase
{
protected:
    ProjectManager()
    {
        project.open = false;
        HostProjectViews views;
        views.runManager = [this](bool projectOpen, const QString&, const QString&) {
            managerOpenFlags.append(projectOpen);
            // When the codes run out the answer is Cancel, which ends the manager. The number of
            // flags recorded is therefore the number of times it was shown.
            return codes.isEmpty() ? int(platform::kDialogCancel) : codes.takeFirst();
        };
        views.showSummary = [this](const HostProjectSummary& summary) { summaries.append(summary.listPath); };
        project.SetViews(std::move(views));
    }

    QList<int> codes;
    QList<bool> managerOpenFlags;
    QStringList summaries;
};

TEST_F(ProjectManager, AListOfAnotherHostProjectIsNamedAndSummarisedAndTheManagerShownAgain)
{
    Write(ListPath("Chata.xml"), R"(<QuarnDomalProject domalProject="Chata"><QuarnDocList/></QuarnDomalProject>)");
    codes = {CDialogMacroProjects::kOpenList, CDialogMacroProjects::kOpenList};
    // The first choice is cancelled and the second picks the foreign list. Each leads back to the
    // manager, and the third showing, with no code left, cancels: three flags in all.
    fixture.ui.answerPath({});
    fixture.ui.answerPath(ListPath("Chata.xml"));
    project.OpenDomalProject(0);
    EXPECT_EQ(managerOpenFlags, QList<bool>({false, false, false}));
    EXPECT_EQ(fixture.ui.messageIds(), QList<uint32_t>({23}));
    EXPECT_EQ(summaries, QStringList({ListPath("Chata.xml")}));
    EXPECT_TRUE(host.journal.isEmpty());
    EXPECT_FALSE(project.open);
}

TEST_F(ProjectManager, ANewListIsCreatedForTheHostProject)
{
    codes = {CDialogMacroProjects::kNewList};
    fixture.ui.answerPath(ListPath("Byt.xml"));
    project.OpenDomalProject(1);
    // The host is emptied before the new list takes over, and the mode is set last. The list file
    // is on disk straight away, without a separate save.
    EXPECT_EQ(host.journal, QStringList({"DeleteAllObjects", "Status ", "Mode 1"}));
    EXPECT_TRUE(project.open);
    EXPECT_TRUE(QFileInfo::exists(ListPath("Byt.xml")));
    EXPECT_EQ(project.GetDomalProject(), "Byt");
}

TEST_F(ProjectManager, AnUnsavedHostProjectOpensNoManager)
{
    // An empty name is how the host reports a project that has not been saved; message 113 comes
    // instead of the manager.
    host.projectName.clear();
    project.OpenDomalProject(1);
    EXPECT_TRUE(managerOpenFlags.isEmpty());
    EXPECT_EQ(fixture.ui.messageIds(), QList<uint32_t>({113}));
}

TEST_F(ProjectManager, AListTheUserMayNotWriteIsOpenedFromACopy)
{
    WriteList({});
    // WriteList is used here only to put an empty list on disk; the opening itself must go through
    // the manager.
    project.open = false;
    HostProjectViews views;
    views.runManager = [this](bool, const QString&, const QString&) {
        return codes.isEmpty() ? int(platform::kDialogCancel) : codes.takeFirst();
    };
    views.canWriteFile = [this](const QString& path) { return path != ListPath("Byt.xml"); };
    // Replaces the views set in the constructor, so this test records neither open flags nor
    // summaries.
    project.SetViews(std::move(views));
    codes = {CDialogMacroProjects::kOpenList};
    fixture.ui.answerPath(ListPath("Byt.xml"));
    // The second answer is where the copy goes. Only Byt.xml is refused for writing, so the copy
    // can be opened and becomes the project's list.
    fixture.ui.answerPath(ListPath("Kopie.xml"));
    project.OpenDomalProject(0);
    EXPECT_EQ(fixture.ui.messageIds().value(0), 112u);
    EXPECT_EQ(project.listPath, ListPath("Kopie.xml"));
    EXPECT_TRUE(project.open);
    EXPECT_EQ(host.journal.last(), "Mode 2");
}

} // namespace

// A host project received from someone else whose list is a named pipe, a
// device, a socket or a folder: every reader of the list (the opening, the
// checks, the summary, the counts) says which file and what it is, and
// never waits for it.
struct SpecialListCase {
    const char* name;
    quarntest::NonRegularFile made;
    const char* reason;
};

void PrintTo(const SpecialListCase& c, std::ostream* os) { *os << c.name; }

class SpecialHostProjectList : public HostProjectTestBase, public testing::WithParamInterface<SpecialListCase>
{
};

TEST_P(SpecialHostProjectList, IsRefusedNamingTheListAndWhatItIs)
{
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("Byt.xml"));
    ASSERT_TRUE(quarntest::MakeNonRegularFile(GetParam().made, list));
    // The interface and the document are created inside the watched call, and the outcome comes
    // back as one text: "read" or "refused", then the messages on lines of their own.
    const std::optional<std::string> shown = quarntest::RunWithWatchdog([&list] {
        platform::ScriptedUiServices ui;
        platform::XmlDocument document;
        std::string text = LoadHostProjectXml(ui, document, list) ? "read" : "refused";
        for (const platform::UiMessage& message : ui.messages())
            text += '\n' + message.text.toStdString();
        return text;
    });
    // No value means that the watchdog gave up on the read, so this is checked before the text is
    // used.
    ASSERT_TRUE(shown) << "the read did not end";
    EXPECT_EQ(*shown, "refused\nSoubor nelze přečíst: " + std::string(GetParam().reason) + "\nSoubor: "
                          + list.toStdString());
}

// Opening a pipe for reading normally blocks until something opens it for writing, and /dev/zero
// has no end. A reader that did not look at the kind of file first could hang on either.
const SpecialListCase kSpecialListCases[] = {
    {"Pipe", quarntest::NonRegularFile::Pipe, "je to pojmenovaná roura (FIFO), ne soubor"},
    {"LinkToDevZero", quarntest::NonRegularFile::LinkToDevZero, "je to zařízení, ne soubor"},
    {"Socket", quarntest::NonRegularFile::Socket, "je to soket, ne soubor"},
    {"Folder", quarntest::NonRegularFile::Folder, "je to složka, ne soubor"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpecialHostProjectList, testing::ValuesIn(kSpecialListCases),
                         [](const testing::TestParamInfo<SpecialListCase>& info) { return info.param.name; });
