#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class ResourceBundle;
}

// The tool-bar and menu resources of the program's bundle.
//
// A button resource is "toolbars/<id>.txt", the command ids of its buttons
// in order (0 a separator). A command's button picture is "icons/<id>.svg",
// a 16 x 16 drawing; controls that take a button's place (combo boxes, edit
// fields) have none.
//
// A menu is "menus/<id>.menu", one entry a line, its depth given by leading
// tabs: "-" a separator, "<command id> <text>" an item, any other text a
// pop-up whose entries follow one tab deeper.

// The command ids of a button resource; nothing when the bundle lacks it.
std::optional<QList<int>> LoadButtonIds(const platform::ResourceBundle& bundle, int resourceId);

// The pictures of the commands by id, for those that have one: the desktop
// theme's icon for the standard commands that "icons/theme-names.txt" names
// (new, open, save, print, zoom, delete…), else the drawn picture.
QHash<int, QIcon> LoadButtonIcons(const platform::ResourceBundle& bundle, const QList<int>& commandIds);

struct MenuEntry {
    enum class Kind { Popup, Item, Separator };
    Kind kind = Kind::Item;
    int depth = 0;
    int commandId = 0;
    QString text;
};

// The entries of a menu in order; empty when the bundle lacks it.
QList<MenuEntry> LoadMenu(const platform::ResourceBundle& bundle, int resourceId);
