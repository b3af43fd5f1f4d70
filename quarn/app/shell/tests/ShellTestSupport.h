#pragma once

#include "IDesignView.h"
#include "IProjectDocument.h"
#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class CMainFrame;
class CQuarnApp;
class CQuarnDoc;
class CQuarnView;
class CQuarnSettings;

// The program's bundle as the build puts it beside the test program.
QString BuildBundlePath();

// The project document the application built at its start.
CQuarnDoc& ProgramDocument(CQuarnApp& app);

// The program's own application, started with the build's bundle in a
// program folder of its own and answering through scripted services: its
// main frame, design view and project document as a road test drives them.
struct RunningProgram {
    RunningProgram();
    ~RunningProgram();
    // Copies the bundle and starts the application; false when it did not start.
    bool Start();
    // At the start choice, opens the project with its tile databases looked
    // up in the folder, and gives the design view the focus once the main
    // window is active; false when the project did not open.
    bool OpenAtStart(const QString& project, const QString& databaseFolder);
    CMainFrame& Frame() const;
    CQuarnView& View() const;
    CQuarnDoc& Document() const;

    QTemporaryDir programFolder;
    QTemporaryDir runtime;
    platform::ScriptedUiServices ui;
    platform::RecordingProcessLauncher launcher;
    std::unique_ptr<CQuarnApp> app;
};

// A project document for tests: settings from an ini file, and a record of
// what the application and the frame asked of it.
class FakeDocument : public IProjectDocument {
public:
    explicit FakeDocument(const QString& iniPath);
    ~FakeDocument() override;

    const CQuarnSettings* Settings() const override;
    void ChangeSettings(const std::function<void(CQuarnSettings&)>& change) override;
    bool OnNewDocument() override;
    bool SaveModified() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    bool ReadProjectToOpen(const QString& path) override;
    void SetPathName(const QString& path) override;
    QString PathName() const override;
    void SetTitle(const QString& title) override;
    bool IsUntitled() const override;
    void ClearHostBinding() override;
    bool IsHostSide() const override;
    void ClearHostSide() override;
    QString ActiveDatabasePath() const override;
    QString ActiveDatabaseTextureFolder() const override;
    QList<CCoords> CoordsStack(bool patternMode) const override;
    void DeleteAutoSaveFiles() override;
    bool KeepWorkForRecovery() override;
    bool IsLayingRunning() const override { return laying; }
    void RefreshTilePanel() override;
    void ShowTilePanel(bool show) override;
    void UpdateTilePanelButtons() override;

    // What it answers.
    bool saveModifiedAnswer = true;
    bool laying = false;
    bool workKept = true;
    // Runs while the save question stands.
    std::function<void()> whileAsking;
    // Runs while the work is being kept (where its reason would stand).
    std::function<void()> whileKeeping;
    bool projectFile = true;
    bool opens = true;
    bool saves = true;
    // Where a save that fails tells why, as the document does (44 here);
    // null: nowhere.
    platform::UiServices* ui = nullptr;
    bool untitled = false;
    bool hostSide = false;
    QString database;
    QString databaseTextures;
    // What happened, in order: "new", "open <path>", "save <path>", "title <title>" ...
    QStringList calls;
    QString pathName;

private:
    std::unique_ptr<CQuarnSettings> m_settings;
};

// A design view for tests that records the commands and autosaves it gets.
class FakeView : public IDesignView {
public:
    FakeView();
    ~FakeView() override;

    QWidget* Widget() override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, CommandState& state) override;
    void OnAutoSave() override;
    void EndCapturedDrag() override;

    int handledCommand = 0;      // the command the view handles
    CommandState handledState;   // and its state
    QList<int> commands;
    int autoSaves = 0;

private:
    QWidget* m_widget;
};
