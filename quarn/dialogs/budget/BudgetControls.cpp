#include "BudgetControls.h"

#include "BudgetTableWidget.h"

#include "dialogs/FieldExchange.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

QPushButton* AddBudgetButton(QWidget* parent, QBoxLayout& row, int controlId, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(platform::ControlName(controlId));
    button->setAutoDefault(false);
    row.addWidget(button);
    return button;
}

QTableWidget* AddFramedBudgetTable(QWidget* parent, QBoxLayout& layout, int frameId, const QString& caption,
                                   int listId)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(platform::ControlName(frameId));
    auto* inside = new QVBoxLayout(frame);
    QTableWidget* list = MakeBudgetTable(frame, listId);
    inside->addWidget(list);
    layout.addWidget(frame);
    return list;
}

void AddNoteRow(QWidget* parent, QBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Poznámka:"), parent);
    label->setObjectName(platform::ControlName(kNoteLabel));
    auto* note = new QLineEdit(parent);
    note->setObjectName(platform::ControlName(kNoteEdit));
    label->setBuddy(note);
    row->addWidget(label);
    row->addWidget(note, 1);
    layout.addLayout(row);
}
