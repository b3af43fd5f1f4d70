/*
 * Builds the program's window and passes commands, status texts and close requests between the
 * user, the document and the design view. Create must succeed before the bar and pane setters are
 * used, since they write straight to the widgets it makes. Menu entries and bar buttons share one
 * QAction per command id, kept in m_actions; its trigger ends in RunCommand, which then refreshes
 * the states through UpdateCommandUi. The document is borrowed and may be null, so the methods
 * that use it check it first. A close goes through closeEvent, which asks AgreeToEnd until the end
 * has been agreed once.
 */
#include "CMainFrame.h"

#include "BarArrangement.h"
#include "BarResources.h"
#include "CommandActions.h"
#include "CCoordStackBar.h"
#include "CDatabaseBar.h"
#include "CNumericBar.h"
#include "CPatternBar.h"
#include "CQuickBar.h"
#include "CommandIds.h"
#include "EditorLauncher.h"
#include "HelpFile.h"
#include "ICommandTarget.h"
#include "IdleCommandUpdate.h"
#include "IProjectDocument.h"
#include "ProgramEnd.h"
#include "QuarnThemes.h"
#include "kernel/PlanGeometry.h"
#include "records/CCoords.h"
#include "CQuarnSettings.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "FrameStringIds.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <utility>

namespace {

// Indexes into kPanes and m_panes. When a pane moves in the table, these change with it, and so do
// kEmptyPanes and the plain numbers in the SetStatus methods.
constexpr int kMessagePane = 0;
constexpr int kProgressPane = 2;
constexpr int kInfoPane = 4;

struct Pane {
    uint32_t indicator; // 0: the stretching message pane
    bool border;
};

// The index is the pane number. A kStrPaneX or kStrPaneY entry is only a label and its value
// stands in the next pane: 6 labels 7, 8 labels 9, 11 labels 12 and 13 labels 14.
constexpr Pane kPanes[CMainFrame::kPaneCount] = {
    {0, true},          {59146, false}, {59148, false}, {59146, false}, {59145, true},  {59146, false},
    {kStrPaneX, false},   {59147, false}, {kStrPaneY, false}, {59147, false}, {59146, false}, {kStrPaneX, false},
    {59147, true},      {kStrPaneY, false}, {59147, true},  {59146, true}};

// Panes that start empty; the others show their indicator's text.
constexpr int kEmptyPanes[] = {2, 4, 6, 7, 8, 9};

} // namespace

CMainFrame::CMainFrame(FrameContext context, QWidget* parent)
    : QMainWindow(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("CMainFrame"));
    setDockNestingEnabled(false);
    m_idleUpdate = new IdleCommandUpdate([this] { UpdateCommandUi(); }, this);
    // Built before a document or a close event can arrive, because SetDocument and closeEvent use
    // m_end without a check.
    m_end = new ProgramEnd(*this);
    WatchSessionEnd();
}

// Members go before the QMainWindow base, so m_view is released before Qt deletes the child
// widgets that remain.
CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create()
{
    setWindowTitle(m_context.mainTitle);
    // The menu comes first: it fills m_menuTexts, from which ActionFor takes the texts of the
    // actions that the bars then share.
    if (!CreateMenu() || !CreateBars())
        return false;
    CreateStatusBar();
    // Until this is set ArrangeBars does nothing, so a resize event during creation, or after a
    // failed one, moves no bar.
    m_barsCreated = true;
    ArrangeBars();
    m_databaseBar->ResetFilters();
    SetReady();
    UpdateCommandUi();
    return true;
}

void CMainFrame::SetDocument(IProjectDocument* document)
{
    m_document = document;
    m_end->SetDocument(document);
}

void CMainFrame::SetView(std::unique_ptr<IDesignView> view)
{
    // The old view is released here, before its successor's widget takes the central place. A null
    // view sets no central widget, and commands then start at the frame.
    m_view = std::move(view);
    if (m_view)
        setCentralWidget(m_view->Widget()); // the frame owns the widget from here
    UpdateCommandUi();
}

// ---- Creation ----

