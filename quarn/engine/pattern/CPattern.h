#pragma once

#include "pattern/PatternRoles.h"
#include "pattern/CPatternAreaList.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>

class CMissingTileList;
class QPainter;

// A laying pattern: a repeat unit of tiles in pattern space (millimetres, y
// downward) with an origin and two shift vectors; copy (i, j) of the pattern
// lies at origin + i * nextV + j * nextH. The pattern list gives it its id
// and name. Thumbnails of 18 x 18 and 50 x 50 pixels are kept for the
// controls that show patterns.
class CPattern
{
public:
    static constexpr int32_t kSmallThumbnail = 18;
    static constexpr int32_t kLargeThumbnail = 50;

    // Gap from [Pave settings] Gap (5 when not set). The host must outlive
    // the pattern.
    explicit CPattern(PatternRoles host);
    virtual ~CPattern();
    CPattern(const CPattern&) = delete;
    CPattern& operator=(const CPattern&) = delete;

    // ---- Tiles ----
    // Deletes the tiles that lie wholly outside the pattern-design workspace;
    // the number deleted. A removed primary tile is replaced by the leftmost,
    // topmost remaining tile, which the origin follows (originUpdated set);
    // with no tile left the origin is undefined again.
    int32_t RemoveOutsideAreas();
    // Deletes the selected tiles (the view's delete command). A deleted
    // primary tile is replaced as in RemoveOutsideAreas; a defined origin
    // moves to the new primary tile.
    void DeleteSelected();
    // Turns every selected tile by the angle (90, 180 or 270) and rebuilds
    // every tile's shape with the gap.
    void RotateSelected(float angle);
    // A new gap for every tile.
    void SetGap(int32_t newGap);
    // The origin command: origin at the primary tile (chosen again), offsets
    // updated, originUpdated set. False without tiles.
    bool DefineOrigin();

    // ---- Project ----
    // usage := the tile areas laid with this pattern (the host's area list).
    void CountUsage();
    // -1 without an output; else 0 and the size that holds the tiles, the
    // origin and the shift vectors' components, plus twice the gap.
    int32_t GetExtent(QPoint* extent) const;
    // -1 without a list; else adds every tile that no open database holds
    // (kind 3, the pattern's name) and returns how many it added.
    int32_t CollectMissingTiles(CMissingTileList* list) const;

    // ---- Drawing ----
    // In the design view: the tiles with their gap contours, marks and
    // selection, then (origin defined) the origin and both vectors.
    void Draw(QPainter& painter) const;
    // The 24 neighbouring copies (i, j from -2 to 2) cut at the workspace.
    void DrawRepeats(QPainter& painter) const;
    // Into a picture, one pixel per millimetre: tiles shifted by offset, the
    // origin and vectors drawn at originAt; with [JPG export]
    // EnhancedPattern the eight neighbouring copies too.
    void Render(QPainter& painter, QPoint offset, QPoint originAt) const;
    // The gap bounds widened to the vectors' end points; returns the origin
    // relative to their top-left corner.
    QPoint GetPictureBounds(PatternBounds& bounds) const;
    // Renders the small (18) or large (50) thumbnail; an elongated pattern
    // (side ratio above 3) is cropped when asked. False, and no thumbnail of
    // that size, when the picture cannot be made.
    bool MakeThumbnail(bool large, bool cropElongated);
    // Both thumbnails; which = [Thumbnails] PatternsPanelTarget (0 both may
    // crop, 1 the small one, 2 the large one), crop = [Thumbnails]
    // PatternsPanel. True when both were made.
    bool UpdateThumbnail(int32_t which, bool crop);

    PatternRoles& Host() { return m_host; }
    const PatternRoles& Host() const { return m_host; }

    int32_t gap = 5;
    int32_t id = 0;
    // Tile areas laid with the pattern.
    int32_t usage = 0;
    // The origin has been defined; laying needs it.
    bool originUpdated = false;
    QString name;
    CPatternAreaList areas;
    QPoint origin{0, 0};
    QPoint nextV{0, 100};
    QPoint nextH{100, 0};
    // Null when absent (a rendering failed).
    QImage smallThumbnail;
    QImage largeThumbnail;

private:
    void FollowNewPrimary(bool moveOrigin);

    PatternRoles m_host;
};
