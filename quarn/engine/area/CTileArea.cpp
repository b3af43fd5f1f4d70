/*
 * Holds what the outline classes of tile areas share: tiles, laying parameters, decorations,
 * picks, labels and the conversion to host coordinates. The virtual operations have neutral
 * versions here that do nothing or report no hit, so an outline class overrides the ones it
 * supports. Helpers such as PickEdgeOf and SnapToEdgeOf take the outline as a vertex list closed
 * from last to first, which lets rectangle and polygon share them. Setting a tile stores a copy in
 * the area, and the variants that receive laying roles can lay the tiles anew. Releasing a tile
 * also drops the laying plan.
 */
#include "area/CTileArea.h"

#include "area/CDecorating.h"
#include "area/TileAreaRoles.h"
#include "host/IEditRecorder.h"
#include "host/IEngineSettings.h"
#include "host/IProjectLists.h"
#include "host/IViewState.h"
#include "host/IWallSurface.h"
#include "kernel/PlanGeometry.h"
#include "missing/CMissingTileList.h"
#include "polygon/PolygonClipping.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include "numbers/NumberText.h"

#include <cmath>

namespace {

// Stands for no hit; the neutral snap operations report it together with false.
constexpr double kNoDistance = 100000.0;
// An edge is picked by a point nearer than this, in plan units.
constexpr double kPickEdgeTolerance = 4.0;

// Shifts x by originX, turns y upwards and divides by 1000: with height 2500, originX 200 and
// offsetY 0, the point (1200, 500) becomes (1.0, 2.0).
HostPoint ToHostPoint(QPoint p, int32_t height, int32_t originX, int32_t offsetY)
{
    HostPoint host;
    host.x = static_cast<float>(p.x() - originX) / 1000.0f;
    host.y = static_cast<float>(height - p.y() + offsetY) / 1000.0f;
    return host;
}

} // namespace

CTileArea::CTileArea(TileAreaRoles host) : m_host(host) {}

CTileArea::~CTileArea()
{
    ReleaseTiles();
}

// ---- Neutral virtual operations ------------------------------------------------

int32_t CTileArea::GetPoints(std::vector<HostPoint>& points, int32_t, int32_t, int32_t, int32_t)
{
    // Emptied so that a list the caller uses again does not keep the points of another area.
    points.clear();
    return 0;
}

// Hands back the stored rectangle without renewing it; the rectangle and polygon classes override
// this with BoundRectAfterUpdate.
AreaRect CTileArea::GetBoundRect() { return boundRect; }
void CTileArea::BlitLaying(QPainter&, int32_t, int32_t, int32_t) {}
void CTileArea::DrawLayingScaled(QPainter&, int32_t, int32_t, int32_t) {}
void CTileArea::UpdateCoefWork() {}

bool CTileArea::SnapSpecial(QPoint, int32_t, double& distance)
{
    distance = kNoDistance;
    return false;
}

bool CTileArea::SnapToVertex(QPoint, int32_t, double& distance, QPoint&) const
{
    distance = kNoDistance;
    return false;
}

bool CTileArea::SnapToEdge(QPoint, int32_t, double& distance, QPoint&, QPoint&, QPoint&) const
{
    distance = kNoDistance;
    return false;
}

bool CTileArea::SetLayingOrigin(QPoint) { return false; }

bool CTileArea::PickEdge(int32_t, int32_t, int32_t& dx, int32_t& dy, QPoint&)
{
    // A failed pick yields a zero direction, while the foot point is left untouched.
    dx = dy = 0;
    return false;
}

