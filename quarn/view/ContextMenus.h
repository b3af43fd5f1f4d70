#pragma once

#include <QPoint>
#include <QString>

#include <vector>

class QWidget;

// A context menu of the design view as a list of its items, so that what a
// right click offers can be read without opening it.
struct PopupMenu
{
    struct Item
    {
        int commandId = 0;
        QString text;
        bool enabled = true;
    };
    int resourceId = 0;
    std::vector<Item> items;

    const Item* Find(int commandId) const;
};

// 166: the selected areas; the tile counts and the catalogue search only for
// one area, the cancelling of a manual host assignment only when an area has
// one. The host's vertex-order item is never offered.
PopupMenu AreaMenu(int selectedAreas, bool anyUserWallAssignment);
// 167: the wall under the point.
PopupMenu WallMenu();
// 175: the selected tiles of the active pattern; properties and the
// catalogue search only for one tile.
PopupMenu PatternTileMenu(int selectedTiles);
// 205: a vertex of the area being edited.
PopupMenu VertexMenu();
// 206: a side of the area being edited; a polygon edge cannot be moved.
PopupMenu EdgeMenu(bool polygonEdge);

// Shows the menu at the global position; the chosen command, or 0.
int ExecPopupMenu(const PopupMenu& menu, QPoint globalPosition, QWidget* parent);
