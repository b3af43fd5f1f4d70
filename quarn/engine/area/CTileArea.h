#pragma once

#include "area/AreaRect.h"
#include "area/LayingRoles.h"
#include "area/TileAreaRoles.h"
#include "kernel/ObjectKey.h"
#include "kernel/PartPointer.h"
#include "kernel/ProjectObjectPool.h"
#include "polygon/PolygonWithHoles.h"
#include "region/CRegion.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CAreaTile;
class CDecorating;
class CMissingTileList;
class ITextureProgress;
class LayingPlan;
class QBrush;
class QPainter;
class QRegion;
struct CDecorPlacement;

// A dimension label of an outline edge: the edge's length, the anchor of the
// text's top centre and the text angle in degrees.
struct EdgeLabel
{
    float length = 0.0f;
    int32_t x = 0;
    int32_t y = 0;
    float angle = 0.0f;
};

// The decor placement that FindDecorPlacementAt found, with the list nodes
// that hold it.
struct DecorPlacementHit
{
    CDecorating* decor = nullptr;
    std::list<PartPointer<CDecorating*>>::iterator decorNode;
    CDecorPlacement* placement = nullptr;
    std::list<PartPointer<CDecorPlacement*>>::iterator placementNode;
};

// A laying surface: part of a wall, floor or ceiling side covered with one
// tile, two alternating tiles or a pattern. It holds what the laying needs
// and what the last laying left (counts, the cached laying picture), and
// its decors. The outline lives in the subclasses (rectangle, polygon),
// which override the virtual operations; the base class gives each a neutral
// result. Coordinates are plan units; angles degrees; colours 0x00BBGGRR.
class CTileArea : public ProjectPooled
{
public:
    static constexpr int32_t kRectangle = 0;
    static constexpr int32_t kPolygon = 1;
    // paveType
    static constexpr int32_t kNotLaid = 0;
    static constexpr int32_t kOneTile = 1;
    static constexpr int32_t kTwoTiles = 2;
    static constexpr int32_t kPattern = 3;
    // pickKind
    static constexpr int32_t kPickNone = 0;
    static constexpr int32_t kPickVertex = 1;
    static constexpr int32_t kPickEdge = 2;
    static constexpr int32_t kPickVerticalSide = 3;
    static constexpr int32_t kPickHorizontalSide = 4;

    // The host must outlive the area.
    explicit CTileArea(TileAreaRoles host);
    virtual ~CTileArea();
    CTileArea(const CTileArea&) = delete;
    CTileArea& operator=(const CTileArea&) = delete;