QAction* CMainFrame::ActionFor(int commandId)
{
    // One action per id: the first request makes it, later ones get the same object, so a state
    // set once shows in the menu and in the bars alike. Text and icon are looked up only at
    // creation; an id missing from the tables gets an empty one.
    if (QAction* existing = m_actions.value(commandId))
        return existing;
    QAction* action = MakeCommandAction(commandId, m_menuTexts.value(commandId), m_icons.value(commandId), this);
    connect(action, &QAction::triggered, this, [this, commandId] { RunCommand(commandId); });
    m_actions.insert(commandId, action);
    return action;
}

bool CMainFrame::CreateMenu()
{
    const QList<MenuEntry> entries = LoadMenu(*m_context.bundle, cmd::kMenuBar);
    if (entries.isEmpty())
        return false;
    // Must be filled before BuildMenuBar, which creates the actions through ActionFor.
    m_menuTexts = MenuTexts(entries);
    QMenuBar* bar = menuBar();
    bar->setWindowTitle(platform::LoadStr(900));
    BuildMenuBar(*bar, entries, [this](int id) { return ActionFor(id); });
    // The menu's Save names no key, but Ctrl+S saves, as in every program.
    ActionFor(cmd::kFileSave)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The help keys stand in no menu: F1 for help, Shift+F1 for help on what
    // is clicked next.
    const std::pair<int, QKeySequence> helpKeys[] = {{cmd::kHelp, QKeySequence(Qt::Key_F1)},
                                                     {cmd::kContextHelp, QKeySequence(Qt::SHIFT | Qt::Key_F1)}};
    for (const auto& [id, key] : helpKeys) {
        QAction* action = ActionFor(id);
        action->setShortcut(key);
        // Qt fires a shortcut only for an action that belongs to some widget. These stand in no
        // menu, so the frame itself takes them.
        addAction(action);
    }
    return true;
}

bool CMainFrame::LoadBarButtons(CQuarnToolBar& bar, int resourceId)
{
    // No value means that the button resource could not be loaded, and the bar fails with it.
    const std::optional<QList<int>> ids = LoadButtonIds(*m_context.bundle, resourceId);
    if (!ids)
        return false;
    // The icons go into the table first, so that actions made by LoadButtons below pick them up.
    // Actions the menu made earlier have none yet and get theirs in the loop; one that already has
    // an icon from another bar keeps it.
    m_icons.insert(LoadButtonIcons(*m_context.bundle, *ids));
    for (const int id : *ids) {
        if (QAction* action = m_actions.value(id); action && action->icon().isNull())
            action->setIcon(m_icons.value(id));
    }
    return bar.LoadButtons(*ids, [this](int id) { return ActionFor(id); });
}

template <typename Bar>
Bar* CMainFrame::AddBar(int resourceId, bool (Bar::*setup)(const QFont&))
{
    // Makes a bar, loads its buttons and only then runs its own set-up. The bar joins m_bars after
    // both have succeeded, so the loops over m_bars never meet a deleted or half-made one.
    auto* bar = new Bar(this);
    if (!LoadBarButtons(*bar, resourceId) || !(bar->*setup)(m_context.toolBarFont)) {
        delete bar;
        return nullptr;
    }
    m_bars.append(bar);
    return bar;
}

CQuarnToolBar* CMainFrame::AddPlainBar(uint32_t titleId, int barId, int resourceId)
{
    auto* bar = new CQuarnToolBar(platform::LoadStr(titleId), barId, this);
    if (!LoadBarButtons(*bar, resourceId)) {
        delete bar;
        return nullptr;
    }
    m_bars.append(bar);
    return bar;
}

bool CMainFrame::CreateBars()
{
    // The chain stops at the first bar that fails, which leaves the later bar pointers null and
    // makes Create return false. The order here is the search order of Control and Bar, not the
    // layout, which ArrangeBars decides.
    const bool created = AddPlainBar(901, cmd::kStandardBar, 128)
                         && (m_databaseBar = AddBar<CDatabaseBar>(134, &CDatabaseBar::Setup))
                         && (m_numericBar = AddBar<CNumericBar>(171, &CNumericBar::Setup))
                         && AddPlainBar(903, cmd::kBasicBar, 149)
                         && (m_patternBar = AddBar<CPatternBar>(232, &CPatternBar::Setup))
                         && (m_quickBar = AddBar<CQuickBar>(130, &CQuickBar::Setup))
                         && (m_coordStackBar = AddBar<CCoordStackBar>(238, &CCoordStackBar::Setup))
                         && AddPlainBar(906, cmd::kDecorBar, 244);
    if (!created)
        return false;
    // Lets eventFilter see the Tab key before these fields do.
    for (const int id : {cmd::kNumericX, cmd::kNumericY, cmd::kNumericAngle, cmd::kNumericLength})
        m_numericBar->Field(id)->installEventFilter(this);
    ConnectComboCommands();
    // The standard bar docks on every side, the quick and decor bars also on
    // the left, the others at the top and the bottom only.
    for (CQuarnToolBar* bar : m_bars) {
        const int id = bar->BarId();
        if (id == cmd::kQuickBar || id == cmd::kDecorBar)
            bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea | Qt::LeftToolBarArea);
        else if (id != cmd::kStandardBar)
            bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    }
    return true;
}

