/*
 * Copies a catalogue tile, derives its outline and preview, loads its texture and compares it with
 * other tiles. Preparation runs in a fixed order: the preview size comes from the whole millimetre
 * size, the pixel outline from that size and the millimetre outline, then the texture is loaded,
 * and the scaled picture follows. BuildOutline has to have filled the outline before that.
 * CopyFrom takes over pictures that a prepared source already has and otherwise runs the same
 * steps. The comparisons change nothing and answer with a mask of the kSame bits.
 */
#include "tile/CAreaTile.h"

#include "tile/AreaTileRoles.h"
#include "host/IEngineSettings.h"
#include "host/ITileCatalogue.h"
#include "kernel/PlanGeometry.h"
#include "kernel/TileOutline.h"
#include "tile/TileTextureFile.h"

#include "PictureFile.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace {

constexpr int32_t kPreviewSide = 120;

// Exact comparisons: an angle of 360 or -90 counts neither as a quarter nor as a half turn, so
// angles must already be brought to 0, 90, 180 or 270.
bool IsQuarterTurn(float angle) { return angle == 90.0f || angle == 270.0f; }
bool IsHalfTurn(float angle) { return angle == 0.0f || angle == 180.0f; }

// The stand-in for a missing texture, in the tiles' format, shared by every
// tile that shows it: otherwise each area of a project whose catalogue is
// missing holds a picture of its own and the paint engine that filled it
// (some 9 KB). The catalogue's bitmap of the id is asked each time, so a
// catalogue that answers another picture is followed.
QImage SharedPlaceholder(const ITileCatalogue& catalogue, int32_t id)
{
    struct Shared
    {
        QImage bitmap;  // as the catalogue gave it; null when it gave none
        QImage picture; // what the tiles hold
    };
    static std::mutex lock;
    static std::map<int32_t, Shared> shared;
    const QImage bitmap = catalogue.ResourceBitmap(id);
    // Guards only the map; the catalogue has already been asked, outside the lock.
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = shared.find(id);
    // QImage compares contents, so an equal bitmap in a new object still finds the entry. Two null
    // images are equal too, so a catalogue without the bitmap keeps sharing one grey square.
    if (found != shared.end() && found->second.bitmap == bitmap)
        return found->second.picture;
    QImage picture = bitmap;
    if (picture.isNull()) {
        // Filled in a format Qt fills without a paint engine.
        picture = QImage(48, 48, QImage::Format_RGB32);
        picture.fill(Qt::gray);
    }
    picture = picture.convertToFormat(QImage::Format_BGR888);
    // Replaces the entry when the catalogue's bitmap has changed. Tiles that hold the former
    // picture keep it, since QImage shares its pixels by reference count.
    shared[id] = {bitmap, picture};
    return picture;
}

} // namespace

CAreaTile::CAreaTile(AreaTileRoles host) : m_host(host) {}

CAreaTile::~CAreaTile()
{
    FreeImages();
}

// Copies member by member, so a new data field reaches copies only when it is added here too.
void CAreaTile::CopyFrom(const CAreaTile& source)
{
    scaledRotation = source.scaledRotation;
    turnBackAngle = source.turnBackAngle;
    tileRotation = source.tileRotation;
    square = source.square;
    // The copy belongs to no list yet; taking the source's links would point it at neighbours that
    // don't know it.
    prev = next = nullptr;
    title = source.title;
    description = source.description;
    catalogueId = source.catalogueId;
    databaseNumber = source.databaseNumber;
    databaseName = source.databaseName;
    std::copy(std::begin(source.outline), std::end(source.outline), std::begin(outline));
    count = source.count;
    width = source.width;
    height = source.height;
    textureFile = source.textureFile;
    serie = source.serie;
    family = source.family;
    brand = source.brand;
    brandFull = source.brandFull;
    material = source.material;
    gloss = source.gloss;
    type = source.type;
    structure = source.structure;
    supplyNumber = source.supplyNumber;
    pixelWidth = source.pixelWidth;
    pixelHeight = source.pixelHeight;
    familyId = source.familyId;
    serieId = source.serieId;
    brandId = source.brandId;
    lRev = source.lRev;
    rRev = source.rRev;
    cornerCode = source.cornerCode;
    cornerXY = source.cornerXY;
    chamfer = source.chamfer;
    shape = source.shape;
    ambient = source.ambient;
    diffuse = source.diffuse;
    mirror = source.mirror;
    lustre = source.lustre;
    std::copy(std::begin(source.tileColor), std::end(source.tileColor), std::begin(tileColor));
    std::copy(std::begin(source.mirrorColor), std::end(source.mirrorColor), std::begin(mirrorColor));
    loadResult = source.loadResult;
    price = source.price;
    currency = source.currency;
    symmetry = source.symmetry;
    m_previewWidth = source.m_previewWidth;
    m_previewHeight = source.m_previewHeight;

    // An empty preview outline means that the source was never prepared, was freed or has no
    // outline points. The copy then prepares its own, which also replaces the preview size copied
    // above.
    if (source.m_previewOutline.empty()) {
        PreparePreview();
    } else {
        m_previewOutline = source.m_previewOutline;
        // The same texture through the same catalogue: the picture is shared,
        // not read again for every area that lays the tile.
        if (&source.m_host.catalogue == &m_host.catalogue && !source.m_loadedPicture.isNull())
            m_loadedPicture = source.m_loadedPicture;
    }
    // Both the outline and the picture are needed to take over the scaled state. This comes after
    // the preview step because the loaded picture is what gets stretched.
    if (!source.m_scaledOutline.empty() && !source.m_scaledPicture.isNull())
        CopyScaledPicture(source);
    else
        BuildScaledPicture();
}

