#pragma once
// The text of a database field value as the catalogue queries read it.
#include <QString>

namespace platform {
class Variant;
}

// Empty for no value, VT_EMPTY and VT_NULL; the text of a string; any other
// value in its text form (C locale), or empty when it has none.
QString VariantToStr(const platform::Variant* value);