    // ---- Virtual operations, in their order ----
    // One texture picture of the area for the host, width x height pixels
    // before the [Domal] TextureQuality reduction, written into the folder
    // (which ends with a path separator). The full path, or "error" after
    // string 53 when the picture cannot be made or saved.
    virtual QString DrawToJPEG(int32_t wallId, int32_t sideIndex, int32_t, int32_t, int32_t, int32_t width,
                               int32_t height, uint32_t background, const QString& textureFolder);
    // Whether DrawToJPEG can make a picture of that size: it keeps at most
    // 512 MB after the [Domal] TextureQuality reduction. Asked before a
    // hand-over writes anything, so that it can be refused whole.
    bool CanDrawToJPEG(int32_t width, int32_t height) const;
    // The outline as host points in metres, y up: x = (px - originX) / 1000,
    // y = (height - py + offsetY) / 1000. Returns the point count.
    virtual int32_t GetPoints(std::vector<HostPoint>& points, int32_t height, int32_t unused, int32_t originX,
                              int32_t offsetY);
    virtual AreaRect GetBoundRect();
    virtual void BlitLaying(QPainter& painter, int32_t x, int32_t y, int32_t size);
    virtual void DrawLayingScaled(QPainter& painter, int32_t offsetX, int32_t offsetY, int32_t divisor);
    virtual void UpdateCoefWork();
    virtual bool SnapSpecial(QPoint point, int32_t tolerance, double& distance);
    virtual bool SnapToVertex(QPoint point, int32_t tolerance, double& distance, QPoint& vertex) const;
    virtual bool SnapToEdge(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                            QPoint& end) const;
    virtual bool SetLayingOrigin(QPoint point);
    virtual bool PickEdge(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot);
    virtual void ClearShape();
    virtual bool AddVertexPolar(bool absolute, float angle, int32_t length);
    // A rectangle hands out the polygon area that replaces it; the caller
    // takes it over.
    virtual bool InsertVertex(CTileArea** replacement, bool useSavedPick);
    virtual bool DeleteVertex(CTileArea** replacement, bool useSavedPick);
    virtual void UpdateBounds();
    virtual void OnShapeChanged();
    virtual void RefreshShape();
    virtual bool HitTest(int32_t x, int32_t y);
    virtual int32_t PickVertex(int32_t x, int32_t y, int32_t tolerance, bool savePick);
    // Without textures the drawing lays the tiles' outlines into the painter,
    // a laying with the caller's roles.
    virtual void Draw(QPainter& painter, LayingRoles laying);
    virtual void DrawExport(int32_t divisor, QPainter& painter, LayingRoles laying);
    virtual void Move(QPoint from, QPoint to);
    virtual void MovePickedVertex(int32_t x, int32_t y, bool useSavedPick);
    virtual void MovePickedEdge(int32_t x, int32_t y, bool useSavedPick);
    virtual bool ContainsPoint(int32_t x, int32_t y);
    virtual void DrawOutline(QPainter& painter) const;
    virtual void DrawOutlineExport(int32_t divisor, QPainter& painter);
    virtual void RestorePickedVertex(bool fromSaved);
    virtual void PrepareOutline();
    virtual int32_t ReturnZero(int32_t, int32_t);
    virtual void BuildDeviceRegion(const QPainter& painter);
    virtual void BuildDeviceRegionScaled(int32_t divisor, const QPainter& painter);
    // The device pixels that Draw covers with the laying, opaque whatever
    // lies under them, so that nothing need be drawn there first; empty when
    // the laying is not shown or not drawn as the view's tiles. Needs the
    // device region and the openings' region built with this painter's
    // mapping. The edges may be a pixel off, as the clip goes through the
    // painter's mapping and back.
    QRegion OpaqueLayingPixels(const QPainter& painter) const;
    // The laying alone as the view draws it at the painter's mapping (plan
    // units to device pixels, moved and scaled only on the screen): with
    // textures the plan's tiles, without them the outlines laid for the part
    // the painter's clip shows, over a ground the caller filled. The clip
    // bounds the work, not the area's size. Nothing for an area unlaid.
    void DrawShownLaying(QPainter& painter, LayingRoles laying);
    virtual void BuildDimensionLabels();
    virtual void CollectIntersections(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<QPoint>& points);
    virtual void CollectEdgeMidpoints(std::vector<QPoint>& points);

    // ---- Area pictures and host textures ----
    // One picture of the area's bounding rectangle reduced by the divisor,
    // the laying drawn on the background colour; null when it cannot be made.
    QImage ExportPicture(uint32_t background, int32_t divisor);
    // The same picture saved: 0, or -1 when it cannot be made or saved.
    int32_t ExportImage(const QString& fileName, uint32_t background, int32_t divisor);
    // Cuts a wall side of width x height pixels of the cached laying picture
    // into square pieces of [Domal] SplitSegment and writes one texture file
    // per piece ("<column>_<row>" in front of the name), advancing the host's
    // progress bar (when given) once per piece. Pieces that cannot be made or
    // saved are counted in errors; the rest are still written. Returns the
    // file name shared by the pieces, without folder and prefix.
    QString DrawToJPEGSplit(int32_t wallId, int32_t sideIndex, uint32_t background, const QString& textureFolder,
                            int32_t& columns, int32_t& rows, int32_t& errors, ITextureProgress* progress,
                            float progressShare, int32_t progressBase, int32_t width, int32_t height);

    // ---- Laying ----
    // Lays the area with the caller's roles: into its cached laying picture
    // without a painter, as tile outlines into the painter (plan
    // coordinates) with one; counts the whole and cut tiles while countOnly
    // is set (CountTiles).
    void LayTiles(LayingRoles laying, QPainter* painter);
    // Clears the decors' counts and lays in count mode. An area that is not
    // laid counts 0.
    void CountTiles(LayingRoles laying);

