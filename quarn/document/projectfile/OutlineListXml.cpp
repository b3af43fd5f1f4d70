/*
 * Writes wall and opening outlines as Wall and Hole elements with Segment children, and builds
 * contours from them again. Reading runs both lists through one OutlineReader, from list to
 * outline to segment, and the first refusal travels back up and ends the read. The reader's
 * segment count and edge length therefore cover walls and openings together. ReadOutlineListsXml
 * adds to the caller's lists as it goes, so a refusal can leave some outlines in them, while
 * CompareOutlineListsXml reads into lists of its own and only reports whether the stored extents
 * differ.
 */
#include "projectfile/OutlineListXml.h"

#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectXmlText.h"

#include "contour/CArcSegment.h"
#include "contour/CAreaContour.h"
#include "contour/CBezierSegment.h"
#include "xml/XmlElement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

using platform::XmlElement;
using projectfile::FirstDescendant;
using projectfile::FlagAttribute;
using projectfile::IntAttribute;
using projectfile::SetFlagAttribute;
using projectfile::SetIntAttribute;

using projectfile::kCoordinateLimit;
using projectfile::kEdgeLengthLimit;
using projectfile::kSegmentLimit;
using Reason = LoadRefusal::Reason;

namespace {

constexpr int32_t kLastConstructionType = 5; // chimney
constexpr double kTwoPi = 6.283185307179586;

// A value read from the file, or the first one out of range.
class SegmentValues
{
public:
    explicit SegmentValues(const XmlElement& element) : m_element(element) {}

    // Returns the value even when it is out of range and only remembers the fact. The caller can
    // so read all numbers of a segment in a row and ask InRange once before using them.
    int32_t Value(const char* name)
    {
        const int32_t value = IntAttribute(m_element, QLatin1String(name));
        // Widened first, since abs of the lowest 32-bit value does not fit 32 bits.
        if (std::abs(static_cast<int64_t>(value)) > kCoordinateLimit)
            m_inRange = false;
        return value;
    }
    bool InRange() const { return m_inRange; }

private:
    // Held by reference, so the element must live as long as this object; ReadSegment keeps both
    // within one call.
    const XmlElement& m_element;
    bool m_inRange = true;
};

double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The subtraction is done in double: -2000000000 and 2000000000 lie 4000000000 apart, which a
    // 32-bit integer cannot hold.
    return std::hypot(double(x2) - x1, double(y2) - y1);
}

void SetIntAttributes(XmlElement& element, std::initializer_list<std::pair<const char*, int32_t>> values)
{
    for (const auto& [name, value] : values)
        SetIntAttribute(element, QLatin1String(name), value);
}

void WriteHostKey(XmlElement& element, const CAreaContour& outline)
{
    SetIntAttributes(element, {{"id", outline.id},
                               {"sideIndex", outline.sideIndex},
                               {"constructionType", outline.constructionType},
                               {"offset", outline.offset}});
}

void WriteSegments(XmlElement& element, const CAreaContour& outline)
{
    int32_t position = 0;
    for (const auto& segment : outline.Segments()) {
        XmlElement stored = element.appendChild(QStringLiteral("Segment"));
        // Numbers the segments from 0. The reader here does not look at this number and takes the
        // segments in document order.
        SetIntAttribute(stored, QStringLiteral("i"), position++);
        WriteSegmentAttributes(stored, segment.get());
    }
}

void ReadHostKey(const XmlElement& element, CAreaContour& outline)
{
    // Taken over in any case, even when the key below turns out invalid.
    outline.offset = IntAttribute(element, QStringLiteral("offset"));
    const int32_t id = IntAttribute(element, QStringLiteral("id"));
    const int32_t sideIndex = IntAttribute(element, QStringLiteral("sideIndex"));
    const int32_t constructionType = IntAttribute(element, QStringLiteral("constructionType"));
    // The three values are set together or not at all. With a constructionType of 6 the outline
    // keeps the id, sideIndex and constructionType it was created with, and the file is still
    // accepted.
    if (!IsValidHostKey(id, sideIndex, constructionType))
        return;
    outline.id = id;
    outline.sideIndex = sideIndex;
    outline.constructionType = constructionType;
}

