#pragma once
// The host program's own number functions (text to number, number to text,
// spin steps), which its executable exports by name. They are looked up in
// the running program at the first use and again while a text function is
// still missing; a missing function stays null and its callers answer as if
// it had failed.
#include <cstdint>

namespace dmconn {

struct HostNumberFunctions {
    int32_t (*stringToDouble)(const char* text, double* value) = nullptr;
    int32_t (*doubleToString)(double value, int32_t decimals, int32_t rightTrim, char* buffer,
                              int32_t bufferSize) = nullptr;
    double (*editSpinFactor)(const char* text, int32_t selectionStart, int32_t selectionEnd) = nullptr;
    double (*autoRepeatFactor)(int32_t forIncrement) = nullptr;
    double (*changeValue)(const char* text, int32_t selectionStart, int32_t selectionEnd, const double* exactValue,
                          double defaultValue, double minimum, double maximum, double delta, int32_t decimals,
                          int32_t rightTrim, char* buffer, int32_t bufferSize, int32_t* newSelectionStart,
                          int32_t* newSelectionEnd) = nullptr;
};

// The functions, bound first when needed.
const HostNumberFunctions& BindHostNumberFunctions();

} // namespace dmconn