void CTileArea::ClearShape() {}
bool CTileArea::AddVertexPolar(bool, float, int32_t) { return false; }
bool CTileArea::InsertVertex(CTileArea**, bool) { return false; }
bool CTileArea::DeleteVertex(CTileArea**, bool) { return false; }
void CTileArea::UpdateBounds() {}
void CTileArea::OnShapeChanged() {}
void CTileArea::RefreshShape() {}
bool CTileArea::HitTest(int32_t, int32_t) { return false; }
// Reports no pick but leaves the stored pick members alone, unlike ClearPick.
int32_t CTileArea::PickVertex(int32_t, int32_t, int32_t, bool) { return kPickNone; }
void CTileArea::Draw(QPainter&, LayingRoles) {}
void CTileArea::DrawExport(int32_t, QPainter&, LayingRoles) {}
void CTileArea::Move(QPoint, QPoint) {}
void CTileArea::MovePickedVertex(int32_t, int32_t, bool) {}
void CTileArea::MovePickedEdge(int32_t, int32_t, bool) {}
bool CTileArea::ContainsPoint(int32_t, int32_t) { return false; }
void CTileArea::DrawOutline(QPainter&) const {}
void CTileArea::DrawOutlineExport(int32_t, QPainter&) {}
void CTileArea::RestorePickedVertex(bool) {}
void CTileArea::PrepareOutline() {}
int32_t CTileArea::ReturnZero(int32_t, int32_t) { return 0; }
void CTileArea::BuildDeviceRegion(const QPainter&) {}
void CTileArea::BuildDeviceRegionScaled(int32_t, const QPainter&) {}
void CTileArea::BuildDimensionLabels() {}
void CTileArea::CollectIntersections(int32_t, int32_t, int32_t, int32_t, std::vector<QPoint>&) {}
void CTileArea::CollectEdgeMidpoints(std::vector<QPoint>&) {}

// ---- Tiles -----------------------------------------------------------------------

void CTileArea::ReplaceTile(PartPointer<std::unique_ptr<CAreaTile>>& slot, const CAreaTile& source)
{
    // The slot gets its new tile before anything is copied, so source must not be the tile that
    // the slot already holds.
    slot = std::make_unique<CAreaTile>(m_host);
    slot->CopyFrom(source);
}

// An area without tiles starts with a single tile; a tiled one keeps its pave type. A second tile
// stays only if its size equals the new primary tile's: next to a new 300 x 300 tile, one of 300 x
// 200 is dropped. Since paveType may then still be kTwoTiles, readers have to test secondaryTile
// as well. Nothing is laid here.
void CTileArea::SetPrimaryTile(const CAreaTile& source)
{
    ReplaceTile(primaryTile, source);
    if (!isTiled) {
        isTiled = true;
        paveType = kOneTile;
    } else if (secondaryTile
               && (secondaryTile->width != primaryTile->width || secondaryTile->height != primaryTile->height)) {
        secondaryTile = nullptr;
    }
    // The area keeps its own copy of the surface values, so it has to be renewed with each new
    // primary tile.
    ambient = primaryTile->ambient;
    diffuse = primaryTile->diffuse;
    mirror = primaryTile->mirror;
    lustre = primaryTile->lustre;
    std::copy(std::begin(primaryTile->tileColor), std::end(primaryTile->tileColor), std::begin(tileColor));
    std::copy(std::begin(primaryTile->mirrorColor), std::end(primaryTile->mirrorColor), std::begin(mirrorColor));
}

void CTileArea::SetPrimaryTile(const CAreaTile& source, LayingRoles relay)
{
    SetPrimaryTile(source);
    // An area paved with a pattern gets the tile stored but is not laid again.
    if (paveType == kOneTile || paveType == kTwoTiles)
        LayTiles(relay, nullptr);
}

void CTileArea::SetSecondaryTile(const CAreaTile& source, LayingRoles laying)
{
    ReplaceTile(secondaryTile, source);
    // Switches to two tiles whatever the pave type was, and must do so before LayTiles runs.
    paveType = kTwoTiles;
    isTiled = true;
    LayTiles(laying, nullptr);
}

void CTileArea::ReleaseLayingPlan()
{
    layingPlan.reset();
}

void CTileArea::ReleasePrimaryTile()
{
    primaryTile = nullptr;
    // The plan was laid with the tile, so it goes too. The pave type and isTiled are left as they
    // are.
    ReleaseLayingPlan();
    primRotations.clear();
    primRotationCount = 0;
    primTileRndRot = false;
}

