/*
 * Writes the run's text log from string resources, with the run's values filled in. Open writes an
 * unnumbered header and starts the count at 1; the Write methods then take their numbers from the
 * shared m_nextLine, and Close adds the final status. All text passes through WriteRaw, and m_open
 * guards the public methods, so calls without an open log return -1 and write nothing.
 */
#include "CImportLog.h"

#include "ImportOptions.h"
#include "PicturePreparation.h"
#include "TileFormLimits.h"
#include "strings/ResStrings.h"

#include <QDateTime>

using platform::FormatResStr;
using platform::LoadStr;

namespace {

constexpr uint32_t kTitle = 400;
constexpr uint32_t kSourceFolder = 401;
constexpr uint32_t kTarget = 402;
constexpr uint32_t kNewDatabase = 403;
constexpr uint32_t kRule = 404;
constexpr uint32_t kYes = 412;
constexpr uint32_t kNo = 413;
constexpr uint32_t kDimensionsFromName = 414;
constexpr uint32_t kResample = 415;
constexpr uint32_t kFullName = 416;
constexpr uint32_t kLanguageCount = 417;
constexpr uint32_t kLanguages = 418;
// Numbered lines with a code: string 405 for -1 down to 411 for -7.
constexpr uint32_t kFirstCodedLine = 405;
constexpr uint32_t kOutsideTheFormLine = 420;
constexpr uint32_t kUnstorableNameLine = 428;
constexpr uint32_t kNotLoadedLine = 421;
constexpr uint32_t kPictureMissing = 422;
constexpr uint32_t kPictureTooLarge = 423;
constexpr uint32_t kPictureFormatUnknown = 424;
constexpr uint32_t kPictureDamaged = 425;
constexpr uint32_t kPictureUnreadable = 426;
constexpr uint32_t kPictureNotAFile = 427;

QString YesNo(bool value)
{
    return LoadStr(value ? kYes : kNo);
}

// Only the TooLarge text uses the picture's header size and limit. None and Unreadable leave the
// switch and share the general "unreadable" text, so a reason is given for every fault value.
QString NotLoadedReason(const PreparedPicture& picture)
{
    switch (picture.fault) {
    case PictureReadFault::Missing: return LoadStr(kPictureMissing);
    case PictureReadFault::TooLarge:
        return FormatResStr(kPictureTooLarge, picture.headerSize.width(), picture.headerSize.height(), picture.limitMb);
    case PictureReadFault::UnknownFormat: return LoadStr(kPictureFormatUnknown);
    case PictureReadFault::Damaged: return LoadStr(kPictureDamaged);
    case PictureReadFault::NotAFile: return LoadStr(kPictureNotAFile);
    case PictureReadFault::None:
    case PictureReadFault::Unreadable: break;
    }
    return LoadStr(kPictureUnreadable);
}

} // namespace

int32_t CImportLog::Open(const QString& path, const ImportOptions& options, bool createdNew,
                         const QDateTime& startedAt)
{
    // A log still open is finished first, with an empty status line, before m_file is used for the
    // new one.
    if (m_open)
        Close(QString());
    if (!m_file.Open(path, CTextFile::modeCreate | CTextFile::modeWrite | CTextFile::typeText | CTextFile::modeUnicode))
        return -1;
    // Set only after the file has opened; after a failure the later Write calls return -1 and the
    // run needs no checks of its own.
    m_open = true;
    m_nextLine = 1;
    WriteRaw(LoadStr(kTitle));
    WriteRaw(startedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    WriteRaw(LoadStr(kRule));
    WriteRaw(QString());
    WriteRaw(LoadStr(kSourceFolder) + options.sourceFolder);
    WriteRaw(LoadStr(kTarget) + options.targetPath);
    WriteRaw(LoadStr(kNewDatabase) + YesNo(createdNew));
    WriteRaw(LoadStr(kLanguageCount) + QString::number(options.languagesUsed));
    QString codes;
    // Each code is followed by a space, so "en" and "de" give "en de " with one at the end.
    for (const QString& code : options.languageCodes)
        codes += code + QLatin1Char(' ');
    WriteRaw(LoadStr(kLanguages) + codes);
    WriteRaw(LoadStr(kRule));
    WriteRaw(LoadStr(kDimensionsFromName) + YesNo(options.dimensionsFromName));
    // These two settings are listed only when sizes are taken from names.
    if (options.dimensionsFromName) {
        WriteRaw(LoadStr(kResample) + YesNo(options.resample));
        WriteRaw(LoadStr(kFullName) + YesNo(options.fullNameWithDimensions));
    }
    WriteRaw(LoadStr(kRule));
    return 0;
}

int32_t CImportLog::WriteLine(int32_t code, const QString& text)
{
    if (!m_open)
        return -1;
    // Taken before the form of the line is chosen, so coded and plain lines share one sequence
    // without gaps.
    const int32_t number = m_nextLine++;
    // The codes run from -1 down to -7 and the strings from 405 up to 411: code -4 gives 405 + 3 =
    // 408. A new code needs its string at the matching place and this range widened; anything
    // outside it, such as kPlain, is written as "12: text".
    if (code <= kNotLoaded && code >= kBrandRemoved)
        WriteRaw(FormatResStr(kFirstCodedLine + static_cast<uint32_t>(-code - 1), number, text));
    else
        WriteRaw(QString::number(number) + QStringLiteral(": ") + text);
    return 0;
}

// Gives the refused width and height together with the smallest and largest side the form takes,
// all formatted by the same function.
int32_t CImportLog::WriteOutsideTheForm(const QString& place, double width, double height)
{
    if (!m_open)
        return -1;
    WriteRaw(FormatResStr(kOutsideTheFormLine, m_nextLine++, place, TileFormMillimetres(width),
                          TileFormMillimetres(height), TileFormMillimetres(kTileFormSmallestSideMm),
                          TileFormMillimetres(kTileFormLargestMm)));
    return 0;
}

// `at` must be a valid index into `place`, as the character is read there without a check.
int32_t CImportLog::WriteUnstorableName(const QString& place, qsizetype at)
{
    if (!m_open)
        return -1;
    // The log is a text file too: the character itself is shown as "?".
    WriteRaw(FormatResStr(kUnstorableNameLine, m_nextLine++, ShownText(place), CharacterCode(place.at(at))));
    return 0;
}

int32_t CImportLog::WriteNotLoaded(const QString& place, const PreparedPicture& picture)
{
    if (!m_open)
        return -1;
    WriteRaw(FormatResStr(kNotLoadedLine, m_nextLine++, place, NotLoadedReason(picture)));
    return 0;
}

// Clearing m_open makes a second Close return -1 instead of writing the status twice.
int32_t CImportLog::Close(const QString& status)
{
    if (!m_open)
        return -1;
    WriteRaw(LoadStr(kRule));
    WriteRaw(status);
    m_file.Close();
    m_open = false;
    return 0;
}

void CImportLog::WriteRaw(const QString& line)
{
    // A write error leaves the log short; the import itself goes on.
    m_file.WriteString(line + QStringLiteral("\r\n"));
}
