#pragma once

#include <QString>

// Texts of messages and of names that the program writes. Each returns a new
// text and leaves its arguments as they are.

// The text with every line feed replaced by a blank.
QString FlattenText(const QString& text);

// head + " : " + the text flattened to one line: the one-line messages of
// the laying and of the project reader.
QString JoinMessage(const QString& head, const QString& text);

// The text with each character of " .,~°;`!@#$%^&*()-+=ˇ´¨'|?§:<>[]{}"
// replaced by "_" (the names the DXF export writes). Backslash, slash and
// double quote stay.
QString MakeSafeName(const QString& text);
