/*
 * Turns dates and times into the catalogue's text and back. Writing uses no locale, and the same
 * month table serves both directions, so a written date reads back alike for every user. Reading
 * tries that fixed form before the system locale's, so the locale only decides text the fixed form
 * does not fit.
 */
#include "CatalogDateText.h"

#include "numbers/NumberText.h"

#include <QLocale>
#include <QStringList>

namespace {

// In calendar order: a month's number is its index plus one.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

std::optional<QDate> ParseOwnDate(const QString& text)
{
    // Runs of spaces collapse first, so " 05  March 2013 " still gives three parts.
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<int32_t> day = platform::ParseInt(parts[0]);
    const std::optional<int32_t> year = platform::ParseInt(parts[2]);
    for (int month = 0; month < 12; ++month) {
        if (day && year && parts[1].compare(QLatin1String(kMonths[month]), Qt::CaseInsensitive) == 0) {
            // "March" is found at index 2 and becomes month 3. A day the month lacks, such as 31
            // February, makes the date invalid and yields nothing.
            const QDate date(*year, month + 1, *day);
            if (date.isValid())
                return date;
        }
    }
    return std::nullopt;
}

} // namespace

QString FormatCatalogDate(const QDate& date)
{
    // The date must be valid, as its month less one picks the name.
    return TwoDigits(date.day()) + QLatin1Char(' ') + QLatin1String(kMonths[date.month() - 1]) + QLatin1Char(' ')
           + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString FormatCatalogTime(const QTime& time)
{
    // Milliseconds are dropped.
    return TwoDigits(time.hour()) + QLatin1Char(':') + TwoDigits(time.minute()) + QLatin1Char(':')
           + TwoDigits(time.second());
}

std::optional<QDate> ParseCatalogDate(const QString& text)
{
    if (const std::optional<QDate> own = ParseOwnDate(text))
        return own;
    const QLocale user = QLocale::system();
    // The long form is tried first, and the first valid reading wins.
    for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
        const QDate date = user.toDate(text.trimmed(), format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

std::optional<QTime> ParseCatalogTime(const QString& text)
{
    // Seconds are required here; "09:05" goes on to the locale's forms.
    QTime time = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm:ss"));
    if (time.isValid())
        return time;
    const QLocale user = QLocale::system();
    for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
        time = user.toTime(text.trimmed(), format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}
