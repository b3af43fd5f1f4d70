#pragma once

#include "IAreaPropsPage.h"

#include <QWidget>

class CDAreaProps;
class QTreeWidget;

// "Dekory": the decor groups of the area, one row each. Unlike the other
// pages it has the document change the area at once: a removed group or the
// removed invalid placements go into the undo buffer, so that the dialog's caller
// can take a removed group back when the user cancels.
class CDAreaPropsDecors : public QWidget, public IAreaPropsPage
{
    Q_OBJECT
public:
    enum Control { kList = 1162, kRemove = 1049, kRemoveInvalid = 1051 };

    explicit CDAreaPropsDecors(CDAreaProps& owner);

    QString Caption() const override;
    QWidget* Widget() override { return this; }

    // A decor was removed here; the dialog's OK counts it as a change.
    bool Changed() const { return m_changed; }

private:
    void FillList();
    void EnableButtons();
    // The dialog's first change starts its undo step: true the first time.
    bool StartUndo();
    void OnRemove();
    void OnRemoveInvalid();
    void OnDoubleClicked();

    CDAreaProps& m_owner;
    const CTileArea& m_area;
    QTreeWidget* m_list;
    bool m_changed = false;
};
