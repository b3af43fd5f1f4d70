#pragma once

class ByteArchive;
class QString;

// The string form of the serialisation archive the tile geometry record was
// first written with.
//
// Written always in its Unicode form: the tag FF FE FF, the length in UTF-16
// code units (one byte below 255; else FF and 16 bits below 0xFFFE; else
// FF FF FF and 32 bits), then the UTF-16LE code units, no terminator.
void WriteArchiveString(ByteArchive& archive, const QString& text);

// Reads either form: the Unicode one above, or the narrow one (no tag, the
// length counts bytes of the ANSI code page CP1250). Returns false, with an
// empty text, when the bytes end early or the length field is malformed;
// nothing is allocated for a length the bytes do not hold.
bool ReadArchiveString(ByteArchive& archive, QString& text);
