#include "laying/LayingRun.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "area/LayingRoles.h"
#include "area/TileAreaRoles.h"
#include "host/IEngineSettings.h"
#include "host/ILayingProgress.h"
#include "host/IProjectLists.h"
#include "laying/ExactTileOutline.h"
#include "laying/ExactTilePart.h"
#include "laying/IDxfTileWriter.h"
#include "pattern/CPattern.h"
#include "plan/LayingPlan.h"
#include "region/CRegion.h"
#include "region/OutlineRegions.h"
#include "tile/CAreaTile.h"

#include "numbers/Rounding.h"

#include <QPainter>

#include <utility>

namespace {

// A part of a tile of at most a square unit, inside the area or outside
// it, is a sliver that no tiler lays or cuts: it is left out of the counts,
// at every angle alike.
constexpr double kSliverArea = 1.0;

LayingRun::Mode ModeOf(const CTileArea& area, const QPainter* painter)
{
    if (area.countOnly)
        return LayingRun::Mode::Count;
    return painter ? LayingRun::Mode::Painter : LayingRun::Mode::Cache;
}

QColor FromColorRef(uint32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The gap between neighbouring tiles: the pattern's for a pattern laying.
int32_t JointOf(const CTileArea& area)
{
    if (area.paveType != CTileArea::kPattern)
        return area.gap;
    const CPattern* pattern = area.Host().lists->FindPattern(area.patternID);
    return pattern ? pattern->gap : 0;
}

} // namespace

LayingRun::LayingRun(CTileArea& area, LayingRoles laying, QPainter* painter, bool colorShown)
    : roles(laying), mode(ModeOf(area, painter)), color(colorShown), pictures(colorShown && mode != Mode::Count),
      m_area(area), m_painter(painter), m_dxf(nullptr), m_cutTilesToDxf(false), m_form(area.clipPolygons)
{
    if (mode == Mode::Count) {
        m_dxf = roles.laying->DxfTileWriter();
        m_cutTilesToDxf = roles.settings.SettingValue("DXF export", "CutTiles") == "1";
        // Without a visible region no tile meets the area. The region's
        // slanted edges are staircases of units: the tiles are measured
        // against the form the region was scanned from (cut and cropped as
        // the region is).
        static const CRegion empty;
        m_inArea.emplace(area.visibleRegion ? *area.visibleRegion : empty,
                         area.clipPolygons.empty() ? nullptr : &m_form);
    }
    const QPoint frame = mode == Mode::Cache ? area.layingOrigin : QPoint();
    m_stroke[0] = area.decorStroke[0] - frame;
    m_stroke[1] = area.decorStroke[1] - frame;
    m_pen = QPen(color ? QColor(Qt::white) : QColor(Qt::black), 0);
}

// A laying left by an exception ends too: the progress closes and the
// host's events held during it run again.
LayingRun::~LayingRun()
{
    if (m_reported)
        roles.laying->EndLaying();
}

bool LayingRun::Begin(int64_t mostTiles)
{
    if (mode == Mode::Count) {
        Report(mostTiles);
        return true;
    }
    if (mode == Mode::Painter) {
        if (m_area.paveType == CTileArea::kPattern)
            m_painter->save();
        if (m_area.deviceRegion)
            m_painter->setClipRegion(m_painter->combinedTransform().inverted().map(m_area.deviceRegion->ToQRegion()),
                                     Qt::IntersectClip);
        if (m_painter->hasClipping())
            m_baseClip = m_painter->clipRegion();
        m_previousPen = m_painter->pen();
        m_painter->setPen(m_pen);
        return true;
    }
    const int32_t width = m_area.boundRect.Width(), height = m_area.boundRect.Height();
    if (width <= 0 || height <= 0)
        return false;
    m_plan = std::make_shared<LayingPlan>(QSize(width, height), FromColorRef(m_area.gapColor), JointOf(m_area));
    Report(mostTiles);
    return true;
}

void LayingRun::Report(int64_t mostTiles)
{
    roles.laying->BeginLaying(m_area, mostTiles);
    m_reported = true;
}

bool LayingRun::Laid(int64_t tiles)
{
    m_laid += tiles;
    if (!m_reported || m_laid < m_nextReport)
        return true;
    m_nextReport = m_laid + kTilesBetweenReports;
    m_cancelled = !roles.laying->LayingGoesOn(m_laid);
    return !m_cancelled;
}

// Pattern layings take the clip off again; tile layings leave the caller's
// painter clipped to the area (the callers keep its state around the laying).
void LayingRun::End()
{
    if (mode == Mode::Painter) {
        if (m_area.paveType == CTileArea::kPattern)
            m_painter->restore();
        else
            m_painter->setPen(m_previousPen);
    }
    if (m_plan)
        m_area.layingPlan = std::move(m_plan);
    if (m_reported)
        roles.laying->EndLaying();
    m_reported = false;
}

QPoint LayingRun::PlaceOutline(const std::vector<QPoint>& turned, QPointF position)
{
    return PlaceOutline(turned, position, position);
}

QPoint LayingRun::PlaceOutline(const std::vector<QPoint>& turned, QPointF position, QPointF exactPosition)
{
    m_position = QPoint(RoundHalfDown(position.x()), RoundHalfDown(position.y()));
    m_exactPosition = exactPosition;
    m_outline.resize(turned.size());
    for (size_t i = 0; i < turned.size(); ++i)
        m_outline[i] = turned[i] + m_position;
    m_turned = &turned;
    m_placedRegion.reset();
    return m_position;
}

LayingRun::Shape& LayingRun::CurrentShape()
{
    // A laying places one outline after another of the same tile.
    if (m_turned != m_lastTurned) {
        m_lastTurned = m_turned;
        m_lastShape = &m_shapes[m_turned];
    }
    Shape& shape = *m_lastShape;
    if (shape.outline != *m_turned) {
        shape = Shape();
        shape.outline = *m_turned;
    }
    return shape;
}

const CRegion& LayingRun::ShapeRegion() { return RegionOf(CurrentShape()); }

// Made once per tile and run.
const CRegion& LayingRun::RegionOf(Shape& shape)
{
    if (!shape.region)
        shape.region = OutlineRegion(shape.outline);
    return *shape.region;
}

// The corner that the laying put on the lattice point lies there exactly.
// A pattern's tiles hang on their top-left corners, each at its exact
// offset in the copy; the copy itself is placed by its primary tile's
// corner (the pattern laying works out where each top-left one lies).
const std::vector<QPointF>& LayingRun::PlacedExactOutline(Shape& shape, const CAreaTile& tile)
{
    if (!shape.exact) {
        const bool byReference = m_area.paveRefTileVertex == 1 && m_area.paveType != CTileArea::kPattern;
        shape.exact =
            ExactTurnedOutline(tile, byReference ? LatticeCorner::Reference : LatticeCorner::TopLeft, m_area.paveAngle);
    }
    m_placedExact.resize(shape.exact->size());
    for (size_t i = 0; i < m_placedExact.size(); ++i)
        m_placedExact[i] = (*shape.exact)[i] + m_exactPosition;
    return m_placedExact;
}

int32_t LayingRun::PlanShape()
{
    Shape& shape = CurrentShape();
    if (shape.planShape < 0)
        shape.planShape = m_plan->AddShape(shape.outline, RegionOf(shape));
    return shape.planShape;
}

void LayingRun::Record(const QImage& picture, QPoint position)
{
    if (!picture.isNull())
        m_plan->AddPicture(picture, position, PlanShape(), m_position);
}

const CRegion& LayingRun::PlacedRegion()
{
    if (!m_placedRegion) {
        m_placedRegion = ShapeRegion();
        m_placedRegion->Offset(m_position.x(), m_position.y());
    }
    return *m_placedRegion;
}

// Every tile is decided as it lies exactly: the rounded outline of a
// turned tile may stray a unit or more from there, to either side of an
// edge, and may come out an axis rectangle a little off an axis. An
// unturned tile's exact outline is its outline itself, so every tile meets
// the same sliver ruling.
void LayingRun::CountLaid(const CAreaTile& tile, int32_t& count, int32_t& cut)
{
    if (m_outline.empty())
        return;
    const std::vector<QPointF>& lying = PlacedExactOutline(CurrentShape(), tile);
    bool isCut = false, reachesOut = false;
    if (!m_inArea->TestExact(lying, kSliverArea, isCut, &reachesOut))
        return;
    CDecorating* decor = nullptr;
    if (m_area.bDecoratings)
        m_area.MatchDecorOutline(tile, m_outline.data(), OutlineCount(), decor);
    const CAreaTile& laid = decor && decor->tile ? *decor->tile : tile;
    if (m_dxf)
        WriteDxf(laid, reachesOut, lying);
    int32_t& whole = decor ? decor->tileCount : count;
    int32_t& part = decor ? decor->tileCountCut : cut;
    ++whole;
    if (isCut)
        ++part;
}

// Every tile goes to the DXF export as it lies exactly, in real units; one
// that reaches out of the area (a cut tile, or a whole one by a sliver) as
// its visible part when [DXF export] CutTiles asks for it, so that a part
// thinner than a unit keeps its shape and no drawn tile crosses the area's
// edge. A tile the cut leaves nothing of is not drawn, never drawn whole.
void LayingRun::WriteDxf(const CAreaTile& tile, bool reachesOut, const std::vector<QPointF>& lying)
{
    if (reachesOut && m_cutTilesToDxf) {
        const PlanPolygonList visible = m_form.Cut(lying);
        if (!visible.empty())
            m_dxf->WriteTileOutlines(tile, visible);
        return;
    }
    m_dxf->WriteTileOutline(tile, lying.data(), static_cast<int32_t>(lying.size()), true);
}

CDecorating* LayingRun::MatchPainted(const CAreaTile& tile)
{
    if (m_outline.empty())
        return nullptr;
    if (m_area.decorMode == 506 && SegmentCrossesOutline(m_outline.data(), OutlineCount(), m_stroke[0], m_stroke[1]))
        m_area.PaintDecorOnTile(tile, PlacedRegion(), m_outline.data(), OutlineCount());
    CDecorating* decor = nullptr;
    if (m_area.bDecoratings)
        m_area.MatchDecorRegion(tile, m_outline.data(), OutlineCount(), PlacedRegion(), decor);
    return decor;
}

void LayingRun::PaintLaid(const QImage& picture, QPoint position)
{
    if (m_outline.empty())
        return;
    if (mode == Mode::Cache) {
        Record(picture, position);
        return;
    }
    m_painter->setClipRegion(PlacedRegion().ToQRegion(), Qt::IntersectClip);
    DrawOutline();
    if (m_baseClip)
        m_painter->setClipRegion(*m_baseClip);
    else
        m_painter->setClipping(false);
}

void LayingRun::DrawOutline()
{
    if (mode == Mode::Cache) {
        if (!m_outline.empty())
            m_plan->AddOutline(PlanShape(), m_position);
        return;
    }
    m_painter->setPen(m_pen);
    m_painter->drawPolyline(m_outline.data(), OutlineCount());
}

void LayingRun::Fill(const QRect& part, QColor color)
{
    m_painter->fillRect(part, color);
}

void LayingRun::DrawOutlineMarkingDecor(const CAreaTile& tile)
{
    CDecorating* decor = nullptr;
    if (m_area.bDecoratings && !m_outline.empty())
        m_area.MatchDecorOutline(tile, m_outline.data(), OutlineCount(), decor);
    if (decor) {
        m_painter->save();
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(QBrush(m_pen.color(), Qt::BDiagPattern));
        m_painter->drawPolygon(m_outline.data(), OutlineCount());
        m_painter->restore();
    }
    DrawOutline();
}

void LayingRun::PaintPicture(const QImage& picture, QPoint position)
{
    if (m_outline.empty())
        return;
    if (mode == Mode::Cache) {
        Record(picture, position);
        return;
    }
    m_painter->save();
    m_painter->setClipRegion(PlacedRegion().ToQRegion(), Qt::IntersectClip);
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->drawImage(position, picture);
    m_painter->restore();
}

void LayingRun::PaintPictureAndOutline(const QImage& picture, QPoint position)
{
    PaintPicture(picture, position);
    DrawOutline();
}
