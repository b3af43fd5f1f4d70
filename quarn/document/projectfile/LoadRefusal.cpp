#include "projectfile/LoadRefusal.h"

#include "projectfile/ProjectFileLimits.h"

#include "strings/ResStrings.h"
#include "xml/XmlDocument.h"

namespace {

constexpr uint32_t kStrNotAProject = 45;
constexpr uint32_t kStrLoadFailed = 46;
constexpr uint32_t kStrUnreadable = 170;
constexpr uint32_t kStrNotXml = 171;
constexpr uint32_t kStrDocumentType = 172;
constexpr uint32_t kStrTooManyElements = 173;
constexpr uint32_t kStrImproperOutline = 174;
constexpr uint32_t kStrOutOfRange = 175;
constexpr uint32_t kStrTooManySegments = 176;
constexpr uint32_t kStrEdgesTooLong = 177;
constexpr uint32_t kStrTooManyHelperLines = 178;
constexpr uint32_t kStrImproperTile = 179;

constexpr int32_t kMillimetresPerKilometre = 1'000'000;

QString ReasonText(const LoadRefusal& refusal)
{
    using Reason = LoadRefusal::Reason;
    switch (refusal.reason) {
    case Reason::None: return {};
    case Reason::Unreadable: return platform::FormatResStr(kStrUnreadable, refusal.detail);
    case Reason::NotXml: return platform::FormatResStr(kStrNotXml, refusal.line, refusal.detail);
    case Reason::DocumentType: return platform::LoadStr(kStrDocumentType);
    case Reason::TooManyElements: return platform::FormatResStr(kStrTooManyElements, projectfile::kElementLimit);
    case Reason::NotAProject: return platform::LoadStr(kStrNotAProject);
    case Reason::ImproperOutline: return platform::LoadStr(kStrImproperOutline);
    case Reason::OutOfRange: return platform::FormatResStr(kStrOutOfRange, projectfile::kCoordinateLimit);
    case Reason::TooManySegments: return platform::FormatResStr(kStrTooManySegments, projectfile::kSegmentLimit);
    case Reason::EdgesTooLong:
        return platform::FormatResStr(kStrEdgesTooLong,
                                      static_cast<int32_t>(projectfile::kEdgeLengthLimit / kMillimetresPerKilometre));
    case Reason::TooManyHelperLines:
        return platform::FormatResStr(kStrTooManyHelperLines, projectfile::kHelperLineLimit);
    case Reason::ImproperTile:
        return platform::FormatResStr(kStrImproperTile, static_cast<int32_t>(projectfile::kAngleLimit),
                                      static_cast<int32_t>(projectfile::kTrimFactorLimit));
    }
    return {};
}

} // namespace

LoadRefusal LoadRefusal::FromXmlError(const platform::XmlError& error)
{
    using Kind = platform::XmlError::Kind;
    switch (error.kind) {
    case Kind::Unreadable: return {Reason::Unreadable, 0, error.reason};
    case Kind::DocumentType: return {Reason::DocumentType, error.line, {}};
    case Kind::TooManyElements: return {Reason::TooManyElements, error.line, {}};
    case Kind::Malformed: break;
    }
    return {Reason::NotXml, error.line, error.reason};
}

QString LoadRefusalText(const LoadRefusal& refusal)
{
    return platform::LoadStr(kStrLoadFailed) + QStringLiteral("\n\n") + ReasonText(refusal);
}

QString LoadRefusalReasonText(const LoadRefusal& refusal) { return ReasonText(refusal); }
