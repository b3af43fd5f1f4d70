/*
 * Keeps menus as lists of items under integer handles, and serves as the host's menus until
 * SetHostMenus puts others in its place. Items point to submenus by handle, and Find searches a
 * bar and its submenus for an id on behalf of the operations that enable, remove or open an item.
 */
#include "MenuTree.h"

#include <utility>

namespace dmconn {

namespace {

// A submenu that (through a faulty host tree) contains its own parent stops
// the search instead of recursing without end.
constexpr int kMaxMenuDepth = 32;

MenuTree g_ownTree;
HostMenus* g_menus = &g_ownTree;

} // namespace

void SetHostMenus(HostMenus* menus) { g_menus = menus ? menus : &g_ownTree; }

HostMenus& CurrentHostMenus() { return *g_menus; }

int32_t MenuTree::CreateMenu()
{
    const int32_t handle = m_nextHandle++;
    m_menus[handle];
    return handle;
}

void MenuTree::DestroyMenu(int32_t menu)
{
    const auto found = m_menus.find(menu);
    if (found == m_menus.end())
        return;
    // Moved out and erased before the recursion, so a menu that contains itself is not visited
    // twice.
    const QList<HostMenuItem> items = std::move(found->second);
    m_menus.erase(found);
    for (const HostMenuItem& item : items) {
        if (item.submenu != 0)
            DestroyMenu(item.submenu);
    }
}

bool MenuTree::InsertItem(int32_t menu, int32_t before, bool byPosition, const HostMenuItem& item)
{
    // An unknown handle gets an empty menu here, so a host bar needs no CreateMenu before its
    // first item.
    QList<HostMenuItem>& items = m_menus[menu];
    qsizetype position = items.size();
    if (byPosition) {
        // In a menu of five items, 2 inserts before the third, while 5 or -1 appends. An id that
        // is not found appends as well.
        if (before >= 0 && before < items.size())
            position = before;
    } else {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].id == before && !items[i].separator) {
                position = i;
                break;
            }
        }
    }
    items.insert(position, item);
    return true;
}

std::optional<MenuTree::Place> MenuTree::Find(int32_t menu, int32_t id, int depth) const
{
    const auto found = m_menus.find(menu);
    if (found == m_menus.end() || depth > kMaxMenuDepth)
        return std::nullopt;
    const QList<HostMenuItem>& items = found->second;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Separators match here too, which lets them be removed by id.
        if (items[i].id == id)
            return Place{menu, i};
        if (items[i].submenu != 0) {
            if (const auto inner = Find(items[i].submenu, id, depth + 1))
                return inner;
        }
    }
    return std::nullopt;
}

int32_t MenuTree::SubmenuOfItem(int32_t bar, int32_t id, bool create)
{
    const auto place = Find(bar, id);
    if (!place)
        return 0;
    int32_t submenu = m_menus[place->menu][place->position].submenu;
    if (submenu == 0 && create) {
        submenu = CreateMenu();
        // Looked up again by handle and position, because CreateMenu has just added to m_menus.
        m_menus[place->menu][place->position].submenu = submenu;
    }
    return submenu;
}

bool MenuTree::EnableItem(int32_t bar, int32_t id, bool enable)
{
    const auto place = Find(bar, id);
    if (!place)
        return false;
    m_menus[place->menu][place->position].enabled = enable;
    return true;
}

bool MenuTree::RemoveItem(int32_t bar, int32_t id)
{
    const auto place = Find(bar, id);
    if (!place)
        return false;
    // As removing by position: a removed item's submenu is not destroyed.
    m_menus[place->menu].removeAt(place->position);
    return true;
}

QList<HostMenuItem> MenuTree::Items(int32_t menu) const
{
    const auto found = m_menus.find(menu);
    return found == m_menus.end() ? QList<HostMenuItem>() : found->second;
}

} // namespace dmconn
