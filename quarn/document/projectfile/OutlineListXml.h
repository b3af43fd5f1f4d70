#pragma once

#include "projectfile/LoadRefusal.h"

#include "contour/OutlineList.h"

#include <QSize>
#include <QString>

class CContourSegment;

namespace platform {
class XmlElement;
}

// The walls and openings of a project file: `WallList` with its `Wall`
// elements and `HoleList` with its `Hole` elements, each outline stored as
// its `Segment` elements.

// How a read of the outline lists ended.
struct OutlineReadResult
{
    // Why the file is refused: a `Wall` without `Segment` or an arc that
    // starts or ends on its centre (ImproperOutline); a segment's point or
    // radius beyond projectfile::kCoordinateLimit (OutOfRange); more segments
    // than projectfile::kSegmentLimit (TooManySegments) or edges longer than
    // projectfile::kEdgeLengthLimit (EdgesTooLong) in all walls and openings
    // together. Both limits are checked before an outline's region is built.
    LoadRefusal refusal;
    // Host mode only: the stored outlines differ from the host's.
    bool changed = false;
};

// The host-element key of an outline read from a file is kept only when it
// is one a host element can have: a construction type 0 to 5 (floor,
// ceiling, wall, beam, support, chimney), an id and a side index of 0 or
// more. Otherwise all three become 0, the values of an outline drawn in the
// program, which belongs to no host element; the outline itself is kept.
bool IsValidHostKey(int32_t id, int32_t sideIndex, int32_t constructionType);

// `type` and the points of the segment's kind onto an existing `Segment`
// element; false, writing nothing, for a missing element or segment (a
// segment of no stored kind writes nothing either).
bool WriteSegmentAttributes(platform::XmlElement& element, const CContourSegment* segment);

// `WallList` and `HoleList`, appended to the root in this order. With
// exactly one wall its `width` and `height` are the workspace less the two
// 20-unit margins; with any other number each wall gives its own bounding
// size.
void WriteWallListXml(platform::XmlElement& root, const OutlineList& walls, QSize workspace);
void WriteHoleListXml(platform::XmlElement& root, const OutlineList& openings);

// File mode: fills both lists, which the caller hands over empty, with the
// outlines stored in the file. A refused file leaves what was read before
// the refusal in the lists, for the caller to drop.
// A `Hole` without a `Segment` gives an opening without edges.
OutlineReadResult ReadOutlineListsXml(const platform::XmlElement& root, OutlineList& walls, OutlineList& openings);

// Host mode, after the outlines were built from the host: reads the stored
// outlines as file mode does and compares them with the host's. The n-th
// `Wall` must have the n-th wall outline with the same extent (offset and
// bounding rectangle); the n-th `Hole` is compared with the opening whose
// sequence number is n, when there is one. The stored outlines are dropped.
OutlineReadResult CompareOutlineListsXml(const platform::XmlElement& root, OutlineList& walls,
                                         OutlineList& openings);
