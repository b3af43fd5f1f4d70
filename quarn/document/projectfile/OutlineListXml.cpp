#include "projectfile/OutlineListXml.h"

#include "projectfile/ProjectXmlText.h"

#include "contour/CArcSegment.h"
#include "contour/CAreaContour.h"
#include "contour/CBezierSegment.h"
#include "xml/XmlElement.h"

#include <cstdlib>
#include <initializer_list>

using platform::XmlElement;
using projectfile::FirstDescendant;
using projectfile::FlagAttribute;
using projectfile::IntAttribute;
using projectfile::SetFlagAttribute;
using projectfile::SetIntAttribute;

const QString kImproperArgumentReason = QStringLiteral("Encountered an improper argument.");

namespace {

// Model units (millimetres) either side of the origin that a stored point or
// radius may reach: a kilometre, far beyond any real surface. Beyond it an
// outline's region, built scan line by scan line, would take unbounded time
// and memory, so such a file is refused like any other improper argument.
constexpr int32_t kCoordinateLimit = 1'000'000;

constexpr int32_t kLastConstructionType = 5; // chimney

// A value read from the file, or the first one out of range.
class SegmentReader
{
public:
    explicit SegmentReader(const XmlElement& element) : m_element(element) {}

    int32_t Value(const char* name)
    {
        const int32_t value = IntAttribute(m_element, QLatin1String(name));
        if (std::abs(static_cast<int64_t>(value)) > kCoordinateLimit)
            m_inRange = false;
        return value;
    }
    bool InRange() const { return m_inRange; }

private:
    const XmlElement& m_element;
    bool m_inRange = true;
};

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
        SetIntAttribute(stored, QStringLiteral("i"), position++);
        WriteSegmentXml(stored, segment.get());
    }
}

// The segment as stored; null when a number lies beyond the coordinate
// limit or an arc ends on its centre. Any type but 1 is a Bezier, a missing
// one included.
std::unique_ptr<CContourSegment> ReadSegment(const XmlElement& element)
{
    SegmentReader read(element);
    std::unique_ptr<CContourSegment> segment;
    if (IntAttribute(element, QStringLiteral("type")) == CContourSegment::kStoredArc) {
        const int32_t cx = read.Value("cX"), cy = read.Value("cY");
        const int32_t a = read.Value("a"), b = read.Value("b");
        const int32_t sx = read.Value("sX"), sy = read.Value("sY");
        const int32_t ex = read.Value("eX"), ey = read.Value("eY");
        // An end on the centre gives the arc no direction to start or end in.
        if ((sx == cx && sy == cy) || (ex == cx && ey == cy))
            return nullptr;
        segment = std::make_unique<CArcSegment>(cx, cy, a, b, sx, sy, ex, ey,
                                                FlagAttribute(element, QStringLiteral("ccw")));
    } else {
        const int32_t ax = read.Value("aX"), ay = read.Value("aY");
        const int32_t bx = read.Value("bX"), by = read.Value("bY");
        const int32_t cx = read.Value("cX"), cy = read.Value("cY");
        const int32_t dx = read.Value("dX"), dy = read.Value("dY");
        segment = std::make_unique<CBezierSegment>(ax, ay, bx, by, cx, cy, dx, dy);
    }
    return read.InRange() ? std::move(segment) : nullptr;
}

void ReadHostKey(const XmlElement& element, CAreaContour& outline)
{
    outline.offset = IntAttribute(element, QStringLiteral("offset"));
    const int32_t id = IntAttribute(element, QStringLiteral("id"));
    const int32_t sideIndex = IntAttribute(element, QStringLiteral("sideIndex"));
    const int32_t constructionType = IntAttribute(element, QStringLiteral("constructionType"));
    if (!IsValidHostKey(id, sideIndex, constructionType))
        return;
    outline.id = id;
    outline.sideIndex = sideIndex;
    outline.constructionType = constructionType;
}

// One `Wall` or `Hole` as an outline; null with the reason when the file is
// refused.
std::unique_ptr<CAreaContour> ReadOutline(const XmlElement& element, bool isWall, QString& reason)
{
    const QList<XmlElement> stored = element.descendants(QStringLiteral("Segment"));
    if (isWall && stored.isEmpty()) {
        reason = kImproperArgumentReason;
        return nullptr;
    }
    auto outline = std::make_unique<CAreaContour>();
    ReadHostKey(element, *outline);
    // A wall carries the colour it stores (no attribute is black); an
    // opening stores none and keeps a new outline's white.
    if (isWall)
        outline->color = static_cast<uint32_t>(IntAttribute(element, QStringLiteral("color")));
    for (const XmlElement& segmentElement : stored) {
        std::unique_ptr<CContourSegment> segment = ReadSegment(segmentElement);
        if (!segment) {
            reason = kImproperArgumentReason;
            return nullptr;
        }
        outline->AppendSegment(std::move(segment));
    }
    // A move by nothing takes the start point from the first segment and
    // rebuilds the bounds and the region.
    outline->MoveBy(0, 0, 0, 0);
    return outline;
}