void CAreaTile::PreparePictures()
{
    PreparePreview();
    BuildScaledPicture();
}

void CAreaTile::PreparePreview()
{
    ComputePreviewSize();
    BuildPixelOutline();
    LoadTexture();
    m_previewPrepared = true;
}

// Dropping a picture here releases only this tile's share; other tiles holding the same pixels
// keep them. The cached angle becomes -1, outside the range of laying angles, so none can match
// it. A later CopyFrom of this tile finds nothing to take over and prepares the copy itself. The
// icon stays, as DropIcon handles it.
void CAreaTile::FreeImages()
{
    m_turnedOutline.clear();
    m_paintedOutline.clear();
    m_previewOutline.clear();
    m_scaledOutline.clear();
    m_loadedPicture = QImage();
    m_scaledPicture = QImage();
    m_turnedPicture = QImage();
    m_clipRegion = CRegion();
    m_previewPrepared = false;
    // Nothing turned is cached any more.
    m_cachedAngle = -1.0f;
    m_turnedValid = true;
}

void CAreaTile::ReloadTexture()
{
    // Marks the turned picture as outdated, because it still shows the former texture.
    m_turnedValid = false;
    m_loadedPicture = QImage();
    ComputePreviewSize();
    BuildPixelOutline();
    LoadTexture();
    m_previewPrepared = true;
    RebuildScaledPicture();
    // MakeIcon works only when the icon is missing, so it is dropped for the new texture to appear
    // there.
    m_icon = QImage();
}

// ---- Geometry ----------------------------------------------------------------

void CAreaTile::BuildOutline()
{
    // Corner bits are 1 top left, 2 top right, 4 bottom right and 8 bottom left. A cut corner adds
    // two points and a plain one adds one, so the count never passes the 8 that the array holds.
    // Width 100, height 50, cut 10 and code 1 give (0,10), (10,0), (100,0), (100,50), (0,50).
    const float w = width, h = height, c = static_cast<float>(cornerXY);
    count = 0;
    auto add = [this](float x, float y) { outline[count++] = CPoint2D(x, y); };
    if (cornerCode == 0) {
        add(0, 0), add(w, 0), add(w, h), add(0, h);
        return;
    }
    // Clockwise on the screen from the top-left corner; an inverted side is
    // set in by c between its cut corners.
    if (!(cornerCode & 1))
        add(0, 0);
    else if (lRev)
        add(c, c), add(0, 0);
    else
        add(0, c), add(c, 0);
    if (!(cornerCode & 2))
        add(w, 0);
    else if (rRev)
        add(w, 0), add(w - c, c);
    else
        add(w - c, 0), add(w, c);
    if (!(cornerCode & 4))
        add(w, h);
    else if (rRev)
        add(w - c, h - c), add(w, h);
    else
        add(w, h - c), add(w - c, h);
    // With code 9 and lRev the outline ends in (0,h), (c,h-c) and closes to its first point (c,c),
    // so the left side runs at x = c between two pointed corners.
    if (!(cornerCode & 8))
        add(0, h);
    else if (lRev)
        add(0, h), add(c, h - c);
    else
        add(c, h), add(0, h - c);
}

