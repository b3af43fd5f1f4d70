/*
 * Turns XML load errors into a LoadRefusal, and a LoadRefusal into the message the user sees.
 * FromXmlError maps the kind of error to a reason; for unreadable and malformed files it stores
 * finished text as the detail, for the size limits the name the parser gives. ReasonText later
 * picks the message for the reason and fills in line, detail and limit, and the public text
 * functions add the file and the headline. The counts set by LimitProjectFileCounts lead to the
 * TooManyNamed errors that FromXmlError translates, so both must agree on the element names.
 */
#include "projectfile/LoadRefusal.h"

#include "projectfile/ProjectFileLimits.h"

#include "files/RegularFile.h"
#include "filewrite/SystemErrorText.h"
#include "strings/ResStrings.h"
#include "xml/XmlDocument.h"
#include "xml/XmlParseFault.h"
#include "AppStringIds.h"
#include "DocumentStringIds.h"


#include <cerrno>

namespace {

// Edge lengths are kept in millimetres but the message speaks of kilometres: a limit of 5'000'000
// would be shown as 5.
constexpr int32_t kMillimetresPerKilometre = 1'000'000;

// Shared by the limit and by the mapping of its error. If the two names differed, too many helper
// lines would be reported as too many segments.
const QString kHelperLineElement = QStringLiteral("HLine");

// Why libxml2 stopped, in the program's language.
QString ParseReasonText(const platform::XmlError& error)
{
    using platform::XmlParseFault;
    // Only the encoding message takes over the parser's own words. The other faults have a fixed
    // text, and Other leaves the switch for the general one.
    switch (platform::XmlParseFaultOf(error.code)) {
    case XmlParseFault::UnknownEncoding: return platform::FormatResStr(kStrUnknownEncoding, error.reason);
    case XmlParseFault::EmptyText: return platform::LoadStr(kStrEmptyText);
    case XmlParseFault::ContentAfterRoot: return platform::LoadStr(kStrContentAfterRoot);
    case XmlParseFault::UnfinishedTag: return platform::LoadStr(kStrUnfinishedTag);
    case XmlParseFault::UnclosedElement: return platform::LoadStr(kStrUnclosedElement);
    case XmlParseFault::BadAttribute: return platform::LoadStr(kStrBadAttribute);
    case XmlParseFault::BadCharacter: return platform::LoadStr(kStrBadCharacter);
    case XmlParseFault::BadEntity: return platform::LoadStr(kStrBadEntity);
    case XmlParseFault::UnfinishedMarkup: return platform::LoadStr(kStrUnfinishedMarkup);
    case XmlParseFault::Other: break;
    }
    return platform::LoadStr(kStrBadXml);
}

// Why the file could not be opened: what lies at its path, or the system's
// error of the open in the words a save uses for it (a loop of links, a
// name too long, a file where a folder should be).
QString UnreadableReasonText(const platform::XmlError& error)
{
    using platform::FileKind;
    // The order of the tests matters: a denied file is reported as such whatever the error number
    // says, and a missing one is recognised by ENOENT before the kind of file is looked at.
    if (error.fileKind == FileKind::Denied)
        return platform::LoadStr(kStrFileDenied);
    if (error.systemError == ENOENT)
        return platform::LoadStr(kStrFileMissing);
    // An error number of 0 means the system gave no reason to put into words, so these two kinds
    // get a general text. Other kinds go on to SystemErrorText, which is also given the kind.
    if (error.systemError == 0 && (error.fileKind == FileKind::Missing || error.fileKind == FileKind::Unopened))
        return platform::LoadStr(kStrFileNotOpened);
    return SystemErrorText(error.systemError, error.fileKind);
}

QString WithFile(const QString& text, const QString& file)
{
    return file.isEmpty() ? text : text + QLatin1Char('\n') + platform::FormatResStr(kStrInFile, file);
}

QString ReasonText(const LoadRefusal& refusal)
{
    using Reason = LoadRefusal::Reason;
    // There is no default, so a compiler that warns of unhandled enumerators points out a reason
    // added without a message. The return after the switch serves only values outside the enum.
    switch (refusal.reason) {
    case Reason::None: return {};
    case Reason::Unreadable: return platform::FormatResStr(kStrUnreadable, refusal.detail);
    case Reason::NotXml: return platform::FormatResStr(kStrNotXml, refusal.line, refusal.detail);
    case Reason::DocumentType: return platform::LoadStr(kStrDocumentType);
    case Reason::TooManyElements: return platform::FormatResStr(kStrTooManyElements, projectfile::kElementLimit);
    case Reason::TooDeep:
        return platform::FormatResStr(kStrTooDeep, platform::XmlDocument::kDepthLimit, refusal.line);
    case Reason::AttributeTooLong:
        return platform::FormatResStr(kStrAttributeTooLong, refusal.detail, refusal.line,
                                      static_cast<int32_t>(platform::XmlDocument::kValueLengthLimit));
    case Reason::TextTooLong:
        return platform::FormatResStr(kStrTextTooLong, refusal.detail, refusal.line,
                                      static_cast<int32_t>(platform::XmlDocument::kValueLengthLimit));
    case Reason::TooManyAttributes:
        return platform::FormatResStr(kStrTooManyAttributes, refusal.detail, refusal.line,
                                      static_cast<int32_t>(platform::XmlDocument::kAttributeLimit));
    case Reason::TooManyNames:
        // The limit is passed first here and the name and line after it, unlike in the cases
        // above, so an argument list cannot be copied from one case to another.
        return platform::FormatResStr(kStrTooManyNames, static_cast<int32_t>(platform::XmlDocument::kNameLimit),
                                      refusal.detail, refusal.line);
    case Reason::MarkupTooLong:
        return platform::FormatResStr(kStrMarkupTooLong, refusal.line,
                                      static_cast<int32_t>(platform::XmlDocument::kMarkupLengthLimit));
    case Reason::NotAProject: return platform::LoadStr(kStrNotAProject);
    case Reason::ImproperOutline: return platform::LoadStr(kStrImproperOutline);
    case Reason::OutOfRange: return platform::FormatResStr(kStrOutOfRange, projectfile::kCoordinateLimit);
    case Reason::TooManySegments: return platform::FormatResStr(kStrTooManySegments, projectfile::kSegmentLimit);
    case Reason::EdgesTooLong:
        // Cut to whole kilometres, so a limit that is not a full multiple would be shown too low.
        return platform::FormatResStr(kStrEdgesTooLong,
                                      static_cast<int32_t>(projectfile::kEdgeLengthLimit / kMillimetresPerKilometre));
    case Reason::TooManyHelperLines:
        return platform::FormatResStr(kStrTooManyHelperLines, projectfile::kHelperLineLimit);
    case Reason::ImproperTile:
        return platform::FormatResStr(kStrImproperTile, static_cast<int32_t>(projectfile::kAngleLimit),
                                      static_cast<int32_t>(projectfile::kTrimFactorLimit));
    case Reason::SaveTooLarge: return platform::FormatResStr(kStrTooManyElementsToSave, projectfile::kElementLimit);
    }
    return {};
}

} // namespace

