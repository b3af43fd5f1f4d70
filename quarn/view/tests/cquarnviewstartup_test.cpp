/*
 * Plays the start-up that a view runs when it first gets the focus: showing the main window, then
 * recovery or the host connection, the start choice, and the autosave timer. A case first queues
 * its answers with the fixture's UI, then calls Start(), and finally compares the recorded calls,
 * whose order is part of the result. ViewStartUp holds the document, the recorded program and the
 * view together. The last cases turn to the autosave tick and to the view's end.
 */
#include "CQuarnView.h"

#include "DocumentTestSupport.h"
#include "IViewStartUp.h"
#include "doc/parts/DocumentAutoSave.h"
#include "doc/DocumentSetUp.h"

#include <QCoreApplication>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The name the autosave gives its copy here. LeaveCopy() and the tick case look for exactly this
// file and fail if another name is written.
const QString kCopy = QStringLiteral("quarn_autosave.xml");

// The start-choice dialog as a script fills it.
class ScriptedStartChoice : public IStartChoiceDialog
{
public:
    QString dialogName() const override { return QStringLiteral("CDialogStartChoice"); }
    // The fixed cancel is not what the cases run on; they queue the result with the UI's
    // answerDialog().
    int execModal() override { return platform::kDialogCancel; }
    // Takes just the two fields a script may fill and refuses any other name with false, so a
    // misspelt field does not pass unnoticed.
    bool setFieldValue(const QString& field, const QVariant& value) override
    {
        if (field == QLatin1String("lastPath"))
            m_path = value.toString();
        else if (field == QLatin1String("lastTitle"))
            m_title = value.toString();
        else
            return false;
        return true;
    }
    QString LastProjectPath() const override { return m_path; }
    QString LastProjectTitle() const override { return m_title; }

private:
    QString m_path;
    QString m_title;
};

// The program around the view: what the view asked of it, in order.
class RecordingStartUp : public IViewStartUp
{
public:
    // Keeps a reference, so the UI must outlive this object; ViewStartUp declares its fixture
    // first for that.
    explicit RecordingStartUp(platform::UiServices& ui) : m_ui(ui) {}

    platform::UiServices& Ui() override { return m_ui; }
    bool IsStartUpDone() const override { return done; }
    void SetStartUpDone() override { done = true; }
    void ShowMainWindow() override { calls << QStringLiteral("show"); }
    bool IsHostMacroMode() const override { return hostMacroMode; }
    // The attempt is logged before its outcome is returned, so a failed connection appears in the
    // calls too.
    bool ConnectHost() override
    {
        calls << QStringLiteral("connect");
        return connects;
    }
    QString HostLinkError() const override { return QStringLiteral("Domal neběží"); }
    void OpenHostProjectList() override { calls << QStringLiteral("host list"); }
    std::unique_ptr<IStartChoiceDialog> MakeStartChoice() override { return std::make_unique<ScriptedStartChoice>(); }
    void NewProject() override { calls << QStringLiteral("new"); }
    void OpenProject() override { calls << QStringLiteral("open"); }
    void RememberProject(const QString& path) override { calls << QStringLiteral("remember ") + path; }
    void Quit() override { calls << QStringLiteral("quit"); }

    bool done = false;
    bool hostMacroMode = false;
    bool connects = true;
    QStringList calls;

private:
    platform::UiServices& m_ui;
};

// A document with autosave on every 2 minutes, and the view of the program.
class ViewStartUp
{
public:
    // The settings text turns autosave on with a period of 2 minutes, which the frame later
    // reports as 2 * 60 * 1000 = 120000 ms.
    explicit ViewStartUp(bool hostMacroMode = false)
        : fixture(hostMacroMode, "[AutoSave]\nEnabled=1\nMinutes=2\n"), startUp(fixture.ui)
    {
        // The mode goes both to the fixture and to the program around the view, so the two agree.
        startUp.hostMacroMode = hostMacroMode;
    }

