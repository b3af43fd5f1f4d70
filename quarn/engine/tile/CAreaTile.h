#pragma once

#include "CPoint2D.h"
#include "kernel/PartPointer.h"
#include "kernel/ProjectObjectPool.h"
#include "tile/AreaTileRoles.h"
#include "region/CRegion.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
struct OutlineBox;

// One catalogue tile as a project uses it: its catalogue identity and texts,
// its size in millimetres, corner cuts and outline, symmetry class, lighting,
// and three pictures made from its texture file: as loaded, stretched to one
// pixel per millimetre (the scaled picture, turned by the tile rotation) and
// turned to the laying angle. Tile geometry is in millimetres with the origin
// at the tile's top-left corner, y downward; the pictures use the same
// orientation. 24-bit pictures are QImage::Format_BGR888.
class CAreaTile : public ProjectPooled
{
public:
    // Bits of the comparison masks.
    static constexpr int32_t kSameShape = 1;
    static constexpr int32_t kSameSize = 2;
    static constexpr int32_t kSameCatalogueTile = 4;
    static constexpr int32_t kSameRotation = 8;
    // Resource bitmaps that stand in for a texture that cannot be loaded.
    static constexpr int32_t kPlaceholderNoDatabase = 295;
    static constexpr int32_t kPlaceholderNotLoaded = 141;
    static constexpr int32_t kMaxOutlinePoints = 8;
    static constexpr int32_t kIconSize = 30;

    // The host gives the tile its texture folders, settings and placeholders;
    // it must outlive the tile.
    explicit CAreaTile(AreaTileRoles host);
    virtual ~CAreaTile();
    CAreaTile(const CAreaTile&) = delete;
    CAreaTile& operator=(const CAreaTile&) = delete;

    // ---- Copy and release ----
    // Copies the catalogue data, sizes, corners, lighting, database fields,
    // rotation, preview size and outline (not the trim coefficient); clears
    // the list links; then takes over or builds the preview and the scaled
    // picture.
    void CopyFrom(const CAreaTile& source);
    // Builds the preview and the scaled picture as a copy of an unprepared
    // tile builds its own; the copies of a prepared tile share its pictures.
    void PreparePictures();
    // Frees the point arrays, the three pictures and the clip region.
    void FreeImages();
    void ReloadTexture();

    // ---- Geometry and catalogue ----
    void BuildOutline();
    // 0 (no symmetry), 1 (the same after a half turn) or 2 (after a quarter
    // turn); also stored in `symmetry`.
    int32_t GetSymmetry();
    OutlineBox GetOutlineBounds() const;
    void ComputePreviewSize();
    void BuildPixelOutline();
    // [Default paths] TextureDir \ the database's texture folder \ texture
    // file; empty when the tile has no database.
    QString GetTexturePath() const;
    // False (and a 48 x 48 placeholder as the loaded picture) when the
    // texture file cannot be loaded.
    bool LoadTexture();
    int32_t Compare(const CAreaTile& other) const;
    // Whether the other tile laid at the angle could replace this tile at its
    // own rotation.
    int32_t MatchesTile(const CAreaTile& other, float angle) const;
    // The same with this tile at angle b in place of its rotation.
    int32_t MatchesAt(const CAreaTile& other, float a, float b) const;

    // ---- Pictures and painting ----
    void BuildScaledOutline();
    bool BuildScaledPicture();
    bool CopyScaledPicture(const CAreaTile& source);
    bool RebuildScaledPicture();
    // Turns the scaled picture and outline by 0, 90, 180 or 270 degrees; any
    // other angle does nothing.
    void TurnPicture(float angle);
    // Angle 0 <= theta < 360. The result is the position of the picture's
    // bottom-left corner inside the turned picture, (0, 0) without a scaled
    // picture.
    QPoint PrepareTurnedPicture(float theta, bool extraTurn);
    QPoint PrepareTurnedOutline(float theta, bool extraTurn);
    // Paints the turned picture at (x, y) clipped to the tile's outline, or
    // its outline when textures are off; in count mode only tests the tile
    // against the area region. True only in count mode for a tile that
    // meets the region.
    bool PaintAt(QPainter* painter, int32_t x, int32_t y, bool countMode, const CRegion* areaRegion, bool& cut);
    // The 30 x 30 tile-list icon; made only when missing.
    bool MakeIcon();
    void DropIcon() { m_icon = QImage(); }

