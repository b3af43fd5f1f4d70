/*
 * Rewrites a stored project file in place for a changed storey height. One whole-number shift is
 * added to the root's height and then, in separate passes, to the environment, the walls and
 * openings, and the areas. The passes share only the document tree: an XmlElement refers into it,
 * so changing a loop's copy changes what is saved. The file is written once, after all passes.
 */
#include "StoreyHeightTransform.h"

#include "HostProjectFiles.h"

#include "doc/CQuarnDoc.h"
#include "projectfile/ProjectHeaderXml.h"
#include "projectfile/ProjectXmlText.h"

#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"
#include "AppStringIds.h"

#include <cmath>
#include <initializer_list>

namespace {

using platform::XmlElement;
using projectfile::AddToIntAttribute;
using projectfile::FirstDescendant;
using projectfile::IntAttribute;

// The outline stores its y coordinates under these names by segment kind.
constexpr const char* kArcYs[] = {"cY", "sY", "eY"};
// An arc and a curve both have a cY, so the segment's type must choose the list.
constexpr const char* kBezierYs[] = {"aY", "bY", "cY", "dY"};

// Any type other than 1 is handled as a curve with four y coordinates.
bool IsArc(const XmlElement& segment) { return IntAttribute(segment, QStringLiteral("type")) == 1; }

// Adds d to each y of the segment, or only to those on the given height.
void ShiftSegmentYs(XmlElement& segment, int32_t d, std::optional<int32_t> onlyAt = std::nullopt)
{
    // Each coordinate is tested by itself, so a segment with one end on the given height is
    // stretched, not moved: with onlyAt 2620 and d 100, ys of 20 and 2620 become 20 and 2720.
    auto shift = [&](const char* name) {
        const QString attribute = QString::fromLatin1(name);
        if (!onlyAt || IntAttribute(segment, attribute) == *onlyAt)
            AddToIntAttribute(segment, attribute, d);
    };
    if (IsArc(segment)) {
        for (const char* name : kArcYs)
            shift(name);
    } else {
        for (const char* name : kBezierYs)
            shift(name);
    }
}

void ShiftEnvironment(const XmlElement& root, int32_t d)
{
    const XmlElement environment = FirstDescendant(root, QStringLiteral("PaveEnvironment"));
    if (environment.isNull())
        return;
    XmlElement raster = FirstDescendant(environment, QStringLiteral("Raster"));
    if (!raster.isNull())
        AddToIntAttribute(raster, QStringLiteral("refY"), d);
    for (XmlElement line : FirstListEntries(environment, QStringLiteral("HLineList"), QStringLiteral("HLine"))) {
        AddToIntAttribute(line, QStringLiteral("aY"), d);
        AddToIntAttribute(line, QStringLiteral("bY"), d);
    }
}

// Only the wall's lower edge (20 below its height in view coordinates) moves.
void ShiftWalls(const XmlElement& root, int32_t d)
{
    for (XmlElement wall : FirstListEntries(root, QStringLiteral("WallList"), QStringLiteral("Wall"))) {
        // Read before the shift, because the outline still lies at the old height. For 2600 and d
        // 100, points at 2620 move to 2720, which is the new height 2700 plus 20.
        const int32_t height = IntAttribute(wall, QStringLiteral("height"));
        AddToIntAttribute(wall, QStringLiteral("height"), d);
        for (XmlElement segment : wall.descendants(QStringLiteral("Segment")))
            ShiftSegmentYs(segment, d, height + 20);
    }
    // Openings move as a whole, without a height test, so they keep their size and their distance
    // from the wall's lower edge.
    for (XmlElement hole : FirstListEntries(root, QStringLiteral("HoleList"), QStringLiteral("Hole"))) {
        for (XmlElement segment : hole.descendants(QStringLiteral("Segment")))
            ShiftSegmentYs(segment, d);
    }
}

void ShiftAreas(const XmlElement& root, int32_t d)
{
    for (XmlElement area : FirstListEntries(root, QStringLiteral("TileAreaList"), QStringLiteral("TileArea"))) {
        const XmlElement geometry = FirstDescendant(area, QStringLiteral("Geometry"));
        const QList<XmlElement> vertices =
            geometry.isNull() ? QList<XmlElement>() : geometry.descendants(QStringLiteral("Vertex"));
        // A polygon moves every vertex; a rectangle stores two.
        const bool polygon = area.attribute(QStringLiteral("type")).compare(QLatin1String("1"), Qt::CaseInsensitive) == 0;
        const qsizetype needed = polygon ? 3 : 2;
        // An area with too few vertices is left entirely as it is, its laying origin and decors
        // included.
        if (vertices.size() < needed)
            continue;
        const qsizetype moved = polygon ? vertices.size() : 2;
        for (qsizetype i = 0; i < moved; ++i) {
            XmlElement vertex = vertices[i];
            AddToIntAttribute(vertex, QStringLiteral("Y"), d);
        }
        // The laying origin and the decors take the same shift as the vertices, so the tiles keep
        // their place within the area.
        AddToIntAttribute(area, QStringLiteral("paveRefY"), d);
        for (XmlElement placement : FirstListEntries(area, QStringLiteral("DecoratingList"), QStringLiteral("Placement")))
            AddToIntAttribute(placement, QStringLiteral("pY"), d);
    }
}

} // namespace

// The shift is added to the stored values, so a second run on the same file moves everything
// again.
int32_t TransformStoreyHeight(platform::UiServices& ui, const QString& path, double delta)
{
    // 2.9 gives 2 and -2.9 gives -2. Truncating once gives every pass the same shift, so the parts
    // stay aligned.
    const auto d = static_cast<int32_t>(std::trunc(delta));
    platform::XmlDocument document;
    if (!LoadHostProjectXml(ui, document, path))
        return 1;
    XmlElement root = ProjectRoot(document);
    // Returns before the save, so such a file is not rewritten.
    if (root.isNull())
        return 0;
    AddToIntAttribute(root, QStringLiteral("height"), d);
    ShiftEnvironment(root, d);
    ShiftWalls(root, d);
    ShiftAreas(root, d);
    if (document.save(path))
        return 0;
    ui.messageBox(kStrSaveFailed, platform::MessageIcon::Stop);
    return 1;
}
