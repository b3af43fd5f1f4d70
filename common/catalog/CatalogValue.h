#pragma once

#include <cstdint>
#include <optional>

class QByteArray;
class QString;
class QVariant;
struct CatalogColumn;

// Readers take NULL as an empty text or as 0.
QString TextValue(const QVariant& value);
// A value outside the 32-bit range as 0 (none), never cut to another id.
int32_t LongValue(const QVariant& value);
// A Single column holds a float: the value comes back as that float, not as
// the double the database keeps it in; one past the float's range as the
// infinity of its sign.
float SingleValue(const QVariant& value);
double DoubleValue(const QVariant& value);
QByteArray BytesValue(const QVariant& value);

// The value to store in a column, or nothing (with the reason in `error`)
// when the value does not fit the column's type: an empty text and an
// optional number 0 become NULL, a Single is rounded to float and must be
// finite (a price also within the form's range), integers must lie in their
// column's range, a text must hold no character an XML file cannot carry
// and no more characters than a catalogue text holds. The reason is Czech
// and names the column and the value.
std::optional<QVariant> StorableValue(const CatalogColumn& column, const QVariant& value,
                                      QString& error);
