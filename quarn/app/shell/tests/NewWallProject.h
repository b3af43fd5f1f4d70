#pragma once

#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class CMainFrame;
class CQuarnApp;
class CQuarnDoc;
class CQuarnView;

// The running program in folders of its own, started as the user starts it
// on a new project: the design view's first focus offers the start choice,
// answered with a new project whose rectangular wall is 3000 × 2500.
// Snapping is switched off so that clicks land where they are made.
class NewWallProject
{
public:
    NewWallProject();
    ~NewWallProject();

    // Fails the test when the program does not get to the new wall.
    void Start();
    // The program ends as the user ends it; what it wrote stays.
    void Exit();
    // A file in the program's runtime folder.
    QString FilePath(const QString& name) const { return m_runtime.filePath(name); }

    platform::ScriptedUiServices& Ui() { return m_ui; }
    CMainFrame& Frame() const;
    CQuarnView& View() const { return *m_view; }
    CQuarnDoc& Document() const { return *m_document; }

private:
    QTemporaryDir m_programFolder;
    QTemporaryDir m_runtime;
    platform::ScriptedUiServices m_ui;
    platform::RecordingProcessLauncher m_launcher;
    std::unique_ptr<CQuarnApp> m_app;
    CQuarnView* m_view = nullptr;
    CQuarnDoc* m_document = nullptr;
};
