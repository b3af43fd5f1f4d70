#pragma once

namespace platform {

// Sets the C library's LC_NUMERIC to "C". Each program calls it right after
// its QApplication is constructed: Qt sets the C library's locale from the
// environment at that point, and a Czech LC_NUMERIC would make every printf
// and strtod of the program, and of the libraries it loads, use a decimal
// comma. Returns false when the C library refuses (it never should).
bool SetNumericLocaleC();

} // namespace platform
