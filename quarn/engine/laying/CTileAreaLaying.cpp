// The laying routine of CTileArea: the tiles (or the pattern copies) are
// repeated on a lattice anchored at the laying origin and turned by the
// laying angle; every lattice point inside the row rectangle is laid into
// the area's laying plan, drawn as a tile outline into a painter,
// or counted (whole and cut) with the DXF hand-off.
#include "area/CTileArea.h"

#include "area/CDecorating.h"
#include "area/LayingRoles.h"
#include "decor/DecorPlacements.h"
#include "host/IEditRecorder.h"
#include "host/IEngineDialogs.h"
#include "host/IEngineRandom.h"
#include "host/IEngineSettings.h"
#include "host/IFrameStatus.h"
#include "host/IHostBatchReport.h"
#include "host/ILayingProgress.h"
#include "laying/CLatticeWalk.h"
#include "laying/LatticeLimit.h"
#include "laying/LayingLattice.h"
#include "laying/LayingRun.h"
#include "laying/PatternLaying.h"
#include "laying/ShownOutlines.h"
#include "region/CTileInAreaTest.h"
#include "tile/CAreaTile.h"
#include "tile/TilePicture.h"

#include "strings/ResStrings.h"
#include "text/TextHelpers.h"
#include "ui/Clock.h"
#include "ui/RandomGenerator.h"
#include "ui/UiServices.h"
#include "EngineStringIds.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

constexpr double kPi = 3.1415926535;

// Asked with literals, which build no string: every area laid asks.
bool IsOn(const IEngineSettings& settings, const QString& section, const QString& key)
{
    return settings.SettingValue(section, key) == QLatin1StringView("1");
}

// The scaled picture turned by the angle in degrees (radians in single
// precision, as the rotation pictures are made); a null picture when it
// cannot be made.
QImage TurnedScaledPicture(const CAreaTile& tile, float degrees)
{
    QImage turned;
    const auto radians = static_cast<float>(double(degrees) / 180.0 * kPi);
    if (!RotateImage(tile.ScaledPicture(), turned, radians))
        return QImage();
    return turned;
}

// The tile's random-rotation pictures for the laying angle: none for a tile
// without symmetry (its flag goes off), one turned by half a turn for
// symmetry 1, three quarter turns for symmetry 2.
void MakeRotationPictures(const CAreaTile& tile, float angle, bool& flag, std::vector<QImage>& pictures,
                          int32_t& count)
{
    count = tile.symmetry == 0 ? 0 : tile.symmetry == 1 ? 1 : 3;
    if (count == 0)
        flag = false;
    if (!flag)
        return;
    if (count == 1) {
        pictures.push_back(TurnedScaledPicture(tile, angle + 180.0f));
        return;
    }
    for (const float turn : {90.0f, 180.0f, 270.0f})
        pictures.push_back(TurnedScaledPicture(tile, angle + turn));
}

void PrepareTileRotations(CTileArea& area, IEngineRandom& random, bool color)
{
    random.Random().seed(static_cast<uint32_t>(random.Time().now().toSecsSinceEpoch()));
    area.primRotations.clear();
    area.secRotations.clear();
    area.primRotationCount = 0;
    area.secRotationCount = 0;
    if (area.primTileRndRot && color)
        MakeRotationPictures(*area.primaryTile, area.paveAngle, area.primTileRndRot, area.primRotations,
                             area.primRotationCount);
    if (area.secondaryTile && area.secTileRndRot && color)
        MakeRotationPictures(*area.secondaryTile, area.paveAngle, area.secTileRndRot, area.secRotations,
                             area.secRotationCount);
}

void CopyLighting(CTileArea& area, const CAreaTile& tile)
{
    area.ambient = tile.ambient;
    area.diffuse = tile.diffuse;
    area.mirror = tile.mirror;
    area.lustre = tile.lustre;
    std::copy(std::begin(tile.tileColor), std::end(tile.tileColor), std::begin(area.tileColor));
    std::copy(std::begin(tile.mirrorColor), std::end(tile.mirrorColor), std::begin(area.mirrorColor));
}

// The tile turned to the laying angle: its picture when one is painted,
// else its outline. Returns the reference corner.
QPoint PrepareTurned(CAreaTile& tile, const LayingRun& run, float angle, bool turn)
{
    if (run.pictures && !tile.ScaledPicture().isNull())
        return tile.PrepareTurnedPicture(angle, turn);
    return tile.PrepareTurnedOutline(angle, turn);
}

