#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The command-state pass a desktop framework runs when it falls idle: once
// the program has handled a mouse button, a key, the wheel or a drop anywhere
// in its windows, or whenever asked, the pass runs once on a zero timer, so
// that a burst of events costs one pass. Enabled and checked states thus
// follow every edit, selection, undo and mode change, not only commands.
class IdleCommandUpdate : public QObject {
public:
    // Watches the application's events from here on; `update` is the pass.
    IdleCommandUpdate(std::function<void()> update, QObject* parent);

    void Schedule();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_update;
    QTimer m_timer;
};