// Reads the outlines of one file and keeps its totals against the limits.
class OutlineReader
{
public:
    // Every `Wall` (or `Hole`) below the list element into the list, up to
    // the first refused one.
    LoadRefusal ReadList(const XmlElement& root, const QString& listName, const QString& itemName,
                         OutlineList& outlines)
    {
        const XmlElement list = FirstDescendant(root, listName);
        // Walls and openings share this path; the flag decides whether a colour is read and
        // whether an outline without segments is refused.
        const bool isWall = itemName == QLatin1String("Wall");
        for (const XmlElement& element : list.descendants(itemName)) {
            auto outline = std::make_unique<CAreaContour>();
            if (LoadRefusal refusal = ReadOutline(element, isWall, *outline))
                return refusal;
            // An outline joins the list only when complete, but those before a refused one stay in
            // it.
            outlines.push_back(std::move(outline));
        }
        return {};
    }

private:
    LoadRefusal ReadOutline(const XmlElement& element, bool isWall, CAreaContour& outline)
    {
        const QList<XmlElement> stored = element.descendants(QStringLiteral("Segment"));
        if (isWall && stored.isEmpty())
            return {Reason::ImproperOutline};
        // Adds to the total of the whole file, before any segment of this outline is built. If the
        // walls leave room for 10 more segments, an opening with 11 is refused.
        m_segments += stored.size();
        if (m_segments > kSegmentLimit)
            return {Reason::TooManySegments};
        ReadHostKey(element, outline);
        // A wall carries the colour it stores (no attribute is black); an
        // opening stores none and keeps a new outline's white.
        if (isWall)
            outline.color = static_cast<uint32_t>(IntAttribute(element, QStringLiteral("color")));
        for (const XmlElement& segmentElement : stored) {
            std::unique_ptr<CContourSegment> segment;
            if (LoadRefusal refusal = ReadSegment(segmentElement, segment))
                return refusal;
            // The outline takes ownership, and the order of these calls is the order of the
            // segments along the contour.
            outline.AppendSegment(std::move(segment));
        }
        // Compares the running total, not this outline's own length, so the outline that is
        // refused may itself be short. A total equal to the limit passes.
        if (m_edgeLength > double(kEdgeLengthLimit))
            return {Reason::EdgesTooLong};
        // A move by nothing takes the start point from the first segment and
        // rebuilds the bounds and the region.
        outline.MoveBy(0, 0, 0, 0);
        return {};
    }

    // The segment as stored. Any type but 1 is a Bezier, a missing one
    // included. Its length goes into the file's total as a bound that the
    // drawn edge cannot exceed: a curve is no longer than its control
    // polygon, an elliptic arc no longer than 2 pi times its larger radius.
    LoadRefusal ReadSegment(const XmlElement& element, std::unique_ptr<CContourSegment>& segment)
    {
        SegmentValues read(element);
        // The type is read without SegmentValues, so an odd type number makes a Bezier segment and
        // does not count as out of range.
        if (IntAttribute(element, QStringLiteral("type")) == CContourSegment::kStoredArc) {
            const int32_t cx = read.Value("cX"), cy = read.Value("cY");
            const int32_t a = read.Value("a"), b = read.Value("b");
            const int32_t sx = read.Value("sX"), sy = read.Value("sY");
            const int32_t ex = read.Value("eX"), ey = read.Value("eY");
            if (!read.InRange())
                return {Reason::OutOfRange};
            // An end on the centre gives the arc no direction to start or end in.
            if ((sx == cx && sy == cy) || (ex == cx && ey == cy))
                return {Reason::ImproperOutline};
            // Radii may be negative in the file, hence abs. With a = 300 and b = -200 the larger
            // is 300 and about 1885 is added, even if the arc drawn is only a short piece of the
            // ellipse.
            m_edgeLength += kTwoPi * std::max(std::abs(a), std::abs(b));
            segment = std::make_unique<CArcSegment>(cx, cy, a, b, sx, sy, ex, ey,
                                                    FlagAttribute(element, QStringLiteral("ccw")));
            return {};
        }
        const int32_t ax = read.Value("aX"), ay = read.Value("aY");
        const int32_t bx = read.Value("bX"), by = read.Value("bY");
        const int32_t cx = read.Value("cX"), cy = read.Value("cY");
        const int32_t dx = read.Value("dX"), dy = read.Value("dY");
        if (!read.InRange())
            return {Reason::OutOfRange};
        // For points at (0,0), (0,300), (400,300) and (400,0) this adds 300 + 400 + 300 = 1000.
        m_edgeLength += Distance(ax, ay, bx, by) + Distance(bx, by, cx, cy) + Distance(cx, cy, dx, dy);
        segment = std::make_unique<CBezierSegment>(ax, ay, bx, by, cx, cy, dx, dy);
        return {};
    }

    // Both totals grow over the reader's life and are never set back, so each file needs a new
    // reader.
    qsizetype m_segments = 0;
    double m_edgeLength = 0.0;
};

// Returns the first match, still owned by the list, or null when no opening has the number.
CAreaContour* OpeningWithSequenceNumber(OutlineList& openings, int32_t number)
{
    for (auto& opening : openings) {
        if (opening->sequenceNumber == number)
            return opening.get();
    }
    return nullptr;
}

} // namespace

bool IsValidHostKey(int32_t id, int32_t sideIndex, int32_t constructionType)
{
    // Construction types 0 to 5 are valid, both ends included; id and sideIndex have no upper
    // bound here.
    return id >= 0 && sideIndex >= 0 && constructionType >= 0 && constructionType <= kLastConstructionType;
}

