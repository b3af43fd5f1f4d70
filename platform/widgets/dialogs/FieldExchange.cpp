/*
 * Moves values between a dialog's widgets and plain variables, finding each control by the object
 * name that ControlName builds from its id. Data goes in through the Put functions, which block
 * the control's signals, and comes back through a FieldReader, whose m_ok turns false at the first
 * refused field so that later reads leave their targets alone. SetControlValue is the scripted way
 * in and lets the handlers run. CFieldDialog ties this to OK: accept and Run both lead to OnOk,
 * and m_confirmed keeps one confirmation from running it twice.
 */
#include "FieldExchange.h"

#include "numbers/NumberText.h"
#include "strings/ResStrings.h"
#include "ui/ActiveModal.h"
#include "ui/UiServices.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVariant>

#include <cmath>

namespace platform {

QString ControlName(int controlId)
{
    return QStringLiteral("ctl_%1").arg(controlId);
}

bool SetControlValue(QWidget& dialog, const QString& name, const QVariant& value)
{
    QWidget* control = dialog.findChild<QWidget*>(name);
    if (!control)
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (!value.canConvert<QString>())
            return false;
        edit->setText(value.toString());
        // QLineEdit::setText emits textChanged but not textEdited, so handlers that wait for the
        // user's typing need this signal by hand.
        emit edit->textEdited(edit->text());
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // A click toggles a check box, so one that already has the wanted state is left alone. A
        // button that is not checkable has no state to compare and is clicked whatever the value.
        if (!button->isCheckable() || button->isChecked() != value.toBool())
            button->click();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable() && value.typeId() == QMetaType::QString) {
            combo->setEditText(value.toString());
            return true;
        }
        const int index = value.toInt();
        // -1 is Qt's index for no selection. With two entries -1, 0 and 1 pass, and 2 is refused
        // before the combo box is touched.
        if (index < -1 || index >= combo->count())
            return false;
        combo->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user.
        emit combo->activated(index);
        return true;
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        slider->setValue(value.toInt());
        return true;
    }
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setValue(value.toInt());
        return true;
    }
    return false;
}

const QString* FieldReader::FieldText(int controlId)
{
    if (!m_ok)
        return nullptr;
    // A missing control reads as empty text, which the whole-number readers then refuse as no
    // number. The returned pointer is to m_text, so the next call overwrites what it shows.
    const auto* edit = m_dialog.findChild<QLineEdit*>(ControlName(controlId));
    m_text = edit ? edit->text().trimmed() : QString();
    return &m_text;
}

void FieldReader::Refuse(int controlId, uint32_t stringId, const QString& text)
{
    m_ok = false;
    m_ui.messageBox(stringId, text, MessageIcon::Exclamation);
    if (auto* edit = m_dialog.findChild<QLineEdit*>(ControlName(controlId))) {
        edit->setFocus();
        edit->selectAll();
    }
}

void FieldReader::RefuseRange(int controlId, const QString& min, const QString& max)
{
    const QString format = LoadStr(kMsgOutOfRange);
    // QString::arg warns when the text has no place marker, so an empty format is passed on as it
    // is.
    Refuse(controlId, kMsgOutOfRange, format.isEmpty() ? format : format.arg(min, max));
}

