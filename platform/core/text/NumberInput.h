#pragma once

#include <QString>

#include <cstdint>

// Numbers typed into fields. Number text is read in the C locale (a point
// as the decimal separator), whatever the user's locale.

// False for an empty text; true for exactly "0" or "0.0"; otherwise true
// when the number at the start of the text is not zero ("0.00" and "abc"
// are false, "2.5" is true).
bool IsNumberText(const QString& text);

// False for an empty text; true for exactly "0"; otherwise true when the
// integer at the start of the text is not zero ("12abc" is true, "00" false).
bool IsIntegerText(const QString& text);

// A plain number or one operation on two numbers, without precedence or
// chaining: the first "+" splits the text if there is one, else the first
// "-", else "*", else "/" ("2*3+4" is 2 + 4).
// Returns 0 for a plain number, 1 to 4 for "+", "-", "*", "/" with both
// operands read, and -1 when no complete expression was read; the result
// is then the operand that was read ("-5" gives -5, "5-" gives 5) or 0.
// left and right receive the operands read (0 for one that was not);
// a plain number leaves them as they were.
// Integer arithmetic wraps around at 32 bits, division truncates toward zero,
// and a division by 0 gives the result 0 and -1.
int EvalIntExpression(const QString& text, int32_t& result, int32_t& left, int32_t& right);

// The same in single precision ("1.5*2" gives 3.0 and returns 3).
int EvalFloatExpression(const QString& text, float& result, float& left, float& right);