// Returns false, with no attribute written, for a null element, a null segment or a segment that
// is neither Bezier nor arc.
bool WriteSegmentAttributes(XmlElement& element, const CContourSegment* segment)
{
    if (element.isNull() || !segment)
        return false;
    if (const auto* bezier = dynamic_cast<const CBezierSegment*>(segment)) {
        SetIntAttribute(element, QStringLiteral("type"), CContourSegment::kStoredBezier);
        SetIntAttributes(element, {{"aX", bezier->a.x()}, {"aY", bezier->a.y()}, {"bX", bezier->b.x()},
                                   {"bY", bezier->b.y()}, {"cX", bezier->c.x()}, {"cY", bezier->c.y()},
                                   {"dX", bezier->d.x()}, {"dY", bezier->d.y()}});
    } else if (const auto* arc = dynamic_cast<const CArcSegment*>(segment)) {
        // The type has to be stored because the names overlap: cX and cY are the centre of an arc
        // but the third point of a Bezier.
        SetIntAttribute(element, QStringLiteral("type"), CContourSegment::kStoredArc);
        SetIntAttributes(element, {{"cX", arc->centre.x()}, {"cY", arc->centre.y()}, {"a", arc->radiusX},
                                   {"b", arc->radiusY}, {"sX", arc->start.x()}, {"sY", arc->start.y()},
                                   {"eX", arc->end.x()}, {"eY", arc->end.y()}});
        SetFlagAttribute(element, QStringLiteral("ccw"), arc->ccw);
    } else {
        return false;
    }
    return true;
}

void WriteWallListXml(XmlElement& root, const OutlineList& walls, QSize workspace)
{
    XmlElement list = root.appendChild(QStringLiteral("WallList"));
    for (const auto& wall : walls) {
        XmlElement element = list.appendChild(QStringLiteral("Wall"));
        WriteHostKey(element, *wall);
        // The unsigned colour is stored as a signed number and cast back by ReadOutline, so
        // 0xFFFFFFFF is written as -1 and returns unchanged.
        SetIntAttribute(element, QStringLiteral("color"), static_cast<int32_t>(wall->color));
        // One wall fills the workspace but for the two 20-unit margins.
        const QSize size = walls.size() == 1 ? workspace - QSize(40, 40)
                                             : QSize(std::abs(wall->Bounds().width()), std::abs(wall->Bounds().height()));
        // In a workspace of 800 by 600 a single wall is stored as 760 by 560, whatever its own
        // bounds. ReadOutline does not read the size, as the bounds are rebuilt from the segments.
        SetIntAttribute(element, QStringLiteral("width"), size.width());
        SetIntAttribute(element, QStringLiteral("height"), size.height());
        WriteSegments(element, *wall);
    }
}

void WriteHoleListXml(XmlElement& root, const OutlineList& openings)
{
    XmlElement list = root.appendChild(QStringLiteral("HoleList"));
    for (const auto& opening : openings) {
        XmlElement element = list.appendChild(QStringLiteral("Hole"));
        WriteHostKey(element, *opening);
        WriteSegments(element, *opening);
    }
}

OutlineReadResult ReadOutlineListsXml(const XmlElement& root, OutlineList& walls, OutlineList& openings)
{
    // One reader for both lists, so that its totals run on from the walls into the openings.
    OutlineReader reader;
    OutlineReadResult result;
    result.refusal = reader.ReadList(root, QStringLiteral("WallList"), QStringLiteral("Wall"), walls);
    if (!result.refusal)
        result.refusal = reader.ReadList(root, QStringLiteral("HoleList"), QStringLiteral("Hole"), openings);
    return result;
}

OutlineReadResult CompareOutlineListsXml(const XmlElement& root, OutlineList& walls, OutlineList& openings)
{
    OutlineList storedWalls;
    OutlineList storedOpenings;
    OutlineReadResult result = ReadOutlineListsXml(root, storedWalls, storedOpenings);
    // The changed flag says nothing after a refusal, as nothing has been compared yet; look at the
    // refusal first.
    if (result.refusal)
        return result;
    for (size_t n = 0; n < storedWalls.size(); ++n) {
        // Walls are matched by position. With 3 stored walls and 2 present ones the third counts
        // as a change; the bounds test comes first and keeps the index valid.
        if (n >= walls.size() || !storedWalls[n]->HasSameExtent(*walls[n]))
            result.changed = true;
    }
    // An opening the host no longer has changes nothing.
    for (size_t n = 0; n < storedOpenings.size(); ++n) {
        // Openings are matched by number instead: the third stored one, n = 2, is compared with
        // the opening whose sequenceNumber is 2, wherever it stands in the list.
        CAreaContour* opening = OpeningWithSequenceNumber(openings, static_cast<int32_t>(n));
        if (opening && !storedOpenings[n]->HasSameExtent(*opening))
            result.changed = true;
    }
    return result;
}