// A combo box's choice is its command, as the view handles it.
void CMainFrame::ConnectComboCommands()
{
    for (CQuarnToolBar* bar : m_bars) {
        for (QComboBox* combo : bar->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly)) {
            // A combo box without the property reads as 0 and stays unconnected.
            // QComboBox::activated comes only from the user's choice, so filling or selecting in
            // code runs no command.
            const int id = combo->property("commandId").toInt();
            if (id != 0)
                connect(combo, &QComboBox::activated, this, [this, id] { RunCommand(id); });
        }
    }
}

QWidget* CMainFrame::Control(int commandId)
{
    // If two bars carry the same command, the bar created first wins.
    for (CQuarnToolBar* bar : m_bars) {
        if (QWidget* control = bar->Control(commandId))
            return control;
    }
    return nullptr;
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    for (int i = 0; i < kPaneCount; ++i) {
        const Pane& pane = kPanes[i];
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("pane%1").arg(i));
        label->setFrameStyle(pane.border ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        if (i == kMessagePane) {
            // The stretch factor gives this pane the width that the permanent panes on the right
            // leave over.
            bar->addWidget(label, 1);
        } else {
            const QString indicator = platform::LoadStr(pane.indicator);
            // The indicator text sets the least width, with 6 pixels to spare. It is measured
            // before the panes in kEmptyPanes are cleared, so those keep their width while empty.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(indicator) + 6);
            label->setText(indicator);
            bar->addPermanentWidget(label);
        }
        m_panes[size_t(i)] = label;
    }
    for (const int pane : kEmptyPanes)
        m_panes[size_t(pane)]->clear();
    // The progress bar lies over its pane and follows it.
    m_progress = new QProgressBar(m_panes[kProgressPane]);
    m_progress->setTextVisible(false);
    auto* layout = new QHBoxLayout(m_panes[kProgressPane]);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progress);
    m_progress->hide();
}

// ---- Status and progress ----

void CMainFrame::SetMessageText(const QString& text) { m_panes[kMessagePane]->setText(text); }
void CMainFrame::SetMessageId(uint32_t stringId) { SetMessageText(platform::LoadStr(stringId)); }
void CMainFrame::SetReady() { SetMessageId(kStrReady); }
QString CMainFrame::GetMessageText() const { return m_panes[kMessagePane]->text(); }
void CMainFrame::SetStatusInfo(const QString& text) { m_panes[kInfoPane]->setText(text); }
void CMainFrame::ShowDocumentTitle(const QString& title)
{
    setWindowTitle(title.isEmpty() ? m_context.mainTitle : title + QStringLiteral(" - ") + m_context.mainTitle);
}

void CMainFrame::SetStatusX(const QString& text)
{
    m_panes[6]->setText(text.isEmpty() ? QString() : platform::LoadStr(kStrPaneX));
    m_panes[7]->setText(text);
}

void CMainFrame::SetStatusY(const QString& text)
{
    m_panes[8]->setText(text.isEmpty() ? QString() : platform::LoadStr(kStrPaneY));
    m_panes[9]->setText(text);
}

void CMainFrame::SetStatusX2(const QString& text) { m_panes[12]->setText(text); }
void CMainFrame::SetStatusY2(const QString& text) { m_panes[14]->setText(text); }

QString CMainFrame::PaneText(int pane) const
{
    // Also gives an empty text for a number outside 0 to 15 and before the status bar exists.
    return pane >= 0 && pane < kPaneCount && m_panes[size_t(pane)] ? m_panes[size_t(pane)]->text() : QString();
}