    QString Copy() const { return QDir(fixture.document->AutoSaving().AutoSaveFolder()).filePath(kCopy); }

    // A copy of a modified project left by a program that did not end.
    void LeaveCopy()
    {
        fixture.document->SetModifiedFlag(true);
        fixture.document->AutoSaving().AutoSave();
        // Put back so that the start finds an unmodified document beside the copy. The assertion
        // after it ends just this helper; the calling case would go on.
        fixture.document->SetModifiedFlag(false);
        ASSERT_TRUE(QFileInfo::exists(Copy()));
    }

    // The view built, then the event loop's first pass gives it the focus.
    void Start()
    {
        // Start-up runs within this function, so answers to its messages and dialogs have to be
        // queued before it is called.
        view = std::make_unique<CQuarnView>(fixture.document.get(), &startUp);
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order: the view goes first, while the document and the
    // start-up object it was given still exist.
    DocumentFixture fixture;
    RecordingStartUp startUp;
    std::unique_ptr<CQuarnView> view;
};

// The dialog's result together with the calls it must lead to and whether the autosave timer runs
// afterwards.
struct ChoiceCase {
    const char* name;
    int result;
    QStringList calls;
    bool timerStarted;
};

// Found by googletest through the type's namespace; a failing case is then reported by its name
// instead of its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class StartChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(StartChoiceTest, CarriesOutTheChoiceThenStartsTheTimer)
{
    const ChoiceCase& c = GetParam();
    ViewStartUp s;
    s.LeaveCopy();
    s.fixture.ui.answerMessage(platform::MessageAnswer::No); // the copy is not wanted
    s.fixture.ui.answerDialog(c.result, {}, QStringLiteral("CDialogStartChoice"));

    // The path is noted before the start, so the check below looks where the copy was left.
    // Answering No must delete that file.
    const QString declined = s.Copy();
    s.Start();

    EXPECT_EQ(s.startUp.calls, c.calls);
    EXPECT_TRUE(s.startUp.done);
    // The period stays empty until a timer is started, so its presence alone tells whether there
    // is one.
    EXPECT_EQ(s.fixture.frame.autoSavePeriod.has_value(), c.timerStarted);
    EXPECT_FALSE(QFileInfo::exists(declined));
    EXPECT_TRUE(s.fixture.ui.problems().isEmpty()) << s.fixture.ui.problems().join(u' ').toStdString();
}

// Closing the dialog carries out nothing but still starts the timer. Exit is the one choice here
// that leaves it off, as the program is about to end.
const ChoiceCase kChoiceCases[] = {
    {"NewProject", IStartChoiceDialog::kNewProject, {"show", "new"}, true},
    {"OpenProject", IStartChoiceDialog::kOpenProject, {"show", "open"}, true},
    {"Close", platform::kDialogCancel, {"show"}, true},
    {"Exit", IStartChoiceDialog::kExitProgram, {"show", "quit"}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartChoiceTest, testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartChoiceLastProjectTest, OpensTheLastProjectWithItsPathAndTitle)
{
    ViewStartUp s;
    const QString project = s.fixture.FilePath(QStringLiteral("koupelna.xml"));
    // The project is really written, so that there is a file to open. Path and title are then
    // emptied, so the values found at the end must come from opening it again.
    ASSERT_TRUE(s.fixture.document->OnSaveDocument(project));
    s.fixture.document->SetPathName(QString());
    s.fixture.document->SetTitle(QString());
    s.fixture.ui.answerDialog(IStartChoiceDialog::kOpenLastProject,
                              {{QStringLiteral("lastPath"), project}, {QStringLiteral("lastTitle"), "koupelna"}});

    s.Start();

    EXPECT_EQ(s.fixture.document->PathName(), project);
    EXPECT_EQ(s.fixture.document->Title(), QStringLiteral("koupelna"));
    EXPECT_EQ(s.fixture.frame.caption, QStringLiteral("koupelna"));
    EXPECT_TRUE(s.startUp.calls.contains(QStringLiteral("remember ") + project));
}

// Yes to the recovery leaves "show" as the only call and runs no dialog. The recovered project
// counts as having no file, so it is not tied to the copy it came from.
TEST(ViewRecoveryTest, ARecoveredProjectSkipsTheStartChoiceButTheTimerStarts)
{
    ViewStartUp s;
    s.LeaveCopy();
    s.fixture.ui.answerMessage(platform::MessageAnswer::Yes);

    s.Start();

    EXPECT_EQ(s.startUp.calls, QStringList{"show"});
    EXPECT_TRUE(s.fixture.ui.modalDialogsRun().isEmpty());
    EXPECT_TRUE(std::as_const(*s.fixture.document).Project().noFile);
    EXPECT_EQ(s.fixture.frame.autoSavePeriod, 120000);
}

// In host macro mode the project list of the host takes the place of the start choice, and the
// timer starts as usual.
TEST(ViewHostMacroStartTest, ConnectsBeforeTheRecoveryAndNeverOffersTheStartChoice)
{
    ViewStartUp s(true);
    s.Start();
    EXPECT_EQ(s.startUp.calls, (QStringList{"show", "connect", "host list"}));
    EXPECT_TRUE(s.fixture.ui.modalDialogsRun().isEmpty());
    EXPECT_EQ(s.fixture.frame.autoSavePeriod, 120000);
}

// The connection is tried once; its failure leads to one stop message carrying the link's own
// error text, then to quitting. The host list is not opened.
TEST(ViewHostMacroStartTest, AFailedConnectionShowsItsReasonAndQuitsWithoutATimer)
{
    ViewStartUp s(true);
    s.startUp.connects = false;
    s.Start();
    EXPECT_EQ(s.startUp.calls, (QStringList{"show", "connect", "quit"}));
    ASSERT_EQ(s.fixture.ui.messages().size(), 1);
    EXPECT_EQ(s.fixture.ui.messages()[0].text, QStringLiteral("Domal neběží"));
    EXPECT_EQ(s.fixture.ui.messages()[0].icon, platform::MessageIcon::Stop);
    EXPECT_FALSE(s.fixture.frame.autoSavePeriod.has_value());
}

TEST(ViewStartUpOnceTest, ALaterFocusOrAProjectFromTheHostChangesNothing)
{
    for (const bool fromHost : {false, true}) {
        ViewStartUp s;
        // Two reasons to do nothing, one per round: first start-up is already done, then it is not
        // done but the project came from the host. In the second round the flag must still end up
        // set.
        s.startUp.done = !fromHost;
        DocumentSetUp(*s.fixture.document).SetHostBinding(fromHost, false);
        s.Start();
        EXPECT_TRUE(s.startUp.calls.isEmpty()) << fromHost;
        EXPECT_TRUE(s.startUp.done) << fromHost;
        EXPECT_TRUE(s.fixture.ui.modalDialogsRun().isEmpty()) << fromHost;
    }
}

TEST(ViewAutoSaveTest, TheTickWritesTheCopyAndPutsTheMessagePaneBack)
{
    ViewStartUp s;
    s.Start();
    // A text of the case's own, set after the start. The tick may use the pane while saving but
    // has to leave this text in it.
    s.fixture.frame.status = QStringLiteral("Připraven");
    s.fixture.document->SetModifiedFlag(true);

    s.view->OnAutoSave();

    EXPECT_TRUE(QFileInfo::exists(s.Copy()));
    EXPECT_EQ(s.fixture.frame.status, QStringLiteral("Připraven"));
}

TEST(ViewAutoSaveTest, TheViewsEndDeletesTheCopies)
{
    ViewStartUp s;
    s.LeaveCopy();
    // The view is built without a start-up object and no events are processed, so the deletion can
    // come from the view's life and end alone.
    s.view = std::make_unique<CQuarnView>(s.fixture.document.get(), nullptr);
    s.view.reset();
    EXPECT_FALSE(QFileInfo::exists(s.Copy()));
}

} // namespace