    // ---- Tiles ----
    // Replaces the primary tile by a copy of the source; an unlaid area
    // becomes a one-tile area, and a secondary tile of another size goes.
    void SetPrimaryTile(const CAreaTile& source);
    // The same, then an area laid with its tiles (not a pattern) is laid.
    void SetPrimaryTile(const CAreaTile& source, LayingRoles relay);
    // Replaces the secondary tile by a copy; the area becomes a two-tile
    // area and is laid.
    void SetSecondaryTile(const CAreaTile& source, LayingRoles laying);
    void ReleaseLayingPlan();
    // The laying of the whole bounding box at 1 pixel per millimetre, made
    // for outputs that need all of it; null without a laying plan.
    QImage LayingPicture();
    void ReleaseTiles();
    void ReleasePrimaryTile();
    void ReleaseSecondaryTile();
    // Takes over the laying of the source, the laying origin kept in its
    // place relative to the bounding rectangle; laid again (a pattern only
    // with textures shown).
    void TakeOverLayingFrom(const CTileArea& source, LayingRoles laying);
    // Copies the base data (not the wall binding, pictures, regions and
    // labels) to the target.
    void CopyBaseTo(CTileArea& target) const;
    bool LiesOnWall() const;
    // False for no area.
    bool ContainsArea(const CTileArea* other) const;
    // Adds the tiles whose catalogue record was not found; -1 without a
    // list, else the number added.
    int32_t CollectMissingTiles(CMissingTileList* list) const;
    // The number of the area's tiles from the tile database of that number.
    int32_t CountDatabaseUses(int32_t databaseNumber) const;
    void ReloadTextures();

    // ---- Decors ----
    void MoveDecors(int32_t dx, int32_t dy);
    void RotateDecors(float angleDifference);
    // The first placement whose position (relative to the bounding
    // rectangle's top-left with the flag) lies in the region.
    std::optional<DecorPlacementHit> FindDecorPlacementAt(const CRegion& region, bool relative);
    // Every placement moves by (to - from), each with an undo record.
    void ShiftDecors(QPoint from, QPoint to);
    // Copies of the source's decors, each placement moved by the offset;
    // they come out in reverse order.
    static void CopyDecorsFrom(const CTileArea& source, CTileArea& target, const QPoint* offset);
    int32_t AddDecor(CDecorating* decor);
    void RemoveAllDecors();
    // False for an index outside the list; the decor leaves the list but is
    // not deleted (the caller keeps it for undo).
    bool RemoveDecor(int32_t index);

    // ---- Decor editing (the view's decor tools; plan coordinates) ----
    // Places the tile as a decor at the point, or turns or replaces the
    // placement already there; a tile of another shape or size is refused
    // with string 56. The next laying confirms or undoes it.
    void PlaceDecor(const CAreaTile& tile, float angle, int32_t x, int32_t y);
    bool DeleteDecorAt(int32_t x, int32_t y);
    // Turns the placement under the point by 90 (square tile) or 180 degrees.
    bool RotateDecorAt(int32_t x, int32_t y);
    // Records the placement under the point as the picked one.
    bool HitDecor(int32_t x, int32_t y);
    // Moves (or copies) the picked placement to the point.
    bool MoveDecor(int32_t x, int32_t y, bool copy);
    // A placement with a placed outline lies under the point.
    bool DecorAt(int32_t x, int32_t y);
    // The first placement under the point; mask: MatchesAt of its decor's
    // tile against the tile at the two angles.
    std::optional<DecorPlacementHit> FindPlacementUnder(QPoint point, const CAreaTile& tile, float angle,
                                                        int32_t& mask);

    // ---- Decor matching (the laying) ----
    void ClearDecorMarks();
    // The laid tile (its outline at its place, count + 1 points) in a pass
    // that does not paint: the decor that takes it, or false.
    bool MatchDecorOutline(const CAreaTile& tile, const QPoint* outline, int32_t count, CDecorating*& decor);
    // The same in a painting pass, the tile given also by its region.
    bool MatchDecorRegion(const CAreaTile& tile, const QPoint* outline, int32_t count, const CRegion& region,
                          CDecorating*& decor);
    // Placements that no laid tile took in the last laying.
    int32_t CountDecors() const;
    // Removes those placements, each with an undo record.
    void ApplyDecors();
    // Paints the view's decor tile (decorTile at decorAngle) on a laid tile
    // crossed by the decor stroke; 1 when the tile refuses it, else 0.
    int32_t PaintDecorOnTile(const CAreaTile& tile, const CRegion& region, const QPoint* outline, int32_t count);
    // A match refused a pending decor action that only the undo buffer can
    // take back; the laying restores the buffer when it has finished.
    bool decorUndoPending = false;

    // ---- Host, labels and marks ----
    // The visible region's polygons as host polygons (as GetPoints); 0, or
    // -1 without a list.
    int32_t ExportClipPolygons(HostPolygonList* list, int32_t height, int32_t originX, int32_t offsetY) const;
    void SetLayingAngleTowards(QPoint point);
    void DrawLayingOrigin(QPainter& painter, bool pickedMark) const;
    void RenderLayingOrigin(int32_t divisor, QPainter& painter, bool pickedMark) const;
    void DrawLabel(QPainter& painter) const;
    // "[7]", or "[7 Sokl]" with a name.
    QString FormatAreaLabel() const;

