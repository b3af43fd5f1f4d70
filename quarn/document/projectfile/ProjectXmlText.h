#pragma once

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QString>

#include <cstdint>

// The few rules every section of the project file shares: how an element is
// found and how numbers and flags are written and read as attribute text.
// Numbers go through the locale-free number helpers, so a Czech locale
// writes and reads the same file.
namespace projectfile {

// The first element of that name anywhere below the element, in document
// order; a null handle when there is none (or the element is null).
platform::XmlElement FirstDescendant(const platform::XmlElement& element, const QString& name);

// A project: the document's QuarnDoc element (its root or the first below
// it) holds a WallList.
bool HoldsProject(const platform::XmlDocument& document);

// The attribute as decimal text ("-" when negative).
void SetIntAttribute(platform::XmlElement& element, const QString& name, int32_t value);
// The leading decimal integer of the attribute's text: blanks and a sign
// accepted, reading stops at the first other character; a missing attribute
// or text without digits gives 0.
int32_t IntAttribute(const platform::XmlElement& element, const QString& name);
// Adds the amount to the attribute's leading integer in place; a missing
// attribute is created holding the amount. A sum beyond the 32-bit range
// stops at its end. Returns 0.
int32_t AddToIntAttribute(platform::XmlElement& element, const QString& name, int32_t amount);
// Six decimals ("%f").
void SetFloatAttribute(platform::XmlElement& element, const QString& name, double value);
// The leading decimal number of the attribute's text, narrowed to a float;
// a missing attribute or text without a number gives 0.
float FloatAttribute(const platform::XmlElement& element, const QString& name);
// "1" or "0".
void SetFlagAttribute(platform::XmlElement& element, const QString& name, bool on);
// On exactly when the text is "1" (letter case makes no difference to a
// digit, so "true" and "01" are off).
bool FlagAttribute(const platform::XmlElement& element, const QString& name);

} // namespace projectfile
