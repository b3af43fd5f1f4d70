/*
 * Turns command ids, prompt strings and menu entries into actions and a filled menu bar. MenuTexts
 * collects the texts by command id, in the form MakeCommandAction takes as its menu text.
 * BuildMenuBar makes no item actions itself: it asks actionFor for each one, so a caller can put
 * the same action in a menu and on a tool bar.
 */
#include "CommandActions.h"

#include "strings/ResStrings.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

QString StatusTip(const QString& prompt) { return prompt.section(u'\n', 0, 0); }
// Empty when the prompt has no line break, which is what the fallback to the status text tests
// for.
QString ToolTip(const QString& prompt) { return prompt.section(u'\n', 1, 1); }

} // namespace

QAction* MakeCommandAction(int commandId, const QString& menuText, const QIcon& icon, QObject* parent)
{
    const QString prompt = platform::LoadStr(uint32_t(commandId));
    QString text = menuText;
    if (text.isEmpty())
        text = ToolTip(prompt).isEmpty() ? StatusTip(prompt) : ToolTip(prompt);
    auto* action = new QAction(icon, text, parent);
    action->setData(commandId);
    // "&Nový\tCtrl+N" gives the shortcut Ctrl+N; the text itself keeps the tab and what follows
    // it.
    if (text.contains(u'\t'))
        action->setShortcut(QKeySequence::fromString(text.section(u'\t', 1), QKeySequence::PortableText));
    action->setStatusTip(StatusTip(prompt));
    if (!ToolTip(prompt).isEmpty())
        action->setToolTip(ToolTip(prompt));
    return action;
}

QHash<int, QString> MenuTexts(const QList<MenuEntry>& entries)
{
    QHash<int, QString> texts;
    for (const MenuEntry& entry : entries) {
        // When a command occurs twice in the menu, its later text replaces the earlier one.
        if (entry.kind == MenuEntry::Kind::Item)
            texts.insert(entry.commandId, entry.text);
    }
    return texts;
}

void BuildMenuBar(QMenuBar& bar, const QList<MenuEntry>& entries, const std::function<QAction*(int)>& actionFor)
{
    QList<QMenu*> open; // the pop-up of each depth
    for (const MenuEntry& entry : entries) {
        // Closes the pop-ups at this entry's depth and deeper, so the last one left is its parent:
        // with two open, an entry of depth 1 keeps only the first. The minimum stops an entry that
        // skips a depth from padding the list with null menus; it goes into the deepest open
        // pop-up.
        open.resize(qMin<qsizetype>(open.size(), entry.depth));
        QMenu* parentMenu = open.isEmpty() ? nullptr : open.last();
        if (entry.kind == MenuEntry::Kind::Popup) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(entry.text) : bar.addMenu(entry.text);
            open.append(menu);
        } else if (parentMenu && entry.kind == MenuEntry::Kind::Separator) {
            parentMenu->addSeparator();
        } else if (parentMenu) {
            // Items and separators outside any pop-up are dropped, as only pop-ups go on the bar
            // itself.
            parentMenu->addAction(actionFor(entry.commandId));
        }
    }
}
