#pragma once

#include "ui/ModalDialog.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class CTileArea;

// A dialog of the design view as the view sees it: its name, the values
// going in and coming out by field name, and (for the dialogs of one area)
// the area. The view runs it through UiServices::runModal;
// the program shows the real dialog through the presenter, a scripted run
// sets the fields instead. Without a presenter the dialog ends with Cancel.
class ViewDialogForm final : public platform::ModalDialog
{
public:
    using Presenter = std::function<int(ViewDialogForm&)>;

    ViewDialogForm(QString name, const Presenter* presenter) : m_name(std::move(name)), m_presenter(presenter) {}

    QString dialogName() const override { return m_name; }
    int execModal() override;
    // Only the fields the view gave the form a start value exist.
    bool setFieldValue(const QString& field, const QVariant& value) override;

    QVariant Value(const QString& field) const { return m_values.value(field); }
    void SetValue(const QString& field, const QVariant& value) { m_values.insert(field, value); }

    // The area a one-area dialog edits; null for the others.
    const CTileArea* area = nullptr;

private:
    QString m_name;
    const Presenter* m_presenter;
    QVariantMap m_values;
};
