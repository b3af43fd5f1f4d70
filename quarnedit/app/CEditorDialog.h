#pragma once

#include "dialogs/FieldExchange.h"
#include "ui/ModalDialog.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QBoxLayout;

namespace platform {
class UiServices;
}

// The base of the editor's modal dialogs: their controls are named
// "ctl_<control id>", and a script sets a text field by that name as the
// user would type into it, or chooses a combo box's entry by its position.
class CEditorDialog : public QDialog, public platform::ModalDialog {
    Q_OBJECT
public:
    CEditorDialog(const QString& className, const QString& title, QWidget* parent = nullptr);

    QString dialogName() const override { return m_className; }
    int execModal() override;
    bool setFieldValue(const QString& field, const QVariant& value) override;

protected:
    // A text field with its control id, in a row with its label.
    QLineEdit* AddField(QBoxLayout& layout, int controlId, const QString& label, bool password = false);
    QString FieldText(int controlId) const;
    // A push button with its control id, added to the layout.
    class QPushButton* AddButton(QBoxLayout& layout, int controlId, const QString& text);
    // OK (and Cancel, titled `cancelText`, when it is not empty) at the bottom.
    void AddButtons(QBoxLayout& layout, const QString& cancelText = {});
    // A file-open dialog with the title and filter of the string ids; the
    // chosen path replaces the field's text.
    void ChooseFileInto(platform::UiServices& ui, int controlId, uint32_t titleId, uint32_t filterId);

private:
    QString m_className;
};

using platform::ControlName;
using platform::Named;
