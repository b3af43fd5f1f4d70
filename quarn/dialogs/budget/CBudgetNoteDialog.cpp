/*
 * Joins the note, the collected makers and the exports of a budget dialog. Both save handlers call
 * the derived class's Export() at that moment, so each file is built from the current state.
 */
#include "CBudgetNoteDialog.h"

#include "BudgetControls.h"

#include "CQuarnSettings.h"

#include <QCloseEvent>
#include <QLineEdit>

CBudgetNoteDialog::CBudgetNoteDialog(const BudgetDialogContext& context, const QString& className,
                                     const QString& caption, BrandWebAddressSource* addresses, QWidget* parent)
    : CFieldDialog(context.ui, className, caption, parent), m_context(context), m_brands(addresses)
{
}

void CBudgetNoteDialog::OnSaveCsv()
{
    SaveBudgetCsv(m_context.ui, Export());
}

void CBudgetNoteDialog::OnSaveXls()
{
    SaveBudgetWorkbook(m_context.ui, Export());
}

QString CBudgetNoteDialog::Note() const
{
    const auto* note = ControlOf<QLineEdit>(kNoteEdit);
    // A dialog without a note edit yields an empty note.
    return note ? note->text() : QString();
}

const CBrandLinkList* CBudgetNoteDialog::ShownBrands() const
{
    // The setting is looked up on each call, so a change takes effect at the next export or
    // printout.
    return m_context.settings.outputs.brandsInternet ? &m_brands : nullptr;
}

void CBudgetNoteDialog::closeEvent(QCloseEvent* event)
{
    m_brands.RemoveAll();
    CFieldDialog::closeEvent(event);
}