bool CMainFrame::ShowProgress(int32_t lower, int32_t upper, int32_t step, int32_t position)
{
    if (!m_progress)
        return false;
    // The range comes before the value, because QProgressBar ignores a value outside its current
    // range.
    m_progress->setRange(lower, upper);
    m_progressStep = step;
    m_progress->setValue(position);
    m_progress->show();
    return true;
}

int32_t CMainFrame::StepProgress()
{
    if (!m_progress)
        return -1;
    const int32_t previous = m_progress->value();
    // The control wraps to its lower bound past the upper one.
    int64_t next = int64_t(previous) + m_progressStep;
    // What goes past the upper bound is counted on from the lower one: with a range of 0 to 100, a
    // step of 10 and a position of 95, 105 becomes 5. Reaching 100 exactly does not wrap. The sum
    // is 64 bits wide so that it cannot overflow.
    if (next > m_progress->maximum())
        next = m_progress->minimum() + (next - m_progress->maximum());
    m_progress->setValue(int32_t(next));
    return previous;
}

void CMainFrame::HideProgress()
{
    if (m_progress)
        m_progress->hide();
}

// ---- Bars ----

void CMainFrame::AddDatabaseBarItem(int combo, const QString& text) { m_databaseBar->AddItem(combo, text); }
void CMainFrame::SetNumericAngle(float value) { m_numericBar->SetAngle(value); }

void CMainFrame::ShowSegmentValues(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // X and Y lose their sign, while the angle is taken from the signed differences and so keeps
    // the direction. From (400, 200) to (100, 600) the fields get 300, 400 and a length of 500,
    // and the angle is worked out from -300 and 400.
    m_numericBar->SetX(std::abs(x2 - x1));
    m_numericBar->SetY(std::abs(y2 - y1));
    m_numericBar->SetLength(PointDistance(QPoint(x1, y1), QPoint(x2, y2)));
    m_numericBar->SetAngle(VectorAngleDeg(x2 - x1, y2 - y1));
}

void CMainFrame::FocusNumericAngle() { m_numericBar->FocusAngle(); }

void CMainFrame::ShowPatternBar(bool show)
{
    // Arranged first, since this moves all bars back to their default rows; the visibility set
    // afterwards is the one that stays.
    ArrangeBars();
    m_patternBar->setVisible(show);
}

void CMainFrame::SetPatternLabel(const QString& text) { m_patternBar->SetLabel(text); }
QString CMainFrame::GetPatternLabel() const { return m_patternBar->GetLabel(); }
QString CMainFrame::GetCoordEditText() const { return m_coordStackBar->GetEditText(); }
void CMainFrame::ReplaceCoordEntry(const QString& text) { m_coordStackBar->ReplaceSelected(text); }

void CMainFrame::FillCoordList(bool patternMode)
{
    // Without a document the list is emptied rather than left with old entries.
    m_coordStackBar->FillList(m_document ? m_document->CoordsStack(patternMode) : QList<CCoords>());
}

const CQuarnToolBar* CMainFrame::Bar(int barId) const
{
    for (const CQuarnToolBar* bar : m_bars) {
        if (bar->BarId() == barId)
            return bar;
    }
    return nullptr;
}

CQuarnToolBar* CMainFrame::Bar(int barId)
{
    // The same bar; this frame is changeable, so is its bar.
    return const_cast<CQuarnToolBar*>(std::as_const(*this).Bar(barId));
}

void CMainFrame::ArrangeBars()
{
    if (!m_barsCreated)
        return;
    const QScreen* display = screen() ? screen() : QApplication::primaryScreen();
    // The rows depend on the width of the whole screen, not of the window, so resizing on the same
    // screen gives the same rows. Without a screen the width is 0.
    const int width = display ? display->geometry().width() : 0;
    bool firstRow = true;
    for (const QList<int>& row : DefaultBarRows(width)) {
        // A break goes between rows only: two rows need one break, and none stands before the
        // first.
        if (!firstRow)
            addToolBarBreak(Qt::TopToolBarArea);
        firstRow = false;
        for (const int id : row) {
            if (CQuarnToolBar* bar = Bar(id)) {
                // This method runs again on each resize and each ShowPatternBar. A break left
                // before the bar by an earlier pass is taken away first, or it would split the new
                // row; adding a bar that is already docked just moves it.
                removeToolBarBreak(bar);
                addToolBar(Qt::TopToolBarArea, bar);
            }
        }
    }
}

