// Interactive outline input and its drawing.
#include "contour/ArcConstruction.h"
#include "contour/CArcSegment.h"
#include "contour/CAreaContour.h"
#include "contour/CBezierSegment.h"
#include "contour/SegmentDrawing.h"
#include "contour/ContourInputRoles.h"
#include "host/IEngineDialogs.h"
#include "host/IEngineSettings.h"
#include "host/IViewState.h"
#include "host/SegmentDialogFields.h"
#include "kernel/PlanGeometry.h"

#include "numbers/Rounding.h"

#include <QPainter>

namespace {

// Document coordinates: origin at the bottom left of the workspace with a
// margin of 20, y up. The same formula converts in both directions.
QPoint ToDocument(QPoint p, int32_t workspaceHeight)
{
    // The y formula is its own inverse, the x shift is not, so the two functions differ only in
    // the sign of the 20. With a height of 500, plan (120, 80) becomes document (100, 400) here,
    // and ToPlan turns that back into (120, 80).
    return QPoint(p.x() - 20, workspaceHeight - p.y() - 20);
}

QPoint ToPlan(QPoint p, int32_t workspaceHeight)
{
    return QPoint(p.x() + 20, workspaceHeight - p.y() - 20);
}

QPoint Reflect(QPoint point, QPoint about)
{
    // Mirrors the point through the other one: (10, 0) about (30, 5) gives (50, 10).
    return 2 * about - point;
}

int32_t HalfChord(QPoint from, QPoint to)
{
    // No circle through both ends can have a smaller radius than half the chord, so this is a
    // usable starting value for the radius field of the arc dialog.
    return RoundToInt(PointDistanceInt(from, to) / 2.0);
}

} // namespace

// The outline starts at m_newEnd, which the view must have set before; x and y give only the
// tangent. m_firstTangent keeps that tangent until CloseWithCurve needs it, while the other two
// change with later clicks.
void CAreaContour::BeginInput(int32_t x, int32_t y)
{
    m_start = m_newEnd;
    m_last = m_newEnd;
    m_inputState = 0;
    m_firstTangent = m_currentTangent = m_nextTangent = QPoint(x, y);
}

// The order of the tests matters: the very first click starts the outline even if it is a tangent
// click. The count goes from 0 to 1 with the first edge, before a dialog is shown, and a tangent
// click leaves it unchanged.
bool CAreaContour::TakeEdgeClick(ContourInputRoles host, int32_t x, int32_t y)
{
    if (m_inputState == kNoPoint) {
        BeginInput(x, y);
        return false;
    }
    if (host.view.IsTangentClick()) {
        m_currentTangent = m_nextTangent = QPoint(x, y);
        return false;
    }
    ++m_inputState;
    return true;
}

void CAreaContour::AddCurveSegment(ContourInputRoles host, int32_t x, int32_t y)
{
    if (!TakeEdgeClick(host, x, y))
        return;
    const int32_t height = host.settings.LayingWorkspaceSize().height();
    QPoint endTangent(x, y);
    NewSegmentFields fields;
    fields.endPoint = ToDocument(m_newEnd, height);
    fields.startPoint = ToDocument(m_last, height);
    fields.endTangentPoint = ToDocument(endTangent, height);
    fields.startTangentPoint = ToDocument(m_currentTangent, height);
    // A cancelled dialog only drops the edits: the edge is still added from the clicked points,
    // because TakeEdgeClick has already counted it. An edited start point is not read back, which
    // keeps the edge joined to the previous one.
    if (host.dialogs->AskNewSegment(false, fields)) {
        m_newEnd = ToPlan(fields.endPoint, height);
        endTangent = ToPlan(fields.endTangentPoint, height);
        m_currentTangent = ToPlan(fields.startTangentPoint, height);
        // Control points on the ends give the straight form (p, p, q, q): reflecting m_newEnd
        // about itself leaves it in place.
        if (fields.edgeKind == 0) {
            m_currentTangent = m_last;
            endTangent = m_newEnd;
        }
    }
    const QPoint end = m_newEnd;
    // The tangent point lies beyond the end, so its mirror image becomes the control point before
    // the end. From (0, 0) to (100, 0) with the mouse at (100, 40), that control point is (100,
    // -40). The next edge starts with (100, 40) as its own control point, so the joint is smooth.
    m_segments.emplace_back(std::make_unique<CBezierSegment>(m_last, m_currentTangent, Reflect(endTangent, end), end));
    // Extends the chord by its own length, (200, 0) in the same example, as the direction for a
    // following arc. It must run before m_last moves, or the result would collapse onto the end.
    m_nextTangent = Reflect(m_last, end);
    m_last = end;
    m_currentTangent = endTangent;
}

// Returns null for an unknown mode, and callers also treat a null from the arc functions as
// impossible. Only the through-point mode reads the third point, and only the radius mode reads
// m_radius, which must be set before the call.
std::unique_ptr<CArcSegment> CAreaContour::ConstructArc(int32_t mode, QPoint end, QPoint through) const
{
    switch (mode) {
    case ArcSegmentFields::JoinSmoothly: return ArcSmoothJoin(m_last, end, m_nextTangent);
    case ArcSegmentFields::ThroughPoint: return ArcThroughPoint(m_last, end, through);
    case ArcSegmentFields::WithRadius: return ArcByRadius(m_radius, m_last, end, m_nextTangent);
    default: return nullptr;
    }
}

