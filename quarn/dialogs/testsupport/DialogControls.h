#pragma once

#include "dialogs/FieldExchange.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

// What a test reads of a dialog's control, found by its control id. A
// control the dialog lacks fails the test.

inline QString Text(const QWidget& dialog, int controlId)
{
    const auto* field = dialog.findChild<QLineEdit*>(platform::ControlName(controlId));
    EXPECT_NE(field, nullptr) << "no field " << controlId;
    return field ? field->text() : QString();
}

inline bool Enabled(const QWidget& dialog, int controlId)
{
    const auto* control = dialog.findChild<QWidget*>(platform::ControlName(controlId));
    EXPECT_NE(control, nullptr) << "no control " << controlId;
    return control && control->isEnabled();
}
