#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Number text that crosses a file (ini values, XML attributes, CSV cells,
// DXF parameters) is written and read here, and only here. It never follows
// the user's locale: under a Czech locale the C library and QLocale write a
// decimal comma, which the files must never hold.
namespace platform {

// Digits after the point of the plain "%f" form.
inline constexpr int kDefaultDecimals = 6;

// The "%d" form; "%ld" is the same, a long being 32 bits in the files.
QString FormatInt(int32_t value);

// The "%f" form (6 decimals) and its "%.1f", "%.2f", "%.3f" variants, with a
// point as the decimal separator: FormatFixed(2.5) gives "2.500000",
// FormatFixed(1.0245, 3) gives "1.024" as printf does. decimals is clamped
// to 0 .. 17.
QString FormatFixed(double value, int decimals = kDefaultDecimals);

// The whole text (blanks around it allowed) as a decimal integer; nullopt
// for anything else, an out-of-range number included.
std::optional<int32_t> ParseInt(QStringView text);

// The whole text (blanks around it allowed) as a decimal number with a point,
// optionally with an exponent; nullopt for anything else, a comma included.
std::optional<double> ParseDouble(QStringView text);

// The leading decimal integer of the text, as the C library's atoi reads it
// in the C locale: leading blanks skipped, an optional sign, the digits up to
// the first other character; 0 when the text does not start with a number.
// A number beyond the 32-bit range gives INT32_MAX or INT32_MIN.
int32_t LeadingInt(QStringView text);
// The same read from UTF-8 text.
int32_t LeadingInt(QByteArrayView utf8);

// The leading decimal number of the text, as atof reads it in the C locale
// ("2.5abc" gives 2.5, "2,5" gives 2.0); 0.0 when there is none.
double LeadingDouble(QStringView text);
// The same read from UTF-8 text.
double LeadingDouble(QByteArrayView utf8);

} // namespace platform