void CAreaContour::AddArcSegment(ContourInputRoles host, int32_t x, int32_t y)
{
    if (!TakeEdgeClick(host, x, y))
        return;
    const int32_t height = host.settings.LayingWorkspaceSize().height();
    ArcSegmentFields fields;
    fields.endPoint = ToDocument(m_newEnd, height);
    fields.startPoint = ToDocument(m_last, height);
    fields.throughPoint = ToDocument(QPoint(x, y), height);
    fields.tangentPoint = ToDocument(m_currentTangent, height);
    fields.radius = HalfChord(m_last, m_newEnd);
    std::unique_ptr<CArcSegment> arc;
    if (host.dialogs->AskArcSegment(false, fields)) {
        m_newEnd = ToPlan(fields.endPoint, height);
        m_currentTangent = ToPlan(fields.tangentPoint, height);
        m_radius = static_cast<float>(fields.radius);
        arc = ConstructArc(fields.mode, m_newEnd, ToPlan(fields.throughPoint, height));
    }
    const QPoint end = m_newEnd;
    if (arc) {
        // Both tangents take the arc's end tangent, so a curve or an arc may follow smoothly.
        m_currentTangent = m_nextTangent = arc->EndTangentPoint();
        m_segments.emplace_back(std::move(arc));
    } else {
        // Cancelled or impossible: a straight edge.
        AppendStraight(m_last, end);
        // With the tangent on the end itself, a following curve gets its first control point on
        // its start.
        m_currentTangent = end;
        m_nextTangent = Reflect(m_last, end);
    }
    m_last = end;
}

bool CAreaContour::ClosePolygon(ContourInputRoles host)
{
    if (m_segments.size() < 2)
        return false;
    // Set before the dialog opens, so IsBeingDrawn is already false while the user edits the
    // closing edge.
    m_inputState = kBuilt;
    if (host.view.OutlineInputKind() == IViewState::kCurveInput)
        CloseWithCurve(host);
    else
        CloseWithArc(host);
    return true;
}

void CAreaContour::CloseWithCurve(ContourInputRoles host)
{
    const int32_t height = host.settings.LayingWorkspaceSize().height();
    NewSegmentFields fields;
    fields.endPoint = ToDocument(m_start, height);
    fields.startPoint = ToDocument(m_last, height);
    fields.endTangentPoint = ToDocument(m_firstTangent, height);
    fields.startTangentPoint = ToDocument(m_currentTangent, height);
    if (!host.dialogs->AskNewSegment(true, fields))
        return;
    m_currentTangent = ToPlan(fields.startTangentPoint, height);
    QPoint endTangent = ToPlan(fields.endTangentPoint, height);
    if (fields.edgeKind == 0) {
        m_currentTangent = m_last;
        endTangent = m_start;
    }
    // The last control point is the mirror image of the first tangent point, so the outline passes
    // smoothly through the start if the first edge kept that tangent.
    m_segments.emplace_back(
        std::make_unique<CBezierSegment>(m_last, m_currentTangent, Reflect(endTangent, m_start), m_start));
}

void CAreaContour::CloseWithArc(ContourInputRoles host)
{
    const int32_t height = host.settings.LayingWorkspaceSize().height();
    ArcSegmentFields fields;
    fields.endPoint = ToDocument(m_start, height);
    fields.startPoint = ToDocument(m_last, height);
    fields.throughPoint = ToDocument(m_start, height);
    fields.tangentPoint = ToDocument(m_currentTangent, height);
    fields.radius = HalfChord(m_last, m_start);
    std::unique_ptr<CArcSegment> arc;
    if (host.dialogs->AskArcSegment(true, fields)) {
        m_currentTangent = ToPlan(fields.tangentPoint, height);
        m_radius = static_cast<float>(fields.radius);
        // The through-point mode has no third point when closing.
        if (fields.mode != ArcSegmentFields::ThroughPoint)
            arc = ConstructArc(fields.mode, m_start, m_start);
    }
    if (arc)
        m_segments.emplace_back(std::move(arc));
    else
        AppendStraight(m_last, m_start);
}

void CAreaContour::DrawInputMarkers(QPainter& painter) const
{
    // Only kNoPoint lies below kBuilt, so a finished outline is still drawn.
    if (m_inputState < kBuilt)
        return;
    FillMarker(painter, m_start, 3);
    if (m_inputState == 0) {
        FillMarker(painter, m_last, 3);
        FillMarker(painter, m_currentTangent, 2);
        // Saving the painter keeps the dashed pen away from anything drawn later.
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawLine(m_last, m_currentTangent);
        painter.restore();
    }
    for (const auto& segment : m_segments)
        segment->Draw(painter, false);
}

void CAreaContour::DrawCurveFeedback(QPainter& painter, QPoint mouse) const
{
    // Uses the same control points as AddCurveSegment before its dialog, so the preview matches
    // the edge that an unedited click adds.
    CBezierSegment edge(m_last, m_currentTangent, Reflect(mouse, m_newEnd), m_newEnd);
    edge.showStartHandle = 1;
    edge.showEndHandle = 1;
    edge.Draw(painter, false);
}

void CAreaContour::DrawArcFeedback(QPainter& painter, QPoint mouse) const
{
    std::unique_ptr<CContourSegment> edge = ArcThroughPoint(m_last, m_newEnd, mouse);
    // Where no arc fits the three points, the chord is shown, as AddArcSegment would add it.
    if (!edge)
        edge = std::make_unique<CBezierSegment>(CBezierSegment::Straight(m_last, m_newEnd));
    edge->Draw(painter, false);
    FillMarker(painter, mouse, 2);
}