// ---- Themes ----

void CMainFrame::ApplyTheme()
{
    // -1 stands for no stored theme and lies out of range, so NormalizedTheme replaces it by the
    // default.
    const CQuarnSettings* settings = m_document ? m_document->Settings() : nullptr;
    InstallThemeAndStore(NormalizedTheme(settings ? settings->gui.theme : -1));
}

void CMainFrame::OnTheme(int theme)
{
    InstallThemeAndStore(theme);
}

void CMainFrame::InstallThemeAndStore(int theme)
{
    // A theme that could not be installed is not stored either, and the settings keep the last one
    // that worked.
    if (!InstallTheme(theme))
        return;
    update();
    if (!m_document)
        return;
    m_document->RefreshTilePanel();
    // Also runs for ApplyTheme, so a stored number out of range is replaced in the settings by the
    // one really installed.
    m_document->ChangeSettings([theme](CQuarnSettings& settings) {
        settings.gui.theme = theme;
        settings.WriteGui();
    });
}

// ---- Autosave ----

int CMainFrame::StartAutoSaveTimer(int periodMs)
{
    // A period of zero or less starts nothing, and 0 tells the caller so.
    if (periodMs <= 0)
        return 0;
    if (!m_autoSaveTimer) {
        m_autoSaveTimer = new QTimer(this);
        // Connected once, when the timer is made. The view is looked up at each tick, so it may be
        // replaced or missing while the timer runs.
        connect(m_autoSaveTimer, &QTimer::timeout, this, [this] {
            if (m_view)
                m_view->OnAutoSave();
        });
    }
    // Starting a running QTimer restarts it with the new period, so a changed setting needs no
    // stop first.
    m_autoSaveTimer->start(periodMs);
    m_autoSaveTimerId = kAutoSaveTimerId;
    return m_autoSaveTimerId;
}

void CMainFrame::StopAutoSaveTimer()
{
    if (m_autoSaveTimer)
        m_autoSaveTimer->stop();
    // -1 marks a stopped timer; 0 is the value before the first start.
    m_autoSaveTimerId = -1;
}

// ---- Commands ----

QAction* CMainFrame::Action(int commandId)
{
    return m_actions.value(commandId);
}

void CMainFrame::RunCommand(int commandId)
{
    // The view first, then the frame, then the application.
    if (!(m_view && m_view->OnCommand(commandId)) && !Commands().OnCommand(*this, commandId) && m_context.application)
        m_context.application->OnCommand(commandId);
    // Runs even when nobody took the command, because a checkable action has already flipped its
    // own mark on the click and must be set back to the real state.
    UpdateCommandUi();
}

void CMainFrame::UpdateCommandUi()
{
    // The update handlers must not create actions: an insertion into m_actions through ActionFor
    // would invalidate this iterator.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        CommandState state;
        const int id = it.key();
        // Asked in the same order as in RunCommand, so the state comes from the first one that
        // knows the command, just as the command would go to it.
        const bool known = (m_view && m_view->OnUpdateCommand(id, state)) || Commands().OnUpdateCommand(*this, id, state)
                           || (m_context.application && m_context.application->OnUpdateCommand(id, state));
        QAction* action = it.value();
        // A command that nothing handles is disabled; a control in a bar
        // follows only a handler that knows it.
        action->setEnabled(known && state.enabled);
        if (QWidget* control = Control(id); control && known)
            control->setEnabled(state.enabled);
        action->setCheckable(state.checkable);
        // setChecked emits toggled but not triggered, and ActionFor connects only triggered, so
        // this pass cannot start a command.
        if (state.checkable)
            action->setChecked(state.checked);
    }
    if (m_document)
        m_document->UpdateTilePanelButtons();
}

void CMainFrame::ScheduleCommandUpdate() { m_idleUpdate->Schedule(); }

bool CMainFrame::AgreeToEnd()
{
    if (!m_document)
        return true;
    // False means that the user cancelled or the save failed; the autosave copies then stay, as
    // the work is still open.
    if (!m_document->SaveModified())
        return false;
    // Saved or discarded: a copy left now would be offered as lost work.
    m_document->DeleteAutoSaveFiles();
    return true;
}