void FieldReader::Whole(int controlId, int32_t& value, int32_t min, int32_t max)
{
    const QString* text = FieldText(controlId);
    if (!text)
        return;
    bool parsed = false;
    const qlonglong number = text->toLongLong(&parsed);
    // Parsing in 64 bits lets a number just past 32 bits be seen instead of wrapping: 2147483648
    // is refused as no whole number, while 10001 against a maximum of 10000 goes on to the range
    // message.
    if (!parsed || number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return Refuse(controlId, kMsgNotWhole, LoadStr(kMsgNotWhole));
    if (number < min || number > max)
        return RefuseRange(controlId, QString::number(min), QString::number(max));
    value = int32_t(number);
}

void FieldReader::Unsigned(int controlId, uint32_t& value, uint32_t min, uint32_t max)
{
    const QString* text = FieldText(controlId);
    if (!text)
        return;
    bool parsed = false;
    // A leading minus skips the parse and leaves parsed false, so "-1" gets the whole-number
    // message whatever the range is.
    const qulonglong number = text->startsWith(u'-') ? 0 : text->toULongLong(&parsed);
    if (!parsed || number > std::numeric_limits<uint32_t>::max())
        return Refuse(controlId, kMsgNotWhole, LoadStr(kMsgNotWhole));
    if (number < min || number > max)
        return RefuseRange(controlId, QString::number(min), QString::number(max));
    value = uint32_t(number);
}

void FieldReader::Real(int controlId, float& value, double min, double max)
{
    const QString* text = FieldText(controlId);
    if (!text)
        return;
    // A decimal comma is what a Czech user types; the number is the same.
    QString plain = *text;
    plain.replace(u',', u'.');
    const std::optional<double> number = ParseDouble(plain);
    // NaN compares false with both bounds and would slip through the range check below, so it has
    // to be stopped here.
    if (!number || !std::isfinite(*number))
        return Refuse(controlId, kMsgNotReal, LoadStr(kMsgNotReal));
    if (*number < min || *number > max)
        return RefuseRange(controlId, QString::number(min, 'g', 10), QString::number(max, 'g', 10));
    value = float(*number);
}

// Unlike the numeric reads this keeps the blanks around the text and refuses nothing; without such
// a line edit the value stays as it was.
void FieldReader::Text(int controlId, QString& value)
{
    if (!m_ok)
        return;
    if (const auto* edit = m_dialog.findChild<QLineEdit*>(ControlName(controlId)))
        value = edit->text();
}

void FieldReader::Check(int controlId, bool& value)
{
    if (!m_ok)
        return;
    if (const auto* button = m_dialog.findChild<QAbstractButton*>(ControlName(controlId)))
        value = button->isChecked();
}

void PutText(QWidget& dialog, int controlId, const QString& text)
{
    QWidget* control = dialog.findChild<QWidget*>(ControlName(controlId));
    // QSignalBlocker accepts null, and qobject_cast of null gives null, so an id without a control
    // does nothing here.
    const QSignalBlocker blocker(control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

void PutWhole(QWidget& dialog, int controlId, int64_t value)
{
    PutText(dialog, controlId, QString::number(value));
}

// The float 0.1 arrives as about 0.1000000015 and is shown as "0.1"; from a million on the text
// gets an exponent, 1234567 giving "1.23457e+06".
void PutReal(QWidget& dialog, int controlId, double value)
{
    // Six significant digits, as a float is shown in a field.
    PutText(dialog, controlId, QString::number(value, 'g', 6));
}

void PutCheck(QWidget& dialog, int controlId, bool checked)
{
    if (auto* button = dialog.findChild<QAbstractButton*>(ControlName(controlId))) {
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    }
}

void EnableControl(QWidget& dialog, int controlId, bool enable)
{
    if (QWidget* control = dialog.findChild<QWidget*>(ControlName(controlId)))
        control->setEnabled(enable);
}

void ShowControl(QWidget& dialog, int controlId, bool show)
{
    if (QWidget* control = dialog.findChild<QWidget*>(ControlName(controlId)))
        control->setVisible(show);
}

CFieldDialog::CFieldDialog(UiServices& ui, const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_className(className)
{
    setObjectName(className);
    setWindowTitle(caption);
    setSizeGripEnabled(false);
}

int CFieldDialog::Run()
{
    m_confirmed = false;
    int result = m_ui.runModal(*this);
    // OK without m_confirmed means that accept did not run, so the fields are read here. After a
    // real OK the flag is set, and OnOk is not applied a second time. Run clears it first, so that
    // an earlier confirmation does not count for this one.
    if (result == kDialogOk && !m_confirmed && !OnOk())
        result = kDialogCancel;
    return result;
}

int CFieldDialog::execModal()
{
    const int result = ExecActive(*this);
    // Escape and the close box end a QDialog with Rejected, which becomes the program's own cancel
    // code; other results pass unchanged.
    return result == QDialog::Rejected ? kDialogCancel : result;
}

bool CFieldDialog::setFieldValue(const QString& field, const QVariant& value)
{
    return SetControlValue(*this, field, value);
}

void CFieldDialog::accept()
{
    if (!OnOk())
        return;
    // Reached only when OnOk took the fields; a refusal returns before QDialog::accept and so
    // leaves the dialog open.
    m_confirmed = true;
    QDialog::accept();
}

} // namespace platform
