/*
 * Runs a form through its presenter and lets outside callers change only existing fields, keeping
 * each field's type.
 */
#include "ViewDialogForm.h"

#include "ui/UiServices.h"

int ViewDialogForm::execModal()
{
    if (!m_presenter || !*m_presenter)
        return platform::kDialogCancel;
    return (*m_presenter)(*this);
}

bool ViewDialogForm::setFieldValue(const QString& field, const QVariant& value)
{
    const auto found = m_values.find(field);
    if (found == m_values.end())
        return false;
    QVariant converted = value;
    // Converts a copy, so text "12" enters an int field as 12, and a failed conversion leaves the
    // stored value unchanged.
    if (!converted.convert(found->metaType()))
        return false;
    *found = converted;
    return true;
}