    // ---- Catalogue data ----
    float scaledRotation = 0.0f;
    // Kept by the pattern code; turns the scaled picture back.
    float turnBackAngle = 0.0f;
    float coefTrimm = 1.0f;
    float tileRotation = 0.0f;
    bool square = false;
    // The links of the list that holds the tile: a const tile hands its
    // neighbours out const.
    PartPointer<CAreaTile*> prev;
    PartPointer<CAreaTile*> next;
    QString title;
    QString description;
    bool visible = true;
    int32_t catalogueId = 0;
    // Index into the document's open databases; -1: none (also a tile read
    // from a file that was not found in the catalogue).
    int32_t databaseNumber = -1;
    QString databaseName;
    CPoint2D outline[kMaxOutlinePoints];
    int32_t count = 0;
    float width = 0.0f;
    float height = 0.0f;
    // Folder part and file name, relative to the database's texture folder.
    QString textureFile;
    QString serie;
    QString family;
    QString brand;
    QString brandFull;
    QString material;
    QString gloss;
    QString type;
    QString structure;
    QString supplyNumber;
    // Whole millimetres; exchanged while the tile rotation is 90 or 270.
    uint32_t pixelWidth = 0;
    uint32_t pixelHeight = 0;
    int32_t familyId = 0;
    int32_t serieId = 0;
    int32_t brandId = 0;
    bool lRev = false;
    bool rRev = false;
    uint8_t cornerCode = 0;
    int32_t cornerXY = 0;
    float chamfer = 0.0f;
    int32_t shape = 0;
    float ambient = 0.7f;
    float diffuse = 0.7f;
    float mirror = 0.25f;
    float lustre = 0.2f;
    uint8_t tileColor[3] = {255, 255, 255};
    uint8_t mirrorColor[3] = {255, 255, 255};
    // Why the tile is not the catalogue's: the presence bits of its file
    // element and the catalogue lookup's reasons; 0 for a tile taken from its
    // database.
    uint8_t loadResult = 0;
    float price = 0.0f;
    QString currency;
    int32_t symmetry = 0;

    AreaTileRoles& Host() { return m_host; }
    const AreaTileRoles& Host() const { return m_host; }

    // ---- Prepared state ----
    bool IsPreviewPrepared() const { return m_previewPrepared; }
    int32_t PreviewWidth() const { return m_previewWidth; }
    int32_t PreviewHeight() const { return m_previewHeight; }
    const std::vector<QPoint>& PreviewOutline() const { return m_previewOutline; }
    const std::vector<QPoint>& ScaledOutline() const { return m_scaledOutline; }
    const std::vector<QPoint>& TurnedOutline() const { return m_turnedOutline; }
    const std::vector<QPoint>& PaintedOutline() const { return m_paintedOutline; }
    const QImage& LoadedPicture() const { return m_loadedPicture; }
    const QImage& ScaledPicture() const { return m_scaledPicture; }
    const QImage& TurnedPicture() const { return m_turnedPicture; }
    QSize TurnedExtent() const { return m_turnedExtent; }
    QPoint ReferenceCorner() const { return m_referenceCorner; }
    QPoint TopLeftCorner() const { return m_topLeftCorner; }
    float CachedAngle() const { return m_cachedAngle; }
    bool IsTurnedPictureValid() const { return m_turnedValid; }
    const CRegion& ClipRegion() const { return m_clipRegion; }
    const QImage& Icon() const { return m_icon; }

private:
    // Pixels per millimetre that fit an outline extent into a picture side;
    // 0 for an outline without extent.
    static double ScaleToPixels(int32_t pixels, float extent);
    void PreparePreview();
    float EffectiveAngle(float theta, bool extraTurn) const;
    void PrepareUnturned();
    void TurnOutline(std::vector<QPoint>& points, double radians, int32_t w, int32_t h) const;
    void ComputeCorners(float theta);
    bool StretchLoadedPicture();
    bool TurnScaledPicture(float angle);
    bool SidesAgree(const CAreaTile& other, float thisAngle, float otherAngle) const;
    int32_t MatchShapeAndCatalogue(const CAreaTile& other, float thisAngle, float otherAngle) const;

    AreaTileRoles m_host;
    float m_cachedAngle = -1.0f;
    bool m_turnedValid = true;
    QPoint m_referenceCorner;
    QPoint m_topLeftCorner;
    CRegion m_clipRegion;
    bool m_previewPrepared = false;
    std::vector<QPoint> m_turnedOutline;
    std::vector<QPoint> m_paintedOutline;
    std::vector<QPoint> m_previewOutline;
    std::vector<QPoint> m_scaledOutline;
    QSize m_turnedExtent;
    int32_t m_previewWidth = 0;
    int32_t m_previewHeight = 0;
    QImage m_loadedPicture;
    QImage m_scaledPicture;
    QImage m_turnedPicture;
    QImage m_icon;
};

// A new tile of the same host with CopyFrom of the tile; null for none.
std::unique_ptr<CAreaTile> CopyOfTile(const CAreaTile* tile);
