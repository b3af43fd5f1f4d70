#pragma once

#include "TileFormLimits.h"
#include "XmlIdMap.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

class CatalogDatabase;
class ImportLog;
class ImportPictures;
class TransferProgress;

namespace platform {
class XmlElement;
}

// What every step of an XML catalogue import shares: the target, the file,
// the log, the progress window, the id maps and the count of faults that
// defaults made good or that skipped a tile.
struct XmlImportContext {
    CatalogDatabase& database;
    ImportLog& log;
    TransferProgress* progress = nullptr;
    // The file being imported, for the messages.
    QString path{};
    XmlIdMaps maps{};
    int32_t errorCount = 0;
    // The prices left empty (or 0), counted in errorCount too.
    int32_t emptyPrices = 0;
    // Why the import failed, for the user: a database error, or the file,
    // the element and what is wrong with it.
    QString failure{};
    bool cancelled = false;
    // The pictures the tile step saves: they take their places with the
    // catalogue's commit, and not at all without it.
    ImportPictures* pictures = nullptr;
    // The sources of pictures saved under a new name, by what tells them
    // apart: removed after the commit when no tile names them any more.
    std::map<QString, QString> replacedPictures{};

    // Logs line 800 with the database's error and keeps it as the failure.
    void DatabaseFailure();
    // Logs the line of string `lineId`.
    void LogLine(uint32_t lineId, const QString& suffix = {});
    // Logs line `lineId` (0: none, the place alone) and keeps as the failure a message that names the
    // file, the element (with its id or title) and the reason.
    void Refuse(uint32_t lineId, const platform::XmlElement& element, const QString& reason);
    // One item done: the progress advances. False when the user asked to
    // stop (the failure then says so).
    bool Advance();
    // The element's attribute as a float: false, with the fault counted and
    // logged (the element, its line and the value), for a number beyond
    // what a float holds, an infinity among them; the caller then takes its
    // default.
    bool TakeFloat(const platform::XmlElement& element, const QString& attribute, float& value);
    // The element's attribute as the text of a catalogue column holding at
    // most `longest` characters: a longer one is a fault, logged with the
    // element, its line, the attribute, the value's start and its length,
    // and read as empty (the column stays empty).
    QString TakeText(const platform::XmlElement& element, const QString& attribute,
                     qsizetype longest = kCatalogTextLength);
    // Counts a fault and logs that the element's value is left empty for
    // `reason` (which names the attribute, its value and its line).
    void LeaveEmpty(const platform::XmlElement& element, const QString& reason);
};

// The element as the file spells it, with the id (or title, or short name)
// that finds it there.
QString ElementText(const platform::XmlElement& element);
// "The file cannot be imported, the catalogue stays as it was", the element
// and the reason.
QString RefusedElementMessage(const QString& path, const QString& elementText, const QString& reason);
// The reasons of a refused element, in the user's language.
QString MissingAttribute(const QString& attribute);
QString MissingElement(const QString& element);
QString UnknownReference(const platform::XmlElement& element, const QString& attribute, const QString& list);
// An item that repeats the value by which its list identifies its items.
QString RepeatedValue(const platform::XmlElement& element, const QString& attribute, const QString& list);
QString OutOfRange(const platform::XmlElement& element, const QString& attribute, int32_t lowest, int32_t highest);
// A value the tile form would not hold: the attribute, its value, the form's
// range and the element's line.
QString OutsideTheForm(const platform::XmlElement& element, const QString& attribute, const QString& lowest,
                       const QString& highest);
// The reason an attribute does not fit a column of `longest` characters
// (its start, its length, the limit and the line); nothing when it fits.
std::optional<QString> OverlongText(const platform::XmlElement& element, const QString& attribute,
                                    qsizetype longest = kCatalogTextLength);
