/*
 * Gives the editor's dialogs their common parts: labelled fields, buttons, a file chooser and a
 * modal run with a platform result. Controls are found again by the object name made from their
 * control id, so one name serves the dialog's own code and a script that sets fields. A control
 * without that name cannot be reached through FieldText, ChooseFileInto or setFieldValue.
 */
#include "CEditorDialog.h"

#include "strings/ResStrings.h"
#include "ui/ActiveModal.h"
#include "ui/UiServices.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

CEditorDialog::CEditorDialog(const QString& className, const QString& title, QWidget* parent)
    : QDialog(parent), m_className(className)
{
    setObjectName(className);
    setWindowTitle(title);
}

int CEditorDialog::execModal()
{
    return platform::ExecActive(*this) == QDialog::Accepted ? platform::kDialogOk : platform::kDialogCancel;
}

bool CEditorDialog::setFieldValue(const QString& field, const QVariant& value)
{
    // Combo boxes are tried first and take the value as a position from 0, so 2 chooses the third
    // entry. Other names must belong to a line edit.
    if (auto* combo = findChild<QComboBox*>(field)) {
        combo->setCurrentIndex(value.toInt());
        return true;
    }
    auto* edit = findChild<QLineEdit*>(field);
    if (!edit || !value.canConvert<QString>())
        return false;
    edit->setText(value.toString());
    return true;
}

QLineEdit* CEditorDialog::AddField(QBoxLayout& layout, int controlId, const QString& label, bool password)
{
    auto* row = new QHBoxLayout;
    auto* text = new QLabel(label, this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ControlName(controlId));
    edit->setMaxLength(255);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    text->setBuddy(edit);
    row->addWidget(text);
    row->addWidget(edit, 1);
    layout.addLayout(row);
    return edit;
}

QString CEditorDialog::FieldText(int controlId) const
{
    const auto* edit = findChild<QLineEdit*>(ControlName(controlId));
    // A missing field reads as empty text, so a caller cannot tell a wrong id from a field left
    // blank.
    return edit ? edit->text() : QString();
}

void CEditorDialog::AddButtons(QBoxLayout& layout, const QString& cancelText)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Without a cancel text there is just the OK button, but Escape still rejects a QDialog.
    if (!cancelText.isEmpty())
        buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout.addWidget(buttons);
}

void CEditorDialog::ChooseFileInto(platform::UiServices& ui, int controlId, uint32_t titleId, uint32_t filterId)
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(titleId);
    options.filter = platform::LoadStr(filterId);
    const QString chosen = ui.openFileName(options);
    // An empty path means that no file was chosen, and the field keeps its text.
    if (auto* edit = findChild<QLineEdit*>(ControlName(controlId)); edit && !chosen.isEmpty())
        edit->setText(chosen);
}

QPushButton* CEditorDialog::AddButton(QBoxLayout& layout, int controlId, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(ControlName(controlId));
    layout.addWidget(button);
    return button;
}
