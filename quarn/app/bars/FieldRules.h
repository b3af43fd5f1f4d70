#pragma once

#include <cstdint>

class QLineEdit;

// How the bars read their fields. A field never reports an error: text that
// cannot be read gives 0.

// A number or one operation on two numbers (EvalIntExpression); an evaluated
// operation is written back as its result ("12*3" becomes "36"). An empty
// field gives 0 and stays empty.
int32_t ReadIntField(QLineEdit& field);

// The same in single precision (EvalFloatExpression); the result is written
// back with writeBackFormat ("%.3f" for an angle, "%f" for a length).
float ReadFloatField(QLineEdit& field, const char* writeBackFormat);

// The integer at the start of the field ("%ld"); 0 when there is none. The
// field is never rewritten.
int32_t ReadPlainIntField(const QLineEdit& field);

// Shows a value in a field: "%i", or the format given.
void SetIntField(QLineEdit& field, int32_t value);
void SetFloatField(QLineEdit& field, float value, const char* format);
