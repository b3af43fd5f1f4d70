#pragma once

#include <QString>
#include <QStringList>

// True when the command line asks for host-macro mode: its first plain
// argument (one that is no "-" switch) is exactly "as_domal_macro".
// Any other argument, the same word in other letters included, changes
// nothing. arguments: the command line without the program's own name.
bool IsHostMacroCommandLine(const QStringList& arguments);

struct StartupTitles {
    QString shortTitle; // string 1502, in host-macro mode 1503
    QString longTitle;  // string 1504, in host-macro mode 1506
    QString mainTitle;  // the main window's title, made from the long title
};

// The titles from the installed string table.
StartupTitles MakeStartupTitles(bool hostMacroMode);
