/*
 * Fills a tool bar with command actions and swaps some of them for controls. LoadButtons must come
 * before ReplaceButton, which finds its place by the command id kept as the action's data.
 */
#include "CQuarnToolBar.h"

#include <QAction>

namespace {

const char* const kCommandId = "commandId";

} // namespace

CQuarnToolBar::CQuarnToolBar(const QString& title, int barId, QWidget* parent)
    : QToolBar(title, parent), m_barId(barId)
{
    setObjectName(QStringLiteral("bar%1").arg(barId));
    setIconSize(QSize(16, 16));
}

bool CQuarnToolBar::LoadButtons(const QList<int>& commandIds, const ActionLookup& actionFor)
{
    for (const int id : commandIds) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        QAction* action = actionFor(id);
        if (!action)
            return false;
        addAction(action);
    }
    return true;
}

bool CQuarnToolBar::ReplaceButton(int commandId, QWidget* control)
{
    for (QAction* action : actions()) {
        if (action->data().toInt() != commandId || widgetForAction(action) == nullptr)
            continue;
        control->setProperty(kCommandId, commandId);
        control->setObjectName(QStringLiteral("control%1").arg(commandId));
        // Inserted before the old action is removed, since that action marks the place.
        insertWidget(action, control);
        removeAction(action);
        m_controls.insert(commandId, control);
        return true;
    }
    return false;
}

QWidget* CQuarnToolBar::Control(int commandId) const
{
    // An unknown id gives a null QPointer, as does a control destroyed since.
    return m_controls.value(commandId);
}