void CTileArea::ReleaseSecondaryTile()
{
    secondaryTile = nullptr;
    ReleaseLayingPlan();
    secRotations.clear();
    secRotationCount = 0;
    secTileRndRot = false;
}

void CTileArea::ReleaseTiles()
{
    // Clears tiles, decorations, rotations and the plan, but not paveType or patternID.
    ReleaseLayingPlan();
    RemoveAllDecors();
    primaryTile = nullptr;
    secondaryTile = nullptr;
    primRotations.clear();
    secRotations.clear();
    primRotationCount = secRotationCount = 0;
    isTiled = false;
    primTileRndRot = secTileRndRot = rndRot = false;
    patternTileRndRot.clear();
}

// Takes over another area's laying, moved by the offset between the top left corners of both
// bounds. With bounds starting at (100, 100) in the source and (400, 150) here, the shift is (300,
// 50), and a laying reference at (120, 110) lands on (420, 160). The source must be another area,
// since this one's tiles are released before the source is read.
void CTileArea::TakeOverLayingFrom(const CTileArea& source, LayingRoles laying)
{
    const QPoint shift = boundRect.TopLeft() - source.boundRect.TopLeft();
    // Saved before the source's values overwrite them; the usage count of the old pattern still
    // has to go down.
    const int32_t oldPaveType = paveType, oldPatternID = patternID;
    ReleaseTiles();
    dx = source.dx;
    dy = source.dy;
    gap = source.gap;
    gapColor = source.gapColor;
    isTiled = source.isTiled;
    patternID = source.patternID;
    paveAngle = source.paveAngle;
    paveType = source.paveType;
    rndRot = source.rndRot;
    primTileRndRot = source.primTileRndRot;
    secTileRndRot = source.secTileRndRot;
    patternTileRndRot = source.patternTileRndRot;
    paveRefX = source.paveRefX + shift.x();
    paveRefY = source.paveRefY + shift.y();
    if (source.bDecoratings)
        CopyDecorsFrom(source, *this, &shift);

    if (paveType < kOneTile || paveType > kPattern)
        return;
    // Old and new pattern are counted separately, so taking over the same pattern lowers its count
    // by one and raises it again.
    if (oldPaveType == kPattern)
        m_host.lists->ChangePatternUsage(oldPatternID, -1);
    if (paveType == kPattern) {
        offsetType = 0;
        m_host.lists->ChangePatternUsage(patternID, 1);
        if (laying.settings.SettingValue("Settings", "Color") == "1")
            LayTiles(laying, nullptr);
        return;
    }
    offsetType = source.offsetType;
    // Without a primary tile the laying parameters are taken over but nothing is laid.
    if (!source.primaryTile)
        return;
    if (paveType == kTwoTiles && source.secondaryTile) {
        // This variant does not lay, so the tiles are laid once, after both are in place.
        SetPrimaryTile(*source.primaryTile);
        SetSecondaryTile(*source.secondaryTile, laying);
    } else {
        SetPrimaryTile(*source.primaryTile, laying);
    }
}