    TileAreaRoles& Host() { return m_host; }
    const TileAreaRoles& Host() const { return m_host; }

    // ---- Fields ----
    // Names this area in undo records.
    const ObjectKey key;
    bool bDecoratings = false;
    // Owned.
    std::list<PartPointer<CDecorating*>> decors;
    float coefWork = 1.0f;
    float perimeter = 0.0f;
    bool turnTile = false;
    bool rndRot = false;
    PartPointer<std::unique_ptr<CAreaTile>> primaryTile;
    PartPointer<std::unique_ptr<CAreaTile>> secondaryTile;
    float ambient = 0.7f;
    float diffuse = 0.7f;
    float mirror = 0.25f;
    float lustre = 0.2f;
    uint8_t tileColor[3] = {255, 255, 255};
    uint8_t mirrorColor[3] = {255, 255, 255};
    // The tiles' pictures turned for random rotation (the laying's).
    std::vector<QImage> primRotations;
    bool primTileRndRot = false;
    std::vector<QImage> secRotations;
    bool secTileRndRot = false;
    int32_t primRotationCount = 0;
    int32_t secRotationCount = 0;
    int32_t patternID = -1;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t paveType = kNotLaid;
    int32_t offsetType = 0;
    // What the last laying with textures laid; none after a laying into a
    // painter or without textures.
    std::shared_ptr<const LayingPlan> layingPlan;
    QPoint layingOrigin;
    bool countOnly = false;
    // The area list's counts revision at this area's last count by
    // CountAll; 0 before any (see CTileAreaList::CountsChanged).
    uint64_t countedRevision = 0;
    int32_t primTileCount = 0;
    int32_t primTileCountCut = 0;
    int32_t secTileCount = 0;
    int32_t secTileCountCut = 0;
    // One entry per pattern tile; none without a pattern laying.
    std::vector<uint8_t> patternTileRndRot;
    std::vector<std::pair<int32_t, int32_t>> patternTileCounts;
    int32_t paveRefX = 20;
    int32_t paveRefY = 20;
    float paveAngle = 0.0f;
    uint32_t gapColor = 0;
    int32_t gap = 0;
    bool picked = false;
    bool shapeDefined = false;
    bool shapeChanged = false;
    // The area list's chain toward the top and toward the bottom.
    PartPointer<CTileArea*> nextArea;
    PartPointer<CTileArea*> prevArea;
    QString sID;
    int32_t iID = 1;
    int32_t type = kRectangle;
    float surface = 0.0f;
    bool isTiled = false;
    bool isReshaping = false;
    std::optional<CRegion> visibleRegion;
    std::optional<CRegion> outlineRegion;
    std::optional<CRegion> deviceRegion;
    AreaRect boundRect;
    AreaRect layingRect;
    AreaRect rowRect;
    std::optional<CRegion> rowRegion;
    int32_t level = 0;
    int32_t pickIndex = 0;
    int32_t pickKind = kPickNone;
    QPoint pickPoint;
    bool replacedByPolygon = false;
    QString hostTexture;
    int32_t wallId = 0;
    int32_t construction = 0;
    // The side of the wall outline the area was assigned to, and its kind's
    // name ("Stěna", ...).
    int32_t sideIndex = 0;
    QString constructionName;
    bool isUserWallId = false;
    int32_t userWallId = 0;
    int32_t userSideIndex = 0;
    int32_t userIcType = 0;
    bool planMode = false;
    int32_t decorMode = 0;
    QPoint pickedPosition;
    // The placement the decor tool picked and its decor, const to a const
    // area; each null or one of the area's own.
    PartPointer<CDecorPlacement*> pickedPlacement;
    PartPointer<CDecorating*> pickedDecor;
    bool showSavedPick = false;
    int32_t savedPickKind = kPickNone;
    QPoint savedPickPoint;
    int32_t savedPickIndex = 0;
    bool noWallCrop = true;
    bool noHoleCrop = false;
    bool changeDMOrientation = false;
    bool autoCoefWork = true;
    int32_t paveRefTileVertex = 1;
    int32_t paveRefOffsetX = 0;
    int32_t paveRefOffsetY = 0;
    int32_t cornerShift = 0;
    bool askInvalidDecors = true;
    // The view's current decor tile; not owned, only read.
    const CAreaTile* decorTile = nullptr;
    float decorAngle = 0.0f;
    QPoint decorStroke[2];
    std::vector<QPoint> workOutline;
    IntPolygonList clipPolygons;
    QPoint wallRefPoint;
    std::vector<EdgeLabel> edgeLabels;

