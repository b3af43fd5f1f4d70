#pragma once

#include <QString>

#include <cstdint>
#include <utility>

namespace platform {
struct XmlError;
class XmlDocument;
}

// Why a project file is refused as a whole. A refused file changes nothing
// of the open project, except one refused for its save (SaveTooLarge),
// which is counted once the project is read into the document.
struct LoadRefusal
{
    enum class Reason {
        None,
        Unreadable,         // detail: the system's reason
        NotXml,             // line and detail: the parser's reason
        DocumentType,       // a document type declaration
        TooManyElements,    // more elements than projectfile::kElementLimit
        TooDeep,            // elements nested deeper than platform::XmlDocument::kDepthLimit
        AttributeTooLong,   // detail: the attribute's name; beyond XmlDocument::kValueLengthLimit bytes
        TextTooLong,        // detail: the element's name; beyond XmlDocument::kValueLengthLimit bytes
        TooManyAttributes,  // detail: the element's name; beyond XmlDocument::kAttributeLimit attributes
        TooManyNames,       // detail: the element's name; beyond XmlDocument::kNameLimit distinct names
        MarkupTooLong,      // a tag, comment or instruction beyond XmlDocument::kMarkupLengthLimit bytes
        NotAProject,        // no `QuarnDoc` element
        ImproperOutline,    // a wall without segments, an arc that ends on its centre
        OutOfRange,         // a point or size beyond projectfile::kCoordinateLimit
        TooManySegments,    // more outline segments than projectfile::kSegmentLimit
        EdgesTooLong,       // wall and opening edges, or area outlines, beyond projectfile::kEdgeLengthLimit
        TooManyHelperLines, // more helper lines than projectfile::kHelperLineLimit
        ImproperTile,       // a tile's, laying's or decor's angle or a trimming factor out of its range
        SaveTooLarge,       // the project's save would write more elements than projectfile::kElementLimit
    };

    LoadRefusal() = default;
    LoadRefusal(Reason why, int32_t atLine = 0, QString text = {}) : reason(why), line(atLine), detail(std::move(text)) {}

    Reason reason = Reason::None;
    int32_t line = 0;
    QString detail;
    // The file refused, named in the text; empty: none is named.
    QString file;

    explicit operator bool() const { return reason != Reason::None; }

    // The refusal of the file at path that could not be read or parsed, its
    // reason in the program's language (not the parser's or the system's).
    static LoadRefusal FromXmlError(const platform::XmlError& error, const QString& path);
};

// The text shown for the refusal, in the program's language: what failed
// ("the project was not loaded"), why and in which file.
// Sets the counts that a project file's load limits as it reads: the
// outline segments (projectfile::kSegmentLimit; the program writes a
// `Segment` only in the walls' and openings' outlines), so that a file of
// more is refused at the first one too many, not once read whole; and the
// helper lines (projectfile::kProjectHelperLineLimit, both environments').
void LimitProjectFileCounts(platform::XmlDocument& document);

QString LoadRefusalText(const LoadRefusal& refusal);

// Only why and in which file, without the headline: the reason a file of
// another kind (a pattern file) could not be read.
QString LoadRefusalReasonText(const LoadRefusal& refusal);
