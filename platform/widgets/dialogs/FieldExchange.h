#pragma once

#include "ui/ModalDialog.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <limits>

class QVariant;

namespace platform {

class UiServices;

// Messages of a refused field: a text that is no whole number, no number, or
// a number outside the field's range (formatted with its bounds).
constexpr uint32_t kMsgNotReal = 800;
constexpr uint32_t kMsgNotWhole = 801;
constexpr uint32_t kMsgOutOfRange = 802;

// "ctl_<id>": the object name of the control that a dialog template gives
// that id; scripts and tests reach a control by it.
QString ControlName(int controlId);

// `widget`, given the object name of the control id: for a dialog built in
// code, where each control is created and named in one expression.
template <class Widget> Widget* Named(Widget* widget, int controlId)
{
    widget->setObjectName(ControlName(controlId));
    return widget;
}

// Sets a control of the dialog as the user would: a line edit's text (its
// change handlers run), a check box or radio button checked or not (clicked
// when that changes it), a push button clicked (the value is ignored), a
// combo box's entry by position (an editable one's text by a text), a slider's or spin box's value. False for a
// name the dialog has no control of, or a value the control cannot take.
bool SetControlValue(QWidget& dialog, const QString& name, const QVariant& value);

// Reads the controls of a dialog into plain values, as the user confirmed
// them. The first refused field shows its message through the UiServices,
// gets the focus with its text selected, and every later read is skipped:
// a dialog reads into a copy of its data and keeps the copy only when ok().
class FieldReader {
public:
    FieldReader(QWidget& dialog, UiServices& ui) : m_dialog(dialog), m_ui(ui) {}

    bool ok() const { return m_ok; }

    void Whole(int controlId, int32_t& value, int32_t min = std::numeric_limits<int32_t>::min(),
               int32_t max = std::numeric_limits<int32_t>::max());
    void Unsigned(int controlId, uint32_t& value, uint32_t min = 0,
                  uint32_t max = std::numeric_limits<uint32_t>::max());
    void Real(int controlId, float& value, double min = -std::numeric_limits<float>::max(),
              double max = std::numeric_limits<float>::max());
    void Text(int controlId, QString& value);
    void Check(int controlId, bool& value);

private:
    // The control's text with blanks trimmed; null when a read failed before.
    const QString* FieldText(int controlId);
    void Refuse(int controlId, uint32_t stringId, const QString& text);
    void RefuseRange(int controlId, const QString& min, const QString& max);

    QWidget& m_dialog;
    UiServices& m_ui;
    QString m_text;
    bool m_ok = true;
};

// Writes plain values into a dialog's controls without running the change
// handlers that react to the user.
void PutWhole(QWidget& dialog, int controlId, int64_t value);
void PutReal(QWidget& dialog, int controlId, double value);
void PutText(QWidget& dialog, int controlId, const QString& text);
void PutCheck(QWidget& dialog, int controlId, bool checked);
void EnableControl(QWidget& dialog, int controlId, bool enable);
void ShowControl(QWidget& dialog, int controlId, bool show);

// The base of the program's modal dialogs: named after their class for
// scripts, fields set by control name. Run goes through UiServices::runModal;
// exec's result is passed on, so a launcher dialog's done(-50) is -50. OK
// runs OnOk and closes only when it accepts the controls; a scripted run,
// which never shows the dialog, runs OnOk after its fields were set, and a
// refused field turns its OK into Cancel.
class CFieldDialog : public QDialog, public ModalDialog {
    Q_OBJECT
public:
    CFieldDialog(UiServices& ui, const QString& className, const QString& caption, QWidget* parent = nullptr);

    int Run();

    QString dialogName() const override { return m_className; }
    int execModal() override;
    bool setFieldValue(const QString& field, const QVariant& value) override;
    void accept() override;

protected:
    // What OK does: reads the controls into the dialog's data and applies
    // what the dialog applies itself; false, with the message shown and
    // nothing changed, when a field is refused.
    virtual bool OnOk() { return true; }
    UiServices& Ui() const { return m_ui; }
    // The child control with the template id, or null.
    template <class T> T* ControlOf(int controlId) const { return findChild<T*>(ControlName(controlId)); }

private:
    UiServices& m_ui;
    QString m_className;
    bool m_confirmed = false;
};

} // namespace platform