    // The laying is not hidden by the view settings (its own, the active
    // area's reshaping, the picked areas' alone).
    bool IsLayingShown() const;

protected:
    // Shared by the rectangle and the polygon.
    bool HitTestOutline(int32_t x, int32_t y) { return ContainsPoint(x, y); }
    bool SetLayingOriginOnEdge(QPoint point);
    void BlitLayingBitmap(QPainter& painter, int32_t x, int32_t y, int32_t size) const;
    AreaRect BoundRectAfterUpdate();
    // The first edge of the closed outline nearer than 4 units.
    static bool PickEdgeOf(const std::vector<QPoint>& outline, int32_t x, int32_t y, int32_t& dx, int32_t& dy,
                           QPoint& foot);
    static bool SnapToVertexOf(const std::vector<QPoint>& outline, QPoint point, int32_t tolerance, QPoint& vertex);
    static bool SnapToEdgeOf(const std::vector<QPoint>& outline, QPoint point, int32_t tolerance, double& distance,
                             QPoint& foot, QPoint& start, QPoint& end);
    // Host points of the outline: x = (px - originX) / 1000, y = (height -
    // py + offsetY) / 1000 in single precision.
    static std::vector<HostPoint> ToHostPoints(const std::vector<QPoint>& outline, int32_t height, int32_t originX,
                                               int32_t offsetY);
    // The empty undo buffer then one shape record of this area: its old
    // outline, or (kind 2) the area that replaces it.
    void RecordShapeUndo(int32_t shapeKind, std::vector<QPoint> outline, CTileArea* replacement = nullptr);
    // Stores the pick (and with savePick the remembered pick); returns kind.
    int32_t StorePick(int32_t index, int32_t kind, QPoint at, bool savePick);
    int32_t ClearPick(bool savePick);
    // With fromSaved the pick becomes the remembered one; then the pick is
    // remembered, with the picked vertex's point.
    void RestorePick(bool fromSaved, const std::vector<QPoint>& vertices);

    // Drawing shared by both outlines (divisor 1 for the view). The outline
    // is drawn filled; the white fill under a laying drawn without textures
    // is the white polygon.
    void DrawArea(QPainter& painter, int32_t divisor, const std::vector<QPoint>& outline,
                  const std::vector<QPoint>& whitePolygon, LayingRoles laying);
    // The outline and its vertex marks; highlightedSide draws that side of
    // the outline in the PickSeg pen (-1 none).
    void DrawOutlineMarks(QPainter& painter, double markSize, const std::vector<QPoint>& outline,
                          const std::vector<QPoint>& vertices, int32_t highlightedSide) const;
    bool OutlineMarksShown(const QPainter& painter) const;
    // The laying stretched into the rectangle or copied, rendered a band at
    // a time.
    void DrawLayingBitmapScaled(QPainter& painter, int32_t offsetX, int32_t offsetY, int32_t divisor);
    // Device-unit region of the points (each divided by the divisor).
    static CRegion DeviceRegionOf(const std::vector<QPoint>& points, int32_t divisor, const QPainter& painter);

private:
    void ReplaceTile(PartPointer<std::unique_ptr<CAreaTile>>& slot, const CAreaTile& source);
    void AddPlacementUndo(CDecorPlacement* placement, CDecorating* decor);
    void DrawOriginMark(QPainter& painter, QPointF origin, double scale, bool pickedMark) const;
    // Message 49 when (a part of) the laying's picture could not be made.
    void ReportUnmadeLaying(bool made);
    void DrawLaying(QPainter& painter, int32_t divisor, const std::vector<QPoint>& whitePolygon,
                    const QRegion& openings, LayingRoles laying);
    // The laying at divisor 1: on the screen each visible tile's picture
    // scaled to the zoom (from a cache that survives redraws); printed and
    // exported pictures from the laying rendered at 1 px/mm band by band.
    void DrawLayingAtZoom(QPainter& painter, QPoint origin);
    bool DrawsPlannedTiles(const QPainter& painter) const;
    void DrawPlannedTiles(QPainter& painter, QPoint origin);

    TileAreaRoles m_host;
};

// "%.0f" of a length.
QString FormatLength(float length);

// Fills the region (in the painter's units) with the brush; without a brush
// nothing is filled.
void FillRegionWith(const CRegion& region, const QBrush* brush, QPainter& painter);
