#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QToolBar>

#include <functional>

class QAction;

// A tool bar of the main frame: buttons bound to the commands of their ids,
// some of which the bars of the embedded controls replace by a control that
// carries the same id.
class CQuarnToolBar : public QToolBar {
    Q_OBJECT
public:
    using ActionLookup = std::function<QAction*(int commandId)>;

    // title: the bar's window title; barId: the id the View menu shows and
    // hides it by.
    CQuarnToolBar(const QString& title, int barId, QWidget* parent = nullptr);

    int BarId() const { return m_barId; }

    // Adds the buttons of a button resource in order; 0 is a separator.
    // False when a command has no action.
    bool LoadButtons(const QList<int>& commandIds, const ActionLookup& actionFor);

    // Puts the control in the place of the button with the command id; the
    // control takes the id. False when the bar has no such button.
    bool ReplaceButton(int commandId, QWidget* control);

    // The control that replaced the button with the command id, or null.
    QWidget* Control(int commandId) const;

private:
    int m_barId;
    // The controls by their command ids: the command update asks for each
    // command's control after every input event.
    QHash<int, QPointer<QWidget>> m_controls;
};
