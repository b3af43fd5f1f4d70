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

// A letter (one character, a surrogate pair included) as a message names it:
// itself where it shows, its code point ("U+0301") where it shows nothing of
// its own or hides what is around it: a combining mark, a control, format
// (zero-width, bidirectional) or separator character other than the plain
// space, a private-use, unassigned or lone surrogate one.
QString ShownLetter(const QString& letter);
