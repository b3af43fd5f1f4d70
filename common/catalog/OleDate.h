#pragma once

class QDate;
class QDateTime;
class QTime;

// The catalogue's Date/Time values: OLE dates, days since 30 December 1899
// as a double, the time of day as the fraction of a day.

// The date at 00:00:00.
double OleDateOf(const QDate& date);
// Hour, minute and second on 30 December 1899 (milliseconds dropped).
double OleTimeOf(const QTime& time);
// The local date and time an OLE date stands for (days before 1899-12-30 are
// not used by the catalogue and are not supported).
QDateTime DateTimeOfOle(double oleDate);