// Reads every `Wall` (or `Hole`) below the list element into the list, up to
// the first refused one.
OutlineReadResult ReadOutlines(const XmlElement& root, const QString& listName, const QString& itemName,
                               OutlineList& outlines)
{
    OutlineReadResult result;
    const XmlElement list = FirstDescendant(root, listName);
    const bool isWall = itemName == QLatin1String("Wall");
    for (const XmlElement& element : list.descendants(itemName)) {
        std::unique_ptr<CAreaContour> outline = ReadOutline(element, isWall, result.reason);
        if (!outline) {
            result.ok = false;
            return result;
        }
        outlines.push_back(std::move(outline));
    }
    return result;
}

CAreaContour* OpeningWithSequenceNumber(const OutlineList& openings, int32_t number)
{
    for (const auto& opening : openings) {
        if (opening->sequenceNumber == number)
            return opening.get();
    }
    return nullptr;
}

} // namespace

bool IsValidHostKey(int32_t id, int32_t sideIndex, int32_t constructionType)
{
    return id >= 0 && sideIndex >= 0 && constructionType >= 0 && constructionType <= kLastConstructionType;
}

void WriteSegmentXml(XmlElement& element, const CContourSegment* segment)
{
    if (element.isNull() || !segment)
        return;
    if (const auto* bezier = dynamic_cast<const CBezierSegment*>(segment)) {
        SetIntAttribute(element, QStringLiteral("type"), CContourSegment::kStoredBezier);
        SetIntAttributes(element, {{"aX", bezier->a.x()}, {"aY", bezier->a.y()}, {"bX", bezier->b.x()},
                                   {"bY", bezier->b.y()}, {"cX", bezier->c.x()}, {"cY", bezier->c.y()},
                                   {"dX", bezier->d.x()}, {"dY", bezier->d.y()}});
    } else if (const auto* arc = dynamic_cast<const CArcSegment*>(segment)) {
        SetIntAttribute(element, QStringLiteral("type"), CContourSegment::kStoredArc);
        SetIntAttributes(element, {{"cX", arc->centre.x()}, {"cY", arc->centre.y()}, {"a", arc->radiusX},
                                   {"b", arc->radiusY}, {"sX", arc->start.x()}, {"sY", arc->start.y()},
                                   {"eX", arc->end.x()}, {"eY", arc->end.y()}});
        SetFlagAttribute(element, QStringLiteral("ccw"), arc->ccw);
    }
}

void WriteWallListXml(XmlElement& root, const OutlineList& walls, QSize workspace)
{
    XmlElement list = root.appendChild(QStringLiteral("WallList"));
    for (const auto& wall : walls) {
        XmlElement element = list.appendChild(QStringLiteral("Wall"));
        WriteHostKey(element, *wall);
        SetIntAttribute(element, QStringLiteral("color"), static_cast<int32_t>(wall->color));
        // One wall fills the workspace but for the two 20-unit margins.
        const QSize size = walls.size() == 1 ? workspace - QSize(40, 40)
                                             : QSize(std::abs(wall->Bounds().width()), std::abs(wall->Bounds().height()));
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
    walls.clear();
    openings.clear();
    OutlineReadResult result = ReadOutlines(root, QStringLiteral("WallList"), QStringLiteral("Wall"), walls);
    if (result.ok)
        result = ReadOutlines(root, QStringLiteral("HoleList"), QStringLiteral("Hole"), openings);
    return result;
}

OutlineReadResult CompareOutlineListsXml(const XmlElement& root, OutlineList& walls, OutlineList& openings)
{
    OutlineList storedWalls;
    OutlineList storedOpenings;
    OutlineReadResult result = ReadOutlineListsXml(root, storedWalls, storedOpenings);
    if (!result.ok)
        return result;
    for (size_t n = 0; n < storedWalls.size(); ++n) {
        if (n >= walls.size() || !storedWalls[n]->HasSameExtent(*walls[n]))
            result.changed = true;
    }
    // An opening the host no longer has changes nothing.
    for (size_t n = 0; n < storedOpenings.size(); ++n) {
        CAreaContour* opening = OpeningWithSequenceNumber(openings, static_cast<int32_t>(n));
        if (opening && !storedOpenings[n]->HasSameExtent(*opening))
            result.changed = true;
    }
    return result;
}
