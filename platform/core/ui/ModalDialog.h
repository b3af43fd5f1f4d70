#pragma once

class QString;
class QVariant;

namespace platform {

// A dialog that logic runs through UiServices::runModal. The widgets side
// implements execModal with its QDialog; a scripted run never shows the
// dialog and puts the prepared values into its fields instead, as the user
// would have entered them.
class ModalDialog {
public:
    virtual ~ModalDialog() = default;

    // Names the dialog in scripts and records, e.g. its class name.
    virtual QString dialogName() const = 0;
    // Shows the dialog, waits until it is closed and returns how it ended
    // (kDialogOk, kDialogCancel or a value of its own). Only UiServices calls it.
    virtual int execModal() = 0;
    // Sets a field as if the user had entered the value and confirmed it;
    // false for a field the dialog does not have or a value it cannot take.
    virtual bool setFieldValue(const QString& field, const QVariant& value) = 0;
};

} // namespace platform