// Makes the target an independent copy with tiles of its own. The outline region, the laying plan
// and the rotation lists are not carried over, so the caller has to provide what it needs. The
// type is copied too; a caller whose target is another kind of area must set it again afterwards.
// The target must be a different area from this one.
void CTileArea::CopyBaseTo(CTileArea& target) const
{
    target.surface = surface;
    target.turnTile = turnTile;
    target.rndRot = rndRot;
    target.primTileRndRot = primTileRndRot;
    target.secTileRndRot = secTileRndRot;
    target.primTileCount = primTileCount;
    target.primTileCountCut = primTileCountCut;
    target.secTileCount = secTileCount;
    target.secTileCountCut = secTileCountCut;
    target.patternTileCounts = patternTileCounts;
    target.patternTileRndRot = patternTileRndRot;
    target.perimeter = perimeter;
    target.boundRect = boundRect;
    target.layingRect = layingRect;
    target.paveType = paveType;
    target.offsetType = offsetType;
    target.patternID = patternID;
    target.paveRefX = paveRefX;
    target.paveRefY = paveRefY;
    target.paveRefTileVertex = paveRefTileVertex;
    target.paveRefOffsetX = paveRefOffsetX;
    target.paveRefOffsetY = paveRefOffsetY;
    target.dx = dx;
    target.dy = dy;
    if (primaryTile)
        target.ReplaceTile(target.primaryTile, *primaryTile);
    else
        target.primaryTile = nullptr;
    if (secondaryTile)
        target.ReplaceTile(target.secondaryTile, *secondaryTile);
    else
        target.secondaryTile = nullptr;
    target.shapeDefined = shapeDefined;
    target.shapeChanged = shapeChanged;
    target.gap = gap;
    target.gapColor = gapColor;
    target.iID = iID;
    target.isTiled = isTiled;
    target.level = level;
    target.paveAngle = paveAngle;
    target.sID = sID;
    target.type = type;
    target.coefWork = coefWork;
    target.autoCoefWork = autoCoefWork;
    target.noWallCrop = noWallCrop;
    target.noHoleCrop = noHoleCrop;
    // The copy belongs to no list yet, so it must not keep links to the source's neighbours.
    target.nextArea = target.prevArea = nullptr;
    target.picked = false;
    if (bDecoratings)
        CopyDecorsFrom(*this, target, nullptr);
}

bool CTileArea::LiesOnWall() const
{
    // An area without surface fails here even when noWallCrop or isUserWallId is set. For others
    // either flag is enough without any overlap with the wall region.
    if (surface == 0.0f)
        return false;
    const CRegion* walls = m_host.walls->WallRegion();
    const bool onWall = outlineRegion && walls && !outlineRegion->And(*walls).IsEmpty();
    return onWall || noWallCrop || isUserWallId;
}

bool CTileArea::ContainsArea(const CTileArea* other) const
{
    if (!other)
        return false;
    // Contained means that nothing of the other region is left after taking this one away. A
    // region not yet built counts as empty, so an area without one is contained in any area.
    const CRegion mine = outlineRegion.value_or(CRegion());
    return other->outlineRegion.value_or(CRegion()).Difference(mine).IsEmpty();
}

int32_t CTileArea::CollectMissingTiles(CMissingTileList* list) const
{
    if (!list)
        return -1;
    // The label joins number and name: 12 and K give "12 (K)".
    const QString label = QString::number(iID) + " (" + sID + ")";
    int32_t added = 0;
    const auto add = [&](const CAreaTile* tile, int32_t usage) {
        // A database number of -1 marks a missing tile. Empty slots are skipped, so the callers
        // below need no test of their own.
        if (tile && tile->databaseNumber == -1) {
            list->AddHead(tile, usage, label);
            ++added;
        }
    };
    if (paveType == kOneTile || paveType == kTwoTiles)
        add(primaryTile.get(), CMissingTileList::kPrimaryTile);
    if (paveType == kTwoTiles)
        add(secondaryTile.get(), CMissingTileList::kSecondaryTile);
    if (bDecoratings) {
        for (const CDecorating* decor : decors)
            add(decor->tile.get(), CMissingTileList::kDecorTile);
    }
    return added;
}

int32_t CTileArea::CountDatabaseUses(int32_t databaseNumber) const
{
    int32_t uses = 0;
    // The comparison adds 0 or 1, so a number used by both tiles and one decoration counts 3.
    const auto count = [&](const CAreaTile* tile) { uses += tile && tile->databaseNumber == databaseNumber; };
    if (paveType == kOneTile || paveType == kTwoTiles)
        count(primaryTile.get());
    if (paveType == kTwoTiles)
        count(secondaryTile.get());
    // Decorations are counted whatever the pave type is.
    for (const CDecorating* decor : decors)
        count(decor->tile.get());
    return uses;
}