void LimitProjectFileCounts(platform::XmlDocument& document)
{
    document.setElementCountLimit(QStringLiteral("Segment"), projectfile::kSegmentLimit);
    // This count covers the helper lines of both environments while the file is parsed; ReadHLines
    // later holds each environment to the smaller scope of kHelperLineLimit.
    document.setElementCountLimit(kHelperLineElement, projectfile::kProjectHelperLineLimit);
}

LoadRefusal LoadRefusal::FromXmlError(const platform::XmlError& error, const QString& path)
{
    using Kind = platform::XmlError::Kind;
    LoadRefusal refusal;
    switch (error.kind) {
    // The line is 0 because a file that was not opened has none to name. The system's error is put
    // into words here, as the refusal does not carry its number.
    case Kind::Unreadable: refusal = {Reason::Unreadable, 0, UnreadableReasonText(error)}; break;
    case Kind::DocumentType: refusal = {Reason::DocumentType, error.line, {}}; break;
    case Kind::TooManyElements: refusal = {Reason::TooManyElements, error.line, {}}; break;
    case Kind::TooDeep: refusal = {Reason::TooDeep, error.line, {}}; break;
    case Kind::AttributeTooLong: refusal = {Reason::AttributeTooLong, error.line, error.reason}; break;
    case Kind::TextTooLong: refusal = {Reason::TextTooLong, error.line, error.reason}; break;
    case Kind::TooManyAttributes: refusal = {Reason::TooManyAttributes, error.line, error.reason}; break;
    case Kind::TooManyNames: refusal = {Reason::TooManyNames, error.line, error.reason}; break;
    // The counts a project file's load limits (LimitProjectFileCounts).
    case Kind::TooManyNamed:
        // Only two element names are given a limit, so whatever is not a helper line is a segment.
        // A third limited name needs its own branch here.
        refusal = {error.reason == kHelperLineElement ? Reason::TooManyHelperLines : Reason::TooManySegments,
                   error.line, {}};
        break;
    case Kind::MarkupTooLong: refusal = {Reason::MarkupTooLong, error.line, error.reason}; break;
    case Kind::Malformed: refusal = {Reason::NotXml, error.line, ParseReasonText(error)}; break;
    }
    // Set after the switch, because each case assigns a whole new refusal and would wipe a path
    // set earlier.
    refusal.file = path;
    return refusal;
}

QString LoadRefusalText(const LoadRefusal& refusal)
{
    return platform::LoadStr(kStrLoadFailed) + QStringLiteral("\n\n") + LoadRefusalReasonText(refusal);
}

// Meant for an actual refusal: with Reason::None the reason is empty, and only the line naming the
// file would be left.
QString LoadRefusalReasonText(const LoadRefusal& refusal) { return WithFile(ReasonText(refusal), refusal.file); }
