/*
 * Builds the design view's context menus as plain lists and shows them. Each builder sets down
 * command numbers with their Czech captions and, where needed, disables the items that do not suit
 * the selection. A list is made anew at each call, so no enabled state carries over from an
 * earlier click. ExecPopupMenu turns the list into a QMenu and returns the chosen number; running
 * the command is left to the caller.
 */
#include "ContextMenus.h"

#include <QAction>
#include <QMenu>

namespace {

// An item given as number and text keeps enabled at its default of true, so the builders name only
// the exceptions.
PopupMenu MenuOf(int resourceId, std::vector<PopupMenu::Item> items) { return {resourceId, std::move(items)}; }

// A number that is not in the list changes nothing and raises no error, so the numbers here and in
// the list must be changed together.
void Enable(PopupMenu& menu, int commandId, bool enabled)
{
    for (PopupMenu::Item& item : menu.items) {
        if (item.commandId == commandId)
            item.enabled = enabled;
    }
}

} // namespace

// The pointer leads into items: it holds only while the menu lives and its list is not changed.
// Null when the command is not offered.
const PopupMenu::Item* PopupMenu::Find(int commandId) const
{
    for (const Item& item : items) {
        if (item.commandId == commandId)
            return &item;
    }
    return nullptr;
}

PopupMenu AreaMenu(int selectedAreas, bool anyUserWallAssignment)
{
    PopupMenu menu = MenuOf(166, {
                                     {32796, QStringLiteral("Odstranit")},
                                     {33008, QStringLiteral("Přesunout numericky ...")},
                                     {32808, QStringLiteral("Kopírovat numericky ...")},
                                     {32857, QStringLiteral("Překreslit")},
                                     {32810, QStringLiteral("Vlastnosti...")},
                                     {32865, QStringLiteral("Počty dlaždic...")},
                                     {32952, QStringLiteral("Najít v katalogu...")},
                                     {32998, QStringLiteral("Přiřadit k ploše stavebního elementu")},
                                     {33000, QStringLiteral("Zrušit ruční přiřazení k ploše stavebního elementu")},
                                 });
    // With none or several areas selected the item stays visible but disabled.
    Enable(menu, 32865, selectedAreas == 1);
    Enable(menu, 32952, selectedAreas == 1);
    Enable(menu, 33000, anyUserWallAssignment);
    return menu;
}

PopupMenu WallMenu() { return MenuOf(167, {{32820, QStringLiteral("Vlastnosti stěny...")}}); }

PopupMenu PatternTileMenu(int selectedTiles)
{
    PopupMenu menu = MenuOf(175, {
                                     {32796, QStringLiteral("Odstranit")},
                                     {33010, QStringLiteral("Přesunout numericky ...")},
                                     {32858, QStringLiteral("Kopírovat numericky...")},
                                     {32844, QStringLiteral("Vlastnosti dlaždice")},
                                     {32879, QStringLiteral("Původní natočení")},
                                     {32880, QStringLiteral("Otočit o 90°")},
                                     {32881, QStringLiteral("Otočit o 180°")},
                                     {32882, QStringLiteral("Otočit o 270°")},
                                     {32951, QStringLiteral("Najít v katalogu")},
                                 });
    // Properties and catalogue search have numbers of their own here, 32844 and 32951, against
    // 32810 and 32952 in AreaMenu, so the number alone tells which menu was used.
    Enable(menu, 32844, selectedTiles == 1);
    Enable(menu, 32951, selectedTiles == 1);
    return menu;
}

PopupMenu VertexMenu()
{
    return MenuOf(205, {{32851, QStringLiteral("Přesunout vrchol ...")}, {32852, QStringLiteral("Zrušit vrchol")}});
}

PopupMenu EdgeMenu(bool polygonEdge)
{
    PopupMenu menu =
        MenuOf(206, {{32849, QStringLiteral("Přesunout hranu ...")}, {32850, QStringLiteral("Přidat vrchol")}});
    // Adding a vertex stays enabled for both kinds of edge.
    Enable(menu, 32849, !polygonEdge);
    return menu;
}

int ExecPopupMenu(const PopupMenu& menu, QPoint globalPosition, QWidget* parent)
{
    QMenu popup(parent);
    for (const PopupMenu::Item& item : menu.items) {
        QAction* action = popup.addAction(item.text);
        action->setData(item.commandId);
        action->setEnabled(item.enabled);
    }
    // exec blocks until the menu closes and gives null when it is dismissed, so 0 cannot serve as
    // a command number. The action belongs to popup and must be read before the function returns.
    const QAction* chosen = popup.exec(globalPosition);
    return chosen ? chosen->data().toInt() : 0;
}
