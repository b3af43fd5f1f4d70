/*
 * Builds the control rows and frames that the budget dialogs and pages share, appending each to
 * the caller's layout. Controls are named from their numeric ids, so other code can find them by
 * id without keeping pointers. The widgets are owned through their Qt parents.
 */
#include "BudgetControls.h"

#include "BudgetTableWidget.h"

#include "dialogs/FieldExchange.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

QPushButton* AddButton(QWidget& owner, QBoxLayout& row, int controlId, const QString& text,
                       const std::function<void()>& handler)
{
    auto* button = new QPushButton(text, &owner);
    button->setObjectName(platform::ControlName(controlId));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and one with the focus
    // would then take Enter away from OK.
    button->setAutoDefault(false);
    // With the owner as context object, the connection ends when the owner is destroyed, so the
    // handler cannot run after it.
    QObject::connect(button, &QPushButton::clicked, &owner, handler);
    row.addWidget(button);
    return button;
}

} // namespace

void AddBudgetButtons(QWidget& owner, QBoxLayout& layout, const BudgetButtons& buttons)
{
    auto* row = new QHBoxLayout;
    // An empty std::function throws when called, so a button is made only for a handler that is
    // set.
    if (buttons.saveCsv)
        AddButton(owner, *row, kSaveCsvButton, QStringLiteral("Uložit CSV..."), buttons.saveCsv);
    if (buttons.saveWorkbook)
        AddButton(owner, *row, kSaveWorkbookButton, QStringLiteral("Uložit XLS..."), buttons.saveWorkbook);
    if (buttons.print)
        AddButton(owner, *row, kPrintButton, QStringLiteral("Tisk..."), buttons.print);
    row->addStretch();
    // A plain widget page fails this cast and gets no OK button, since it has no dialog of its own
    // to accept.
    if (auto* dialog = qobject_cast<QDialog*>(&owner))
        AddButton(owner, *row, kOkButton, QStringLiteral("OK"), [dialog] { dialog->accept(); })->setDefault(true);
    layout.addLayout(row);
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

QLineEdit* AddEditRow(QWidget* parent, QBoxLayout& layout, int labelId, const QString& label, int editId)
{
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(label, parent);
    caption->setObjectName(platform::ControlName(labelId));
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(platform::ControlName(editId));
    caption->setBuddy(edit);
    row->addWidget(caption);
    // The stretch of 1 gives the spare width to the edit, while the label keeps its own size.
    row->addWidget(edit, 1);
    layout.addLayout(row);
    return edit;
}

void AddNoteRow(QWidget* parent, QBoxLayout& layout)
{
    // The returned edit is not kept here; CBudgetNoteDialog::Note finds it later by kNoteEdit.
    AddEditRow(parent, layout, kNoteLabel, QStringLiteral("Poznámka:"), kNoteEdit);
}
