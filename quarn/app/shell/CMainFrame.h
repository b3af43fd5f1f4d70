#pragma once

#include "CommandTable.h"
#include "IDesignView.h"

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class CCoordStackBar;
class CDatabaseBar;
class IdleCommandUpdate;
class CNumericBar;
class CPatternBar;
class CQuarnToolBar;
class CQuickBar;
class ICommandTarget;
class IProjectDocument;
class ProgramEnd;
class QLabel;
class QProgressBar;
class QTimer;

namespace platform {
class ProcessLauncher;
class ResourceBundle;
class UiServices;
} // namespace platform

// What the main frame is built with; every pointer is borrowed and must
// outlive the frame.
struct FrameContext {
    platform::UiServices* ui = nullptr;
    platform::ProcessLauncher* launcher = nullptr;
    const platform::ResourceBundle* bundle = nullptr;
    ICommandTarget* application = nullptr; // commands neither view nor frame handle
    QString programFolder;                 // the help file, the catalogue editor
    QString runtimeFolder;                 // the hand-over to the catalogue editor
    QString mainTitle;
    QFont toolBarFont;
    bool hostMacroMode = false;
};

// The main window: menu, eight tool bars, the status bar with its sixteen
// panes and progress bar, the themes, the hand-over to the catalogue editor,
// the help, and the autosave timer that it passes on to the design view.
// Commands go to the design view first, then to the frame, then to the
// application; an update pass sets the state of every command after each
// command and, when the program falls idle, after what the user did in its
// windows. Closing the window, File > Konec and the end of the desktop
// session ask to save a modified project first.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kPaneCount = 16;
    static constexpr int kAutoSaveTimerId = 100;

    explicit CMainFrame(FrameContext context, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Creates menu, bars and status bar: false when a bar, its button
    // resource or its set-up fails.
    bool Create();
    // The document (borrowed; null: none) and the view (owned; its widget
    // becomes the central widget).
    void SetDocument(IProjectDocument* document);
    void SetView(std::unique_ptr<IDesignView> view);
    IDesignView* View() { return m_view.get(); }

    bool IsStartUpFinished() const { return m_startUpFinished; }
    void SetStartUpFinished(bool finished) { m_startUpFinished = finished; }

    // ---- Status and progress ----
    void SetMessageText(const QString& text);
    void SetMessageId(uint32_t stringId);
    void SetReady();
    QString GetMessageText() const;
    void SetStatusInfo(const QString& text);
    // The caption: the project's title, then the program's.
    void ShowDocumentTitle(const QString& title);
    // An empty text empties the "x:" label too.
    void SetStatusX(const QString& text);
    void SetStatusY(const QString& text);
    void SetStatusX2(const QString& text);
    void SetStatusY2(const QString& text);
    QString PaneText(int pane) const;
    // False when there is no progress bar.
    bool ShowProgress(int32_t lower, int32_t upper, int32_t step, int32_t position);
    // The position before the step; -1 when there is no progress bar.
    int32_t StepProgress();
    void HideProgress();
    QProgressBar* ProgressBar() { return m_progress; }

    // ---- Bars ----
    void AddDatabaseBarItem(int combo, const QString& text);
    void SetNumericAngle(float value);
    // X and Y the distances along the axes, the length and the direction
    // angle in degrees of the segment.
    void ShowSegmentValues(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void FocusNumericAngle();
    // Puts the pattern bar in its default place and shows or hides it.
    void ShowPatternBar(bool show);
    void SetPatternLabel(const QString& text);
    QString GetPatternLabel() const;
    QString GetCoordEditText() const;
    void ReplaceCoordEntry(const QString& text);
    // Refills the coordinate list from the document's stack of the mode.
    void FillCoordList(bool patternMode);
    CDatabaseBar* DatabaseBar() { return m_databaseBar; }
    CNumericBar* NumericBar() { return m_numericBar; }
    CPatternBar* PatternBar() { return m_patternBar; }
    CQuickBar* QuickBar() { return m_quickBar; }
    CCoordStackBar* CoordStackBar() { return m_coordStackBar; }
    CQuarnToolBar* Bar(int barId);
    const CQuarnToolBar* Bar(int barId) const;
    // The control that carries the command id in one of the bars, or null.
    QWidget* Control(int commandId);
    // Puts the bars back in their default places.
    void ArrangeBars();

    // ---- Themes ----
    // Installs the stored theme ([GUI] Theme; 6 for a value out of range or
    // without a document).
    void ApplyTheme();

    // ---- Autosave ----
    // Starts the autosave timer with the period; the timer id (100), or 0
    // when it cannot run.
    int StartAutoSaveTimer(int periodMs);
    void StopAutoSaveTimer();
    int AutoSaveTimerId() const { return m_autoSaveTimerId; }

    // ---- Commands ----
    QAction* Action(int commandId);
    // Runs a command as the user's choice would, then the update pass.
    void RunCommand(int commandId);
    // The frame's own commands (CMainFrameCommandTable.cpp).
    static const CommandTable<CMainFrame>& Commands();
    void UpdateCommandUi();
    // The update pass once the events at hand are handled.
    void ScheduleCommandUpdate();

    // The end of the program: the document's save question (true: saved,
    // discarded or unchanged, and its autosave copies are gone; false: the
    // user chose Storno or the save failed, and the program goes on).
    bool AgreeToEnd();
    // What ends the program from outside: the host, the session, the
    // display (ProgramEnd).
    ProgramEnd& End() { return *m_end; }

    // Handlers of the frame's own commands.
    void OnFileNew();
    void OnEditDatabase();
    void OnHelp();
    void OnTheme(int theme);

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* ActionFor(int commandId);
    bool CreateMenu();
    bool CreateBars();
    template <typename Bar>
    Bar* AddBar(int resourceId, bool (Bar::*setup)(const QFont&));
    CQuarnToolBar* AddPlainBar(uint32_t titleId, int barId, int resourceId);
    bool LoadBarButtons(CQuarnToolBar& bar, int resourceId);
    void ConnectComboCommands();
    void CreateStatusBar();
    static std::vector<CommandTable<CMainFrame>::Entry> CommandEntries();
    void InstallThemeAndStore(int theme);
    void WatchSessionEnd();

    FrameContext m_context;
    IProjectDocument* m_document = nullptr;
    std::unique_ptr<IDesignView> m_view;
    bool m_startUpFinished = false;
    bool m_barsCreated = false;
    QHash<int, QAction*> m_actions;
    QHash<int, QString> m_menuTexts;
    QHash<int, QIcon> m_icons;
    QList<CQuarnToolBar*> m_bars;
    CDatabaseBar* m_databaseBar = nullptr;
    CNumericBar* m_numericBar = nullptr;
    CPatternBar* m_patternBar = nullptr;
    CQuickBar* m_quickBar = nullptr;
    CCoordStackBar* m_coordStackBar = nullptr;
    std::array<QLabel*, kPaneCount> m_panes{};
    QProgressBar* m_progress = nullptr;
    int32_t m_progressStep = 10;
    QTimer* m_autoSaveTimer = nullptr;
    int m_autoSaveTimerId = 0;
    IdleCommandUpdate* m_idleUpdate = nullptr;
    ProgramEnd* m_end = nullptr;
    bool m_endAgreed = false;
};
