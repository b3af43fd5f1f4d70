#pragma once

#include "BarResources.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QIcon;
class QMenuBar;
class QObject;

// A command's action. Its prompt is the string of the command's id,
// "<status text>\n<tool tip>"; the text is the menu's (or else the tool tip,
// or else the status text); a menu text names its shortcut after a tab
// ("&Nový\tCtrl+N"). The command id is the action's data.
QAction* MakeCommandAction(int commandId, const QString& menuText, const QIcon& icon, QObject* parent);

// The menu texts by command id.
QHash<int, QString> MenuTexts(const QList<MenuEntry>& entries);

// Fills the bar with the menu's pop-ups, items (the action of each command
// from `actionFor`) and separators.
void BuildMenuBar(QMenuBar& bar, const QList<MenuEntry>& entries, const std::function<QAction*(int)>& actionFor);
