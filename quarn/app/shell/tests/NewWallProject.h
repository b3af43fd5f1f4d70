#pragma once

#include "ShellTestSupport.h"

#include <QString>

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
    // The sample catalogue becomes the project's active database, its
    // first tile the tile panel's.
    void OpenSampleCatalogue();
    // The program ends as the user ends it; what it wrote stays.
    void Exit();
    // A file in the program's runtime folder.
    QString FilePath(const QString& name) const { return m_program.runtime.filePath(name); }

    platform::ScriptedUiServices& Ui() { return m_program.ui; }
    CMainFrame& Frame() const { return m_program.Frame(); }
    CQuarnView& View() const { return m_program.View(); }
    CQuarnDoc& Document() const { return m_program.Document(); }

private:
    RunningProgram m_program;
};
