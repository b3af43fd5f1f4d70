#pragma once

#include <QString>

#include <functional>

class CEditorState;
class IVornikLibrary;

namespace platform {
class Clock;
class UiServices;
}

// What the start-up hands the editor's frame and view.
struct EditorContext {
    platform::UiServices* ui = nullptr;
    // The time of the modification stamps.
    const platform::Clock* clock = nullptr;
    CEditorState* state = nullptr;
    // Where the template QuarnEdit.dbt and the help file lie.
    QString programFolder;
    // Where the main program leaves its hand-over.
    QString runtimeFolder;
    // The XML commands are offered.
    bool xmlSupported = true;
    // The older-catalogue library's functions; null when it is not loaded.
    IVornikLibrary* vornik = nullptr;
    // Ends the splash screen; called at the view's first focus.
    std::function<void()> hideSplash;
};