// The lattice of a one- or two-tile laying; none without a primary tile.
std::optional<LatticeSetup> PrepareTileLattice(CTileArea& area, LayingRun& run)
{
    CAreaTile* primary = area.primaryTile.get();
    if (!primary)
        return std::nullopt;
    CopyLighting(area, *primary);
    if (run.mode == LayingRun::Mode::Cache && area.rndRot)
        PrepareTileRotations(area, run.roles.random, run.color);
    const auto w = static_cast<int32_t>(primary->pixelWidth), h = static_cast<int32_t>(primary->pixelHeight);
    QPoint widthStep(w + area.gap, 0), heightStep(0, h + area.gap);

    CAreaTile* secondary = area.paveType == CTileArea::kTwoTiles ? area.secondaryTile.get() : nullptr;
    const float turn = !area.turnTile ? 0.0f : primary->square ? 90.0f : 180.0f;
    if (area.paveType == CTileArea::kOneTile || secondary) {
        area.cornerShift = secondary ? CornerShiftPair(*primary, turn + primary->tileRotation, *secondary,
                                                       turn + secondary->tileRotation)
                                     : CornerShiftSingle(primary->lRev, primary->rRev, turn + primary->tileRotation,
                                                         primary->cornerCode);
        if (area.cornerShift == 1)
            widthStep.rx() -= primary->cornerXY;
        else if (area.cornerShift == -1)
            heightStep.ry() -= primary->cornerXY;
    }
    if (area.offsetType == 1)
        heightStep.setX(area.dx);
    else if (area.offsetType == 2)
        widthStep.setY(area.dy);
    const QPoint reference = PrepareTurned(*primary, run, area.paveAngle, area.turnTile);
    if (secondary)
        PrepareTurned(*secondary, run, area.paveAngle, area.turnTile);
    const QPoint corner = area.paveRefTileVertex == 1 ? reference : primary->TopLeftCorner();

    LatticeSetup setup;
    setup.steps = TurnedLatticeSteps(widthStep, heightStep, area.paveAngle, run.mode == LayingRun::Mode::Count);
    setup.start = QPoint(area.paveRefX, area.paveRefY) - corner;
    setup.margin = std::max(2 * w, 2 * h);
    return setup;
}

// Lays the tiles of a one- or two-tile laying at the lattice points.
class TileLayer : public ILatticeSink
{
public:
    TileLayer(CTileArea& area, LayingRun& run) : m_area(area), m_run(run) {}

    bool LayAt(QPointF position, bool parity) override
    {
        Lay(position, parity);
        return m_run.Laid(1);
    }

private:
    void Lay(QPointF exact, bool parity)
    {
        const bool primary = m_area.paveType == CTileArea::kOneTile || parity;
        CAreaTile* tile = primary ? m_area.primaryTile.get() : m_area.secondaryTile.get();
        if (!tile)
            return;
        const QPoint position = m_run.PlaceOutline(tile->TurnedOutline(), exact);
        if (m_run.mode == LayingRun::Mode::Count) {
            int32_t& count = primary ? m_area.primTileCount : m_area.secTileCount;
            int32_t& cut = primary ? m_area.primTileCountCut : m_area.secTileCountCut;
            m_run.CountLaid(*tile, count, cut);
            return;
        }
        if (!m_run.color) {
            m_run.DrawOutlineMarkingDecor(*tile);
            return;
        }
        const CDecorating* decor = m_run.MatchPainted(*tile);
        m_run.PaintLaid(decor ? decor->tile->TurnedPicture() : ChoosePicture(*tile, primary), position);
    }

    // The turned picture, or with random rotation one of the rotation
    // pictures: r = rand() mod (count + 1), the turned picture for r = count.
    const QImage& ChoosePicture(const CAreaTile& tile, bool primary)
    {
        const bool rotated = primary ? m_area.primTileRndRot : m_area.secTileRndRot;
        if (!m_area.rndRot || !rotated || m_run.mode != LayingRun::Mode::Cache)
            return tile.TurnedPicture();
        const std::vector<QImage>& pictures = primary ? m_area.primRotations : m_area.secRotations;
        const int32_t count = primary ? m_area.primRotationCount : m_area.secRotationCount;
        const int32_t r = m_run.roles.random->Random().next() % (count + 1);
        return r < count && r < static_cast<int32_t>(pictures.size()) ? pictures[r] : tile.TurnedPicture();
    }

private:
    CTileArea& m_area;
    LayingRun& m_run;
};

