#pragma once

#include <QString>

class QDialog;
class QGridLayout;

// A large picture button of a launcher dialog with its caption beside it;
// a click ends the dialog with the button's result code.
struct LauncherButton
{
    int controlId;
    const char* themeIcon; // the desktop theme's icon of the action
    int bitmap;            // the program's own picture, where the theme has none
    const char* caption;
    int result;
};

// Adds the button in the row; returns nothing, the button is named by its id.
void AddLauncherButton(QDialog& dialog, QGridLayout& grid, int row, const LauncherButton& button);
