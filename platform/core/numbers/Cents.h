#pragma once

#include <QString>

#include <cstdint>

// Money as the outputs print it: in hundredths of its currency. A total adds
// the amounts its rows print, not the amounts behind them, so that it prints
// as the sum of its printed rows to the cent however many rows there are.
namespace platform {

// The amount in hundredths as its "%.2f" text shows it (FormatFixed: an
// exact half rounds as printf rounds it). An amount that is not a number
// counts as 0; one beyond ±10^13 is held there.
int64_t CentsAsPrinted(double amount);

// The "%.2f" text of an amount in hundredths: 12345 gives "123.45", -5 gives
// "-0.05".
QString FormatCents(int64_t cents);

// total + amount, held at the 64-bit range instead of wrapping.
int64_t AddCents(int64_t total, int64_t amount);

// The price of pieces in hundredths: the count times the unit price as it
// was written (the shortest decimal that reads back as the stored float:
// 8.333, not 8.33 and not 8.33300018...), worked out exactly in whole
// numbers and rounded once, an exact half cent up (away from zero). So a row
// is exact to the cent however many pieces it has: 6681 pieces at 8.23 are
// 54984.63 (a product in single precision prints 54984.62), 2 at 8.333 are
// 16.67, a pack of 12 at 8.3333 a piece 100.00. A price that is not finite
// (not a number, infinite) is no price and gives 0; a product beyond the
// 64-bit range is held at its end instead of wrapping.
int64_t PiecesPriceCents(int64_t count, float unitPrice);

// The text of money in every output: the price of count pieces in
// hundredths (PiecesPriceCents) as FormatCents writes it. A unit price is
// the price of one piece, so that it reads as a one-piece row: 2.675 gives
// "2.68", never the binary float's "2.67".
QString PiecesPriceText(int64_t count, float unitPrice);

// The amount in tenths as its "%.1f" text shows it: a rate of 19.6 % gives
// 196, as the offer prints the rate. Not a number counts as 0; beyond ±10^13
// is held there.
int64_t TenthsAsPrinted(double amount);

// The share of an amount at a rate, both whole numbers: cents x rate / 1000
// for a rate in tenths of a per cent (210 for 21 %). An exact half of a cent
// rounds up, away from zero, so that 7.50 at 21 % gives 1.58 (750 at 210 is
// 157.5) and a negative amount mirrors its positive one. Held at the 64-bit
// range.
int64_t CentsAtRate(int64_t cents, int64_t rateTenthsOfPercent);

} // namespace platform
