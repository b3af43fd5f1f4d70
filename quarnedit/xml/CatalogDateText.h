#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The XML catalogue's dates and times: "05 March 2013" (English month names
// whatever the user's language) and "09:05:00".

QString FormatCatalogDate(const QDate& date);
QString FormatCatalogTime(const QTime& time);

// The catalogue's own form first; then the user's locale (its long and short
// forms), as files written by hand may hold. Nothing when neither reads.
std::optional<QDate> ParseCatalogDate(const QString& text);
std::optional<QTime> ParseCatalogTime(const QString& text);