void CTileArea::ReloadTextures()
{
    // Tiles are reloaded as far as the pave type uses them; a second tile kept under kOneTile is
    // passed over.
    if ((paveType == kOneTile || paveType == kTwoTiles) && primaryTile)
        primaryTile->ReloadTexture();
    if (paveType == kTwoTiles && secondaryTile)
        secondaryTile->ReloadTexture();
    for (CDecorating* decor : decors) {
        if (decor->tile)
            decor->tile->ReloadTexture();
    }
}

// ---- Host polygons, labels ---------------------------------------------------------

int32_t CTileArea::ExportClipPolygons(HostPolygonList* list, int32_t height, int32_t originX, int32_t offsetY) const
{
    if (!list)
        return -1;
    // The list is emptied first, so a repeated export replaces the polygons instead of adding to
    // them. The result is 0 for success, not a count.
    FreePolygonList(*list);
    for (const IntPolygonWithHoles& polygon : clipPolygons) {
        HostPolygonWithHoles converted;
        converted.points = ToHostPoints(polygon.points, height, originX, offsetY);
        for (const std::vector<QPoint>& hole : polygon.holes)
            converted.holes.push_back(ToHostPoints(hole, height, originX, offsetY));
        list->push_back(std::move(converted));
    }
    return 0;
}

void CTileArea::SetLayingAngleTowards(QPoint point)
{
    const float oldAngle = paveAngle;
    // The y difference is reversed because plan y grows downwards, so angles run counter-clockwise
    // on the screen. From reference (100, 100), a point at (100, 200) gives -90, which becomes
    // 270. A point on the reference itself gives 0.
    double degrees = std::atan2(double(paveRefY - point.y()), double(point.x() - paveRefX)) / kDegreesToRadians;
    if (degrees < 0.0)
        degrees += 360.0;
    paveAngle = static_cast<float>(degrees);
    // Decorations receive the old angle minus the new one: turning from 30 to 90 passes -60.
    if (bDecoratings)
        RotateDecors(oldAngle - paveAngle);
}

QString CTileArea::FormatAreaLabel() const
{
    // Number 12 gives "[12]" without a name and "[12 K]" with the name K.
    if (sID.isEmpty())
        return QString("[%1]").arg(iID);
    return QString("[%1 %2]").arg(iID).arg(sID);
}

QString FormatLength(float length)
{
    return platform::FormatFixed(length, 0);
}

// ---- Shared by the outlines ---------------------------------------------------------

bool CTileArea::SetLayingOriginOnEdge(QPoint point)
{
    double distance = 0.0;
    QPoint foot, start, end;
    if (!SnapToEdge(point, m_host.view.LayingSnapTolerance(), distance, foot, start, end))
        return false;
    // The origin is the end of the edge nearer to the foot, and a tie goes to the end vertex. On
    // an edge from (0, 0) to (100, 0), a foot at x 30 picks (0, 0) and one at x 50 picks (100, 0).
    const QPoint origin = PointDistance(foot, end) <= PointDistance(foot, start) ? end : start;
    paveRefX = origin.x();
    paveRefY = origin.y();
    return true;
}

AreaRect CTileArea::BoundRectAfterUpdate()
{
    // UpdateBounds is virtual, so the outline class's own version fills boundRect before it is
    // returned.
    UpdateBounds();
    return boundRect;
}

bool CTileArea::PickEdgeOf(const std::vector<QPoint>& outline, int32_t x, int32_t y, int32_t& dx, int32_t& dy,
                           QPoint& foot)
{
    const QPoint point(x, y);
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const QPoint a = outline[i], b = outline[(i + 1) % n];
        // The first edge near enough wins, not the nearest, so close to a shared vertex the
        // earlier edge is taken. Edges without length are skipped, as they give no direction.
        if (a == b || PointSegmentDistance(point, a, b) >= kPickEdgeTolerance)
            continue;
        dx = b.x() - a.x();
        dy = b.y() - a.y();
        ProjectPointOnLine(foot, point, a, b);
        return true;
    }
    dx = dy = 0;
    return false;
}