int32_t CAreaTile::GetSymmetry()
{
    const bool b1 = cornerCode & 1, b2 = cornerCode & 2, b4 = cornerCode & 4, b8 = cornerCode & 8;
    const bool plain = cornerCode == 0 || cornerCode == 15;
    // Differing sides rule out any symmetry, so they are tested first. After that, four equal
    // corners on a square without inverted sides give 2, and four equal corners otherwise, or one
    // diagonal pair such as code 5 (1 + 4), give 1. Two neighbouring cuts such as code 3 give 0.
    if (lRev != rRev)
        symmetry = 0;
    else if (plain && !lRev && !rRev && square)
        symmetry = 2;
    else if (plain || (b1 && b4 && !b2 && !b8) || (b2 && b8 && !b1 && !b4))
        symmetry = 1;
    else
        symmetry = 0;
    return symmetry;
}

OutlineBox CAreaTile::GetOutlineBounds() const
{
    return OutlineBounds(outline, count);
}

double CAreaTile::ScaleToPixels(int32_t pixels, float extent)
{
    // One less than the pixel count, so that the far edge falls on the last pixel and not beyond
    // it: 120 pixels over 200 mm give 119 / 200 = 0.595.
    return extent > 0.0f ? (pixels - 1) / double(extent) : 0.0;
}

// The longer side gets 120 pixels and the other follows in proportion. Rounding up keeps a thin
// tile visible: 1000 x 3 gives 0.36 and so 1 pixel. Equal sides, including 0 x 0, take the first
// branch, and the others divide by the larger side, so there is no division by zero.
void CAreaTile::ComputePreviewSize()
{
    const double w = pixelWidth, h = pixelHeight;
    if (pixelWidth == pixelHeight) {
        m_previewWidth = m_previewHeight = kPreviewSide;
    } else if (pixelWidth > pixelHeight) {
        m_previewWidth = kPreviewSide;
        m_previewHeight = static_cast<int32_t>(std::ceil(h / w * kPreviewSide));
    } else {
        m_previewHeight = kPreviewSide;
        m_previewWidth = static_cast<int32_t>(std::ceil(w / h * kPreviewSide));
    }
}

void CAreaTile::BuildPixelOutline()
{
    const OutlineBox box = GetOutlineBounds();
    const double sx = ScaleToPixels(m_previewWidth, box.maxX - box.minX);
    const double sy = ScaleToPixels(m_previewHeight, box.maxY - box.minY);
    m_previewOutline.clear();
    // Points are scaled but not shifted, which relies on the outline starting at the tile's
    // origin.
    for (int32_t i = 0; i < count; ++i)
        m_previewOutline.emplace_back(static_cast<int32_t>(std::floor(sx * outline[i].x)),
                                      static_cast<int32_t>(std::floor(sy * outline[i].y)));
    // Repeats the first point to close the polygon, so a plain tile has 5 points. Without points
    // there is no front to repeat.
    if (count > 0)
        m_previewOutline.push_back(m_previewOutline.front());
}

QString CAreaTile::GetTexturePath() const
{
    QString folder;
    // The -1 is tested first, so the catalogue is never asked for a database that isn't there. A
    // failed folder lookup also gives the empty path, which LoadTexture treats like a tile without
    // a database.
    if (databaseNumber == -1 || !m_host.catalogue.TileDatabaseTextureFolder(databaseNumber, folder))
        return QString();
    return m_host.settings.SettingValue("Default paths", "TextureDir") + "\\" + folder + "\\" + textureFile;
}

// Leaves a picture in place on failure too, which is why the preparing methods can ignore the
// result.
bool CAreaTile::LoadTexture()
{
    const std::optional<QString> file = TileTextureFile(*this);
    const QImage loaded = file ? ReadPictureFile(*file).picture : QImage();
    if (!loaded.isNull()) {
        // Brings the file's picture to the same format as the placeholder, so later steps meet
        // just one.
        m_loadedPicture = loaded.convertToFormat(QImage::Format_BGR888);
        return true;
    }
    m_loadedPicture = SharedPlaceholder(m_host.catalogue,
                                        GetTexturePath().isEmpty() ? kPlaceholderNoDatabase : kPlaceholderNotLoaded);
    return false;
}

// ---- Comparisons ---------------------------------------------------------------