// Where the laying rectangle lies and where the rows start: the part of the
// area walked (all of its bounding rectangle but in a painter that shows
// less) enlarged by the margin, in bitmap coordinates in cache mode. False
// when the laying was cancelled.
bool WalkLattice(CTileArea& area, const LatticeSetup& setup, LayingRun& run, ILatticeSink& sink, const QRect& part)
{
    const int32_t m = setup.margin;
    const QPoint target(part.left() - m, part.top() - m);
    const QPoint frame = run.mode == LayingRun::Mode::Cache ? area.layingOrigin : QPoint();
    const QRect layingRect(target - frame, QSize(part.width() + 2 * m, part.height() + 2 * m));
    bool parity = true;
    const QPointF first = FindFirstLatticePoint(setup.start, setup.steps.rowStep, setup.steps.tileStep, target, parity);
    // Whole units that reach at least to the first point.
    const auto dx = static_cast<int32_t>(std::ceil(target.x() - first.x()));
    const auto dy = static_cast<int32_t>(std::ceil(target.y() - first.y()));
    const QRect rowRect = layingRect.adjusted(-dx, -dy, dx, dy);
    area.layingRect = AreaRect{layingRect.x(), layingRect.y(), layingRect.x() + layingRect.width(),
                               layingRect.y() + layingRect.height()};
    area.rowRect = AreaRect{rowRect.x(), rowRect.y(), rowRect.x() + rowRect.width(), rowRect.y() + rowRect.height()};
    area.rowRegion = CRegion::FromRect(rowRect);

    const CLatticeWalk walk(layingRect, rowRect, first - frame, parity, setup.steps.rowStep, setup.steps.tileStep);
    bool whole = true;
    if (run.Begin(static_cast<int64_t>(LatticeTileCount(area, setup)))) {
        if (setup.steps.backward)
            whole = walk.LayRowsBackward(sink);
        whole = whole && walk.LayRowsForward(sink, setup.steps.backward);
        run.End();
    }
    area.rowRegion.reset();
    return whole;
}

// Only the placements whose point lies in the part (plan units).
void ClearDecorMarksWithin(CTileArea& area, const QRect& part)
{
    const QPoint frame = LayingFrame(area);
    for (CDecorating* decor : area.decors)
        for (CDecorPlacement* placement : decor->placements)
            if (part.contains(QPoint(placement->pX, placement->pY) - frame))
                placement->valid = 0;
}

// What the laying walks: the whole area, or what a painter that clips
// shows of it. Outlines show as their mean colour where the device cannot
// tell them apart: where the tiles are a few device pixels wide, or where
// the part shown is (an area that a view far out shows as a few pixels,
// under tiles that each cross it as a line or not at all). A walk of a
// shown part decides anew whether the decor placements there lie on a tile
// that takes them; the others keep their marks. False when the laying was
// cancelled.
bool LayLattice(CTileArea& area, const LatticeSetup& setup, LayingRun& run, ILatticeSink& sink, QPainter* painter)
{
    const AreaRect& bounds = area.boundRect;
    QRect part(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    const std::optional<QRect> shown = painter ? ShownPart(*painter) : std::nullopt;
    if (shown) {
        part &= *shown;
        const double pixelsPerUnit = DevicePixelsPerUnit(*painter);
        const double side = std::sqrt(PlanAreaPerTile(area, setup)) * pixelsPerUnit;
        const double partPixels = std::max(part.width(), part.height()) * pixelsPerUnit;
        const bool unresolved = side < kOutlinesBelowPixels || partPixels < kOutlinesBelowPixels;
        if (!run.color && unresolved && !part.isEmpty() && run.Begin(0)) {
            run.Fill(part, OutlineMeanColor(run.OutlineColor(), Qt::white, side));
            run.End();
            return true;
        }
    }
    if (shown && area.bDecoratings)
        ClearDecorMarksWithin(area, part);
    return part.isEmpty() || WalkLattice(area, setup, run, sink, part);
}

void ReportInvalidDecors(CTileArea& area, LayingRoles host, int32_t invalid, bool removed)
{
    const QString text = platform::FormatResStr(144, area.FormatAreaLabel(), invalid,
                                                platform::LoadStr(removed ? 1123 : 1122));
    host.hostBatch->AppendReport(JoinMessage(host.hostBatch->ReportHeading(), text));
}

// Placements that no laid tile took: by [Decor tiles] HandleInvisible the
// user is asked (0), they are removed (1) or kept (2); a host-project batch
// and an area that does not ask keep them.
void HandleInvalidDecors(CTileArea& area, LayingRoles host)
{
    const int32_t invalid = area.CountDecors();
    if (invalid <= 0)
        return;
    bool remove = false;
    if (area.askInvalidDecors && !host.hostBatch->IsHostBatchRunning()) {
        const int32_t handling = host.settings.SettingValue("Decor tiles", "HandleInvisible").toInt();
        if (handling == 1)
            remove = true;
        else if (handling != 2)
            remove = host.dialogs->AskRemoveInvalidDecors(area.FormatAreaLabel(), area.decors, invalid);
    }
    if (host.hostBatch->IsHostMacroMode())
        ReportInvalidDecors(area, host, invalid, remove);
    if (remove)
        area.ApplyDecors();
}

// A refused or cancelled laying: the area stays (or becomes) unlaid, with
// no plan and no counts (a count stopped halfway would give wrong figures;
// a pattern's lattice set its counts up before the limit was known).
void LeaveUnlaid(CTileArea& area)
{
    area.isTiled = false;
    area.layingPlan.reset();
    area.primTileCount = area.primTileCountCut = area.secTileCount = area.secTileCountCut = 0;
    area.patternTileCounts.clear();
    for (CDecorating* decor : area.decors) {
        decor->tileCount = 0;
        decor->tileCountCut = 0;
    }
}

// The area is left unlaid and the user is told why; in host macro mode the
// report collects it.
void RefuseOversizedLaying(CTileArea& area, LayingRoles host)
{
    LeaveUnlaid(area);
    const QString text =
        platform::FormatResStr(kStrLayingTooLarge, area.FormatAreaLabel(), static_cast<int32_t>(kLatticeTileLimit));
    if (host.hostBatch->IsHostMacroMode())
        host.hostBatch->AppendReport(JoinMessage(host.hostBatch->ReportHeading(), text));
    else
        host.dialogs->Ui().messageBox(kStrLayingTooLarge, text, platform::MessageIcon::Exclamation);
}

QString LayingStatusText(const CTileArea& area)
{
    QString text = platform::LoadStr(209);
    return text.replace(QLatin1String("%1"), QString::number(area.iID)).replace(QLatin1String("%2"), area.sID);
}

} // namespace

