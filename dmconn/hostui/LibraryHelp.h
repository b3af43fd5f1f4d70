#pragma once
// Help for the host's object dialogs and for macro menus, buttons and dialog
// pages. A help file "x.hlp" with an "x.chm" beside it is shown as HTML Help,
// the WinHelp command mapped to its HTML Help counterpart; without one the
// request goes to WinHelp as it came. Either kind opens the help file with
// the desktop's viewer unless a test set another.
#include <QString>

#include <cstdint>
#include <functional>

namespace dmconn {

struct HelpRequest {
    enum class Viewer { WinHelp, HtmlHelp };
    Viewer viewer = Viewer::WinHelp;
    QString path;
    uint32_t command = 0;
    uintptr_t data = 0;
};

using HelpViewer = std::function<void(const HelpRequest&)>;

// An empty viewer restores the desktop's.
void SetHelpViewer(HelpViewer viewer);

void ShowLibraryHelp(const char* helpFile, uint32_t command, uintptr_t data);

// Help of a macro's menu entry, button, panel or dialog page: the page of
// the context in the macro's help file (a relative name from the program
// folder). Only an existing regular file with a help extension is opened;
// false for any other.
bool ShowMacroHelp(const QString& helpFile, uint32_t context);

} // namespace dmconn
