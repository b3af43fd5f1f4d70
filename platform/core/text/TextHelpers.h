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

// A letter that shows nothing yet may change what is shown around it, so a
// file name must not carry it and a message names it by its code point: a
// control, format (zero-width, bidirectional, tag), surrogate, line or
// paragraph separator character, and every code point Unicode makes
// ignorable by default (the Hangul fillers, variation selectors, the whole
// tag block). A code point beyond the basic plane is judged as itself.
bool IsInvisibleLetter(char32_t code);

// A letter (one character, a surrogate pair included) as a message names it:
// itself where it shows, its code point ("U+0301") where it shows nothing of
// its own or hides what is around it: an invisible letter as above, a
// combining mark, a separator other than the plain space, a private-use or
// unassigned one.
QString ShownLetter(const QString& letter);
