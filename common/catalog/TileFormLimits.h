#pragma once

#include <QString>

#include <cstdint>

// What a tile of a catalogue may hold: the tile form's fields take exactly
// this, and every way a tile enters a catalogue (the XML import, the older
// catalogue's import, the picture importer) keeps to the same rules, so
// every stored tile can be saved again from the form as it is.

// Sizes and the corner cut, in millimetres: the number fields hold 0 to
// kTileFormLargestMm with kTileFormDecimals decimals, and a tile without
// width or height is not added.
constexpr double kTileFormLargestMm = 5000.0;
constexpr int kTileFormDecimals = 2;
// The smallest width or height the fields show (one in their last decimal).
constexpr double kTileFormSmallestSideMm = 0.01;
// A price of one language, in its currency. The field shows two decimals;
// a stored price may carry more (a supplier's unit price), and they are kept.
constexpr double kTileFormHighestPrice = 100000.0;
// The delivery time, in days.
constexpr int32_t kTileFormLongestDelivery = 366;
// A currency code such as "CZK".
constexpr qsizetype kTileFormCurrencyLength = 3;
// Every text column of a catalogue: at most this many characters, counted
// as the database counts them (code points, so a character outside the
// basic plane counts once).
constexpr qsizetype kCatalogTextLength = 255;

// A lighting factor (ambient, diffuse, mirror, lustre): the lighting form's
// fields hold 0 to 1, and the host's material takes it as a coefficient.
constexpr double kLightingFactorLowest = 0.0;
constexpr double kLightingFactorHighest = 1.0;

// An outline point, either way from the tile's corner: the project file's
// coordinate limit, so a tile read from a catalogue is one a project can
// hold.
constexpr double kTileOutlineLimitMm = 100000.0;

// A width or height the form would keep: finite, not above the largest, and
// not so small that the fields' decimals show it as 0 (a tile of no width or
// height is refused).
bool IsTileFormSide(double millimetres);
// A cut (chamfer or its legs) the form would keep: finite, 0 to the largest.
bool IsTileFormCut(double millimetres);
// A price the form would keep: finite, 0 to the highest.
bool IsTileFormPrice(double price);
// An outline coordinate a project can hold: finite, within the limit.
bool IsTileOutlineCoordinate(double millimetres);
// A delivery time the form would keep: 0 to the longest.
bool IsTileFormDelivery(int64_t days);
// The first character of the text that an XML 1.0 file cannot hold (a
// control character but tab, line feed and carriage return, NUL included;
// U+FFFE, U+FFFF; a lone surrogate), or -1 for none. A catalogue text ends
// up in the project file and in the editor's XML export: what they cannot
// carry the catalogue does not take.
qsizetype ForbiddenTextCharacter(const QString& text);
// The text as a message or a log can show it: each character that
// ForbiddenTextCharacter finds becomes "?".
QString ShownText(QString text);
// "U+0001", for messages.
QString CharacterCode(QChar character);
// The number of characters of the text as the catalogue counts them.
qsizetype CatalogTextLength(const QString& text);
// Millimetres as the Czech form shows them ("0,01", "5000"), for messages.
QString TileFormMillimetres(double millimetres);