bool CTileArea::SnapToVertexOf(const std::vector<QPoint>& outline, QPoint point, int32_t tolerance, QPoint& vertex)
{
    for (const QPoint v : outline) {
        // Tests a square, not a circle: with tolerance 10 an offset of (9, 9) hits, while (10, 0)
        // does not.
        if (std::abs(point.x() - v.x()) < tolerance && std::abs(point.y() - v.y()) < tolerance) {
            vertex = v;
            return true;
        }
    }
    return false;
}

bool CTileArea::SnapToEdgeOf(const std::vector<QPoint>& outline, QPoint point, int32_t tolerance, double& distance,
                             QPoint& foot, QPoint& start, QPoint& end)
{
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const QPoint a = outline[i], b = outline[(i + 1) % n];
        if (a == b)
            continue;
        const double d = PointSegmentDistance(point, a, b);
        // Equal to the tolerance is already too far, so tolerance 0 finds nothing. The outputs are
        // written on a hit alone; otherwise the caller's values stay.
        if (d >= double(tolerance))
            continue;
        distance = d;
        ProjectPointOnLine(foot, point, a, b);
        start = a;
        end = b;
        return true;
    }
    return false;
}

std::vector<HostPoint> CTileArea::ToHostPoints(const std::vector<QPoint>& outline, int32_t height, int32_t originX,
                                               int32_t offsetY)
{
    std::vector<HostPoint> points;
    points.reserve(outline.size());
    for (const QPoint p : outline)
        points.push_back(ToHostPoint(p, height, originX, offsetY));
    return points;
}

// Notes the laying reference as it is at the call, so the call has to come before an edit changes
// it. The caller passes the outline to restore, or an empty one with a replacement, where the
// record keeps this whole area instead.
void CTileArea::RecordShapeUndo(int32_t shapeKind, std::vector<QPoint> outline, CTileArea* replacement)
{
    m_host.edits->ClearUndoBuffer();
    auto record = std::make_shared<CUndoRecord>();
    record->categories = CUndoRecord::UNDO_AREA;
    record->areaFlags = CUndoRecord::UNDO_SHAPE;
    record->area = this;
    record->shapeKind = shapeKind;
    record->vertices = std::move(outline);
    record->paveRefX = paveRefX;
    record->paveRefY = paveRefY;
    if (replacement) {
        record->savedArea = this;
        record->replacingArea = replacement;
    }
    m_host.edits->AddUndoRecord(std::move(record));
}

// Returns the kind so that PickVertex can pass it straight on. The point is kept for a saved pick
// alone; pickPoint is the caller's to fill.
int32_t CTileArea::StorePick(int32_t index, int32_t kind, QPoint at, bool savePick)
{
    pickIndex = index;
    pickKind = kind;
    if (savePick) {
        savedPickKind = kind;
        savedPickIndex = index;
        savedPickPoint = at;
    }
    return kind;
}

// The remembered point stays as it was.
int32_t CTileArea::ClearPick(bool savePick)
{
    pickIndex = -1;
    pickKind = kPickNone;
    if (savePick) {
        savedPickKind = kPickNone;
        savedPickIndex = -1;
    }
    return kPickNone;
}

void CTileArea::RestorePick(bool fromSaved, const std::vector<QPoint>& vertices)
{
    // With fromSaved the saved pick becomes the current one; otherwise the current pick is saved.
    // Either way both agree afterwards.
    if (fromSaved) {
        pickIndex = savedPickIndex;
        pickKind = savedPickKind;
    }
    savedPickIndex = pickIndex;
    savedPickKind = pickKind;
    // The range test covers -1 for no pick and an index beyond a shorter outline. For a picked
    // side the index is that of its first vertex, so the saved point moves to that vertex.
    if (pickIndex >= 0 && pickIndex < static_cast<int32_t>(vertices.size()))
        savedPickPoint = vertices[static_cast<size_t>(pickIndex)];
}
