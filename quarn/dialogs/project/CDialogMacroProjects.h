#pragma once

#include "databases/DialogDomalAbout.h"
#include "dialogs/FieldExchange.h"

// "Správce projektů makra QUARN": the project manager of host-macro mode,
// over the project list of the host's current project. It ends with the
// code of the chosen button, or Cancel from "Zavřít" and Esc. "O aplikaci"
// shows the about box over it.
class CDialogMacroProjects : public platform::CFieldDialog
{
    Q_OBJECT
public:
    static constexpr int kNewList = -50;
    static constexpr int kOpenList = -51;
    static constexpr int kBackUpList = -52;
    static constexpr int kQuit = -55;
    enum Control {
        kNewButton = 1147, kOpenButton = 1148, kBackUpButton = 1185, kProjectList = 1220, kHostProject = 1223,
        kClose = 2, kAbout = 1187, kQuitButton = 1186
    };
    // projectOpen: a project list of the host project is open; the back-up
    // and "Ukončit QUARN" buttons are there only then.
    CDialogMacroProjects(platform::UiServices& ui, bool projectOpen, AboutBoxContext about, QWidget* parent = nullptr);

    // The texts of the two read-only fields: the host project ("<name>.dmq")
    // and the title of the open list's file.
    void SetProjects(const QString& hostProject, const QString& projectList);

private:
    AboutBoxContext m_about;
};