void CTileArea::CountTiles(LayingRoles roles)
{
    if (roles.laying->IsLayingRunning())
        return;
    for (CDecorating* decor : decors) {
        decor->tileCount = 0;
        decor->tileCountCut = 0;
    }
    countOnly = true;
    LayTiles(roles, nullptr);
    countOnly = false;
}

void CTileArea::LayTiles(LayingRoles roles, QPainter* painter)
{
    // Laying only begins when no other laying runs: one whose progress lets
    // events through leaves this area as it is.
    if (roles.laying->IsLayingRunning())
        return;
    const bool color = IsOn(roles.settings, QStringLiteral("Settings"), QStringLiteral("Color"));
    if (countOnly) {
        // Counts never depend on what the view shows; stale counts of an
        // area that is no longer laid would be wrong.
        primTileCount = primTileCountCut = secTileCount = secTileCountCut = 0;
        patternTileCounts.clear();
        if (!isTiled)
            return;
    } else if (!isTiled || (!painter && !color) ||
               (color && !picked &&
                IsOn(roles.settings, QStringLiteral("Settings"), QStringLiteral("ActivePaveOnly")))) {
        return;
    }
    roles.status->ShowStatusText(LayingStatusText(*this));
    PrepareOutline();
    // Every laying that paints leaves the area without its last plan; a
    // laying with textures records a new one.
    if (!countOnly) {
        layingPlan.reset();
        planMode = painter != nullptr;
    } else {
        planMode = true;
    }
    layingOrigin = boundRect.TopLeft();
    // A painter that shows a part re-decides only the marks of that part.
    if (bDecoratings && !countOnly && !(painter && ShownPart(*painter)))
        ClearDecorMarks();

    LayingRun run(*this, roles, painter, color);
    std::optional<LatticeSetup> setup;
    std::unique_ptr<ILatticeSink> sink;
    if (paveType == kOneTile || paveType == kTwoTiles) {
        setup = PrepareTileLattice(*this, run);
        sink = std::make_unique<TileLayer>(*this, run);
    } else if (paveType == kPattern) {
        setup = PreparePatternLattice(*this, run);
        sink = MakePatternLayer(*this, run);
    }
    bool unlaid = false;
    if (setup && !LatticeWithinLimit(*this, *setup)) {
        RefuseOversizedLaying(*this, roles);
        setup.reset();
        unlaid = true;
    }
    if (setup && sink) {
        if (!LayLattice(*this, *setup, run, *sink, painter)) {
            LeaveUnlaid(*this);
            unlaid = true;
        }
        if (run.mode == LayingRun::Mode::Cache && rndRot) {
            // The counts stay until the next laying with random rotation.
            primRotations.clear();
            secRotations.clear();
            if (paveType == kPattern)
                ReleasePatternRotations(*this);
        }
    }

    // Tail: a counting pass leaves a pending decor action to the laying that
    // confirms it.
    if (!countOnly)
        decorMode = 0;
    if (decorUndoPending) {
        decorUndoPending = false;
        roles.status->SetStatusReady();
        roles.edits->RestoreUndoBuffer();
        return;
    }
    // Decors that an unlaid area's tiles did not take are not invalid.
    if (bDecoratings && !countOnly && color && !unlaid)
        HandleInvalidDecors(*this, roles);
    roles.status->SetStatusReady();
}
