#pragma once
// What the library asks of the host's menus: menus made and destroyed, items
// inserted, and items found depth first in a menu bar (by command id) to be
// given a submenu, enabled or removed. Menu handles are the opaque 32-bit
// values of the window environment. The library starts with a tree of its
// own (MenuTree); a host with real menus, or a test, sets its own.
#include <QString>

#include <cstdint>

namespace dmconn {

struct HostMenuItem {
    int32_t id = 0;
    QString text;
    int32_t submenu = 0;
    bool separator = false;
    bool enabled = true;
    QString iconFile;  // a PNG shown beside the text; empty: none
};

class HostMenus {
public:
    virtual ~HostMenus() = default;

    virtual int32_t CreateMenu() = 0;
    virtual void DestroyMenu(int32_t menu) = 0;
    // before is a position when byPosition, else the command id of the item
    // to insert before; an id no item has appends at the end.
    virtual bool InsertItem(int32_t menu, int32_t before, bool byPosition, const HostMenuItem& item) = 0;
    // The submenu of the item with that id, searched depth first in the bar;
    // with create an item without one gets a new one. 0 when the item is not
    // found (or has none and create is false).
    virtual int32_t SubmenuOfItem(int32_t bar, int32_t id, bool create) = 0;
    virtual bool EnableItem(int32_t bar, int32_t id, bool enable) = 0;
    virtual bool RemoveItem(int32_t bar, int32_t id) = 0;
    virtual void DrawMenuBar(int32_t window) = 0;
};

// Borrowed; null restores the library's own tree.
void SetHostMenus(HostMenus* menus);
HostMenus& CurrentHostMenus();

} // namespace dmconn
