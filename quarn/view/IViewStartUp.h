#pragma once

#include "ui/ModalDialog.h"

#include <QString>

#include <memory>

namespace platform {
class UiServices;
}

// The start-choice dialog as the design view runs it: it ends with one of
// the choices below (any other result leaves the empty project) and names
// the last used project.
class IStartChoiceDialog : public platform::ModalDialog
{
public:
    static constexpr int kNewProject = -50;
    static constexpr int kOpenProject = -51;
    static constexpr int kOpenLastProject = -52;
    static constexpr int kExitProgram = -60;

    virtual QString LastProjectPath() const = 0;
    virtual QString LastProjectTitle() const = 0;
};

// What the design view's first focus needs of the program around it: the
// main window and splash, the start-up-done flag, the host connection of
// host-macro mode, the start-choice dialog and the application's commands.
// The shell implements it over the application object.
class IViewStartUp
{
public:
    virtual ~IViewStartUp() = default;

    virtual platform::UiServices& Ui() = 0;
    // The main frame's flag; it only goes from false to true.
    virtual bool IsStartUpDone() const = 0;
    virtual void SetStartUpDone() = 0;
    // The main window maximised and painted, the tile panel laid out in its
    // final size, the splash closed.
    virtual void ShowMainWindow() = 0;

    virtual bool IsHostMacroMode() const = 0;
    // Host-macro mode: the connection to the host (the host link); false
    // when it failed, its reason then in HostLinkError.
    virtual bool ConnectHost() = 0;
    virtual QString HostLinkError() const = 0;
    // The host project's list for the host's current project.
    virtual void OpenHostProjectList() = 0;

    // The start-choice dialog; null while the program has none.
    virtual std::unique_ptr<IStartChoiceDialog> MakeStartChoice() = 0;
    // File New, and File Open with its file dialog.
    virtual void NewProject() = 0;
    virtual void OpenProject() = 0;
    // A project opened by path goes to the head of the recent projects.
    virtual void RememberProject(const QString& path) = 0;
    // Ends the event loop (exit code 0).
    virtual void Quit() = 0;
};
