#pragma once

#include <QRegion>
#include <QTransform>

#include <optional>
#include <vector>

class CAreaContour;
class CHLine;
class CTileArea;
struct ProjectContent;

// What the design view's scene shows of the selection: which areas are
// picked and how each is drawn, the active area, the selected opening and
// helper lines, under the mapping the scene was drawn with. Kept after each
// drawing of the scene, so that a change of the selection draws again only
// the pixels it can alter, not the whole scene.
class ShownSelection
{
public:
    ShownSelection() = default;
    // The project as the scene drawn now with the mapping shows it (the
    // areas' device regions are those of that drawing); shape marks tells
    // whether the active area is drawn with its vertex marks.
    static ShownSelection Of(const ProjectContent& project, const QTransform& mapping, bool shapeMarks,
                             const QRegion& openings);

    // The device pixels that differ between the scene that shows this and
    // one that shows `now`: for an area picked or unpicked, its outline,
    // its laying origin's mark and the openings over it; the whole area
    // where its hatch or laying shows or goes. Nothing when anything else
    // changed (the mapping, the areas, the helper lines): the whole scene
    // is drawn again.
    std::optional<QRegion> ChangedPixels(const ShownSelection& now) const;

private:
    struct Area
    {
        const CTileArea* area = nullptr;
        bool picked = false;
        // Its laying is drawn, not a hatch that the pick colours.
        bool layingDrawn = false;
        // Device pixels: the area's region, and its laying origin's mark.
        QRegion region;
        QRect originMark;
    };

    std::optional<QRegion> AreaChange(const Area& was, const Area& is) const;

    bool m_valid = false;
    QTransform m_mapping;
    std::vector<Area> m_areas;
    const CTileArea* m_active = nullptr;
    bool m_shapeMarks = false;
    const CAreaContour* m_selectedOpening = nullptr;
    QRect m_selectedOpeningBox;
    QRegion m_openings;
    std::vector<const CHLine*> m_selectedLines;
    const CHLine* m_currentLine = nullptr;
};