int32_t CAreaTile::Compare(const CAreaTile& other) const
{
    // Compares the tiles as they stand, without turning either. Sizes are exchanged at 90 and 270
    // degrees, so a 300 x 200 tile against the same one stored as 200 x 300 lacks the size bit.
    int32_t mask = 0;
    if (count == other.count && lRev == other.lRev && rRev == other.rRev && cornerCode == other.cornerCode)
        mask |= kSameShape;
    if (pixelWidth == other.pixelWidth && pixelHeight == other.pixelHeight && cornerXY == other.cornerXY)
        mask |= kSameSize;
    if (catalogueId == other.catalogueId && supplyNumber == other.supplyNumber && title == other.title
        && databaseNumber == other.databaseNumber)
        mask |= kSameCatalogueTile;
    if (tileRotation == other.tileRotation)
        mask |= kSameRotation;
    return mask;
}

bool CAreaTile::SidesAgree(const CAreaTile& other, float thisAngle, float otherAngle) const
{
    // The direction of the turn is lost in the absolute value, which does no harm: 90 and 270 are
    // treated alike.
    const auto k = static_cast<int32_t>(NormalizeAngle(std::fabs(otherAngle - thisAngle)));
    if (k == 0)
        return lRev == other.lRev && rRev == other.rRev;
    // After a half turn the left side of one tile faces where the other has its right.
    if (k == 180)
        return lRev == other.rRev && rRev == other.lRev;
    // A quarter turn brings the left and right sides to the top and bottom, for which there are no
    // flags, so only tiles without inverted sides agree.
    if (k == 90 || k == 270)
        return !lRev && !rRev && !other.lRev && !other.rRev;
    return false;
}

// Bits 1, 4 and 8 of MatchesTile and MatchesAt.
int32_t CAreaTile::MatchShapeAndCatalogue(const CAreaTile& other, float thisAngle, float otherAngle) const
{
    // Corner codes are compared as laid, each turned by its own angle. The size bit is left to the
    // callers, which treat turned sizes differently.
    int32_t mask = 0;
    if (count == other.count
        && RotateCornerCode(cornerCode, thisAngle) == RotateCornerCode(other.cornerCode, otherAngle)
        && SidesAgree(other, thisAngle, otherAngle))
        mask |= kSameShape;
    // Goes by the texts and not by catalogueId or databaseNumber as Compare does, so the same tile
    // from another database still matches.
    if (supplyNumber == other.supplyNumber && title == other.title && serie == other.serie
        && family == other.family && brand == other.brand)
        mask |= kSameCatalogueTile;
    if (thisAngle == otherAngle)
        mask |= kSameRotation;
    return mask;
}

int32_t CAreaTile::MatchesTile(const CAreaTile& other, float angle) const
{
    int32_t mask = MatchShapeAndCatalogue(other, tileRotation, angle);
    bool sameSize = false;
    // This tile's size already follows its own rotation, so only the other's angle decides whether
    // to exchange: at 90 degrees a 300 x 200 tile fits one of 200 x 300. Angles off the quarter
    // turns never get the size bit.
    if (IsHalfTurn(angle))
        sameSize = pixelWidth == other.pixelWidth && pixelHeight == other.pixelHeight;
    else if (IsQuarterTurn(angle))
        sameSize = pixelWidth == other.pixelHeight && pixelHeight == other.pixelWidth;
    if (sameSize && cornerXY == other.cornerXY)
        mask |= kSameSize;
    return mask;
}

int32_t CAreaTile::MatchesAt(const CAreaTile& other, float a, float b) const
{
    // This tile lies at b and the other at a, hence the exchanged order.
    int32_t mask = MatchShapeAndCatalogue(other, b, a);
    // Only a quarter turn between the two exchanges width and height. Other pairs, 45 degrees
    // included, are compared directly, unlike in MatchesTile.
    const bool crosswise = (IsHalfTurn(a) && IsQuarterTurn(b)) || (IsQuarterTurn(a) && IsHalfTurn(b));
    const bool sameSize = crosswise ? pixelWidth == other.pixelHeight && pixelHeight == other.pixelWidth
                                    : pixelWidth == other.pixelWidth && pixelHeight == other.pixelHeight;
    if (sameSize && cornerXY == other.cornerXY)
        mask |= kSameSize;
    return mask;
}

std::unique_ptr<CAreaTile> CopyOfTile(const CAreaTile* tile)
{
    if (!tile)
        return nullptr;
    // Built on the source's own host, so both use the same catalogue and CopyFrom can share the
    // loaded picture.
    auto copy = std::make_unique<CAreaTile>(tile->Host());
    copy->CopyFrom(*tile);
    return copy;
}