// The desktop asks before it ends the session. Without leave to ask, the
// program ends unasked and keeps its autosave copies for the next start.
void CMainFrame::WatchSessionEnd()
{
#if QT_CONFIG(sessionmanager)
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    connect(application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // Without this leave no dialog may be shown, so AgreeToEnd must not be called.
        if (!manager.allowsInteraction())
            return;
        const bool agreed = AgreeToEnd();
        // Gives back the right to interact that allowsInteraction granted, as other programs may
        // be waiting to ask their own questions. A refusal then cancels the end of the whole
        // session.
        manager.release();
        if (!agreed)
            manager.cancel();
    });
#endif
}

void CMainFrame::OnFileNew()
{
    // The question comes before anything is cleared, so a cancelled one leaves the project and its
    // host ties as they were.
    if (!m_document || !m_document->SaveModified())
        return;
    m_document->ClearHostSide();
    m_document->ClearHostBinding();
    m_document->OnNewDocument();
}

void CMainFrame::OnEditDatabase()
{
    EditorLaunch launch;
    // The program's own folder is the fallback; a folder named in the settings replaces it below.
    // Without a document the database and texture paths stay empty.
    launch.editorFolder = m_context.programFolder;
    if (m_document) {
        launch.database = m_document->ActiveDatabasePath();
        launch.databaseTextureFolder = m_document->ActiveDatabaseTextureFolder();
        if (const CQuarnSettings* settings = m_document->Settings()) {
            launch.textureDir = settings->defaultPaths.textureDir;
            if (!settings->defaultPaths.quarnEditDir.isEmpty())
                launch.editorFolder = settings->defaultPaths.quarnEditDir;
        }
    }
    StartCatalogueEditor(launch, m_context.runtimeFolder, *m_context.launcher, *m_context.ui);
}

void CMainFrame::OnHelp()
{
    const QString help = MainProgramHelpFile(m_context.programFolder);
    // The message is the fallback for a missing launcher as well as for a page that could not be
    // shown, and it names the file that was looked for.
    if (m_context.launcher && ShowHelpPage(help, *m_context.launcher, this))
        return;
    if (m_context.ui)
        m_context.ui->messageBox(kStrHelpMissing, platform::LoadStr(kStrHelpMissing).arg(help),
                                 platform::MessageIcon::Exclamation);
}

// ---- Events ----

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The user may not close the program while it works on a single host
    // wall side or area; the host closes it itself, while it runs.
    if (event->spontaneous() && m_document && m_document->IsHostSide() && !m_end->HostHasEnded()) {
        QApplication::beep();
        event->ignore();
        return;
    }
    // Agreed once, a later close (the host's end after Ne) asks nothing.
    if (m_endAgreed) {
        // The answer still goes to m_end, so that it learns of this close too.
        m_end->CloseDecided(true);
        QMainWindow::closeEvent(event);
        return;
    }
    // From here on each way out reports its result through CloseDecided, a refusal included, so no
    // started close stays undecided.
    m_end->CloseStarted();
    // An end the session asked for has kept the work: its newest state is
    // kept again, nothing is asked.
    m_endAgreed = m_end->EndsUnasked() ? m_end->KeepWorkForUnaskedEnd() : AgreeToEnd();
    m_end->CloseDecided(m_endAgreed);
    // Ignoring the event keeps the window open. m_endAgreed is false again, so the next close asks
    // anew.
    if (!m_endAgreed) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::mouseReleaseEvent(QMouseEvent* event)
{
    // The view ends its drag before Qt's own handling of the release.
    if (m_view)
        m_view->EndCapturedDrag();
    QMainWindow::mouseReleaseEvent(event);
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The base class lays the window out first; the bars are then put back in their rows.
    ArrangeBars();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A true from CycleFocus means that the focus has moved among the fields, and the Tab is
    // swallowed so that Qt does not move it a second time. Otherwise the key takes its normal way.
    // Shift+Tab normally arrives as Key_Backtab and is not caught here.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab
        && m_numericBar && m_numericBar->CycleFocus())
        return true;
    return QMainWindow::eventFilter(watched, event);
}
