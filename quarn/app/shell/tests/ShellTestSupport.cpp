/*
 * Supports shell tests in two ways: RunningProgram launches the real application in temporary
 * folders with scripted services, while FakeDocument and FakeView take the places of the project
 * document and the design view around a frame. The fakes note requests in public lists and
 * counters and answer from public fields that a test sets beforehand. RunningProgram::Start must
 * have returned true before Frame, View or Document is used, since these dereference without a
 * check.
 */
#include "ShellTestSupport.h"

#include "CMainFrame.h"
#include "CProjectDocumentLink.h"
#include "CQuarnApp.h"
#include "CQuarnSettings.h"
#include "CQuarnView.h"
#include "IViewStartUp.h"
#include "doc/CQuarnDoc.h"
#include "records/CCoords.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <utility>

QString BuildBundlePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/QuarnRes.rcc");
}

// Defined here because the unique_ptr to CQuarnApp needs the complete type, which the header just
// declares. The application is the last member, so it is destroyed first, while the services and
// folders it was given still exist.
RunningProgram::RunningProgram() = default;
RunningProgram::~RunningProgram() = default;

bool RunningProgram::Start()
{
    // QFile::copy does not overwrite, so a second Start on the same object returns false here.
    if (!QFile::copy(BuildBundlePath(), programFolder.filePath(QStringLiteral("QuarnRes.rcc"))))
        return false;
    app = std::make_unique<CQuarnApp>(ui, launcher, programFolder.path(), runtime.path());
    app->SetSplashDelay(0);
    // The two casts establish what View and Document rely on later: the design view and the
    // document link have exactly the expected types.
    return app->InitInstance({}) && dynamic_cast<CQuarnView*>(app->MainFrame()->View())
           && dynamic_cast<CProjectDocumentLink*>(app->Document());
}

bool RunningProgram::OpenAtStart(const QString& project, const QString& databaseFolder)
{
    // The database folder is set before the focus below, because the project is opened within that
    // focus and its databases are looked up there.
    CQuarnDoc& document = Document();
    document.ChangeSettings([&](CQuarnSettings& settings) { settings.defaultPaths.databaseDir = databaseFolder; });
    // The view's first focus offers the start choice.
    ui.answerDialog(IStartChoiceDialog::kOpenProject, {}, QStringLiteral("CDialogStartChoice"));
    ui.answerPath(project);
    Frame().activateWindow();
    if (!QTest::qWaitForWindowActive(&Frame()))
        return false;
    View().setFocus();
    // Success is read from the document's path, compared as exact text, so the project must be
    // given in the form the document keeps.
    return document.PathName() == project;
}

CMainFrame& RunningProgram::Frame() const { return *app->MainFrame(); }

CQuarnView& RunningProgram::View() const { return *dynamic_cast<CQuarnView*>(app->MainFrame()->View()); }

CQuarnDoc& RunningProgram::Document() const { return ProgramDocument(*app); }

CQuarnDoc& ProgramDocument(CQuarnApp& app)
{
    return *dynamic_cast<CProjectDocumentLink*>(app.Document())->Document();
}

// The ini file is read once, here. A test that wants a stored value has to write it before it
// builds the document.
FakeDocument::FakeDocument(const QString& iniPath)
    : m_settings(std::make_unique<CQuarnSettings>(iniPath, QString()))
{
    m_settings->ReadSettings();
}

FakeDocument::~FakeDocument() = default;

const CQuarnSettings* FakeDocument::Settings() const { return m_settings.get(); }

void FakeDocument::ChangeSettings(const std::function<void(CQuarnSettings&)>& change) { change(*m_settings); }

bool FakeDocument::OnNewDocument()
{
    calls.append(QStringLiteral("new"));
    return true;
}

// The request is noted first, then the callback runs, and the answer is read last, so the callback
// can run a nested event loop or still change the answer.
bool FakeDocument::SaveModified()
{
    calls.append(QStringLiteral("ask"));
    if (whileAsking)
        whileAsking();
    return saveModifiedAnswer;
}

bool FakeDocument::OnOpenDocument(const QString& path)
{
    calls.append(QStringLiteral("open ") + path);
    return opens;
}

// A failing save is noted in the calls too; the message appears when a test has set ui.
bool FakeDocument::OnSaveDocument(const QString& path)
{
    calls.append(QStringLiteral("save ") + path);
    if (!saves && ui)
        ui->messageBox(44, platform::MessageIcon::Stop); // "Chyba při ukládání projektu!"
    return saves;
}

// Leaves no entry in the calls, so a test that compares the list does not see this step.
bool FakeDocument::ReadProjectToOpen(const QString&)
{
    if (!projectFile && ui)
        ui->messageBox(45, platform::MessageIcon::Exclamation); // "not a valid project or damaged"
    return projectFile;
}
void FakeDocument::SetPathName(const QString& path) { pathName = path; }
QString FakeDocument::PathName() const { return pathName; }
void FakeDocument::SetTitle(const QString& title) { calls.append(QStringLiteral("title ") + title); }
bool FakeDocument::IsUntitled() const { return untitled; }
void FakeDocument::ClearHostBinding() { calls.append(QStringLiteral("unbind")); }
bool FakeDocument::IsHostSide() const { return hostSide; }
void FakeDocument::ClearHostSide() { calls.append(QStringLiteral("unside")); }
QString FakeDocument::ActiveDatabasePath() const { return database; }
QString FakeDocument::ActiveDatabaseTextureFolder() const { return databaseTextures; }
QList<CCoords> FakeDocument::CoordsStack(bool) const { return {}; }
void FakeDocument::DeleteAutoSaveFiles() { calls.append(QStringLiteral("delete autosave")); }
// The callback is emptied before it runs, so one that leads back into this method does not start
// itself again. Two calls with one callback set give "keep work" twice and run the callback once.
bool FakeDocument::KeepWorkForRecovery()
{
    calls.append(QStringLiteral("keep work"));
    if (whileKeeping)
        std::exchange(whileKeeping, nullptr)();
    return workKept;
}
void FakeDocument::RefreshTilePanel() {}
// The flag is written as a number: true gives "panel 1", false "panel 0".
void FakeDocument::ShowTilePanel(bool show) { calls.append(QStringLiteral("panel %1").arg(int(show))); }
void FakeDocument::UpdateTilePanelButtons() {}

FakeView::FakeView() : m_widget(new QWidget) {}

// Once the widget has a parent, Qt's parent deletes it, and deleting it here as well would free it
// twice. The parent is asked of the widget itself, so the widget must still be alive at this
// point.
FakeView::~FakeView()
{
    if (!m_widget->parent())
        delete m_widget;
}

QWidget* FakeView::Widget() { return m_widget; }

// Commands that are not handled are noted as well; the return value alone tells them apart.
bool FakeView::OnCommand(int commandId)
{
    commands.append(commandId);
    return commandId == handledCommand;
}

// For another command the state stays as the caller passed it.
bool FakeView::OnUpdateCommand(int commandId, CommandState& state)
{
    if (commandId != handledCommand)
        return false;
    state = handledState;
    return true;
}

void FakeView::OnAutoSave() { ++autoSaves; }
void FakeView::EndCapturedDrag() {}
