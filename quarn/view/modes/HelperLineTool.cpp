/*
 * Creates helper lines from clicks and previews them under the mouse. Horizontal, vertical and
 * perpendicular lines need one click; general and parallel lines need two, with inputActive
 * marking that the first was taken and basePoint or m_parallel holding what it found. Parallel and
 * perpendicular lines look for a reference, first among the helper lines and then among edges, and
 * m_patternDesign decides whether the pattern or the laying is searched. Finished lines all pass
 * through Insert to the view.
 */
#include "modes/HelperLineTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewDialogForm.h"
#include "ViewHooks.h"
#include "ViewModeState.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"
#include "ui/UiServices.h"

namespace {

// The reach of a perpendicular from its foot point, model units.
constexpr int32_t kPerpendicularReach = 10000;

} // namespace

void HelperLineTool::Deactivate()
{
    // The base class hides only the rubber band and the zoom window, so the tool's own two slots
    // are cleared here.
    View().HideOverlay(OverlaySlot::HelperLinePreview);
    View().HideOverlay(OverlaySlot::PerpendicularPreview);
    EditTool::Deactivate();
}

std::optional<ParallelLine> HelperLineTool::FindParallelReference(QPoint point)
{
    QPoint foot;
    // The direction is the difference of the line's two points and keeps its length: (500, 200)
    // and (100, 200) give (400, 0).
    if (const CHLine* hit = Doc().HitTestHelperLine(m_patternDesign, point, foot))
        return ParallelLine{foot, hit->a - hit->b};
    return FindParallelEdge(point);
}

std::optional<ParallelLine> HelperLineTool::FindParallelEdge(QPoint point)
{
    CQuarnDoc& doc = Doc();
    QPoint foot;
    if (m_patternDesign) {
        QPoint direction;
        if (doc.FindPatternTileEdgeAt(point, direction, foot))
            return ParallelLine{foot, direction};
        return std::nullopt;
    }
    int32_t dx = 0, dy = 0;
    // The first hit wins: outline kind 0, then kind 1, then the area edges. No distances are
    // compared between them.
    for (const int32_t kind : {0, 1}) {
        if (doc.FindOutlineEdgeDirection(kind, point.x(), point.y(), dx, dy, foot))
            return ParallelLine{foot, QPoint(dx, dy)};
    }
    if (doc.FindAreaEdgeAt(point, dx, dy, foot))
        return ParallelLine{foot, QPoint(dx, dy)};
    return std::nullopt;
}

std::optional<HelperLineTool::Reference> HelperLineTool::FindPerpendicularReference(QPoint point)
{
    CQuarnDoc& doc = Doc();
    // Pattern design and the laying have separate snap settings, and the tolerance is used as set,
    // without the rounding and minimum of PickTolerance.
    const int32_t tolerance =
        m_patternDesign ? Project().patternEnv.snap.tolerance : Project().paveEnv.snap.tolerance;
    Reference reference;
    double distance = 0.0;
    const CHLine* nearest = doc.FindNearestHelperLine(m_patternDesign, point, tolerance, distance, reference.foot);
    // A helper line found here is taken even if some edge lies nearer. The distance is filled by
    // the call but not needed.
    if (nearest) {
        reference.first = nearest->a;
        reference.second = nearest->b;
        return reference;
    }
    return FindPerpendicularEdge(point, tolerance);
}

std::optional<HelperLineTool::Reference> HelperLineTool::FindPerpendicularEdge(QPoint point, int32_t tolerance)
{
    CQuarnDoc& doc = Doc();
    Reference reference;
    double distance = 0.0;
    if (m_patternDesign) {
        const CPattern* pattern = Project().patterns.Active();
        // Without an active pattern there is no edge to stand on, so the click or preview does
        // nothing.
        if (pattern
            && pattern->areas.FindEdge(point, tolerance, reference.first, reference.second, distance, reference.foot))
            return reference;
        return std::nullopt;
    }
    // As with parallels, outline edges come before area edges, but here the edge's two end points
    // are needed to build the normal.
    for (const int32_t kind : {0, 1}) {
        if (doc.HitTestOutlineEdge(kind, point, tolerance, reference.foot, reference.first, reference.second))
            return reference;
    }
    if (Project().tileAreas.SnapToEdges(point, tolerance, distance, reference.foot, reference.first,
                                            reference.second))
        return reference;
    return std::nullopt;
}

void HelperLineTool::OnLButtonDown(const MouseInput& input)
{
    const QPoint point = input.point;
    switch (Modes().helperLineKind) {
    case HLINE_HORIZONTAL:
        // The second point only has to differ from the first to give the line its direction.
        Insert(point + QPoint(100, 0), point);
        break;
    case HLINE_VERTICAL:
        Insert(point + QPoint(0, 100), point);
        break;
    case HLINE_GENERAL:
        if (!Modes().inputActive) {
            Steps().basePoint = point;
            Modes().inputActive = true;
            // Both ends start at the click, so no end of an earlier line is left in the shared
            // input line.
            Steps().inputHLine->a = Steps().inputHLine->b = point;
            if (!m_patternDesign)
                ShowPointInBar(point);
        } else {
            Insert(point, Steps().basePoint);
        }
        break;
    case HLINE_PARALLEL:
        ClickParallel(point);
        break;
    case HLINE_PERPENDICULAR:
        if (const std::optional<Reference> reference = FindPerpendicularReference(point)) {
            // Turns the edge by a right angle: (100, 0) and (0, 0) give the normal (0, -100). It
            // keeps the edge's length, so the far point lies 10000 times that length from the
            // foot, here 1000000 units.
            const QPoint normal(reference->first.y() - reference->second.y(),
                                reference->second.x() - reference->first.x());
            Insert(reference->foot + normal * kPerpendicularReach, reference->foot);
        }
        break;
    default:
        break;
    }
}

void HelperLineTool::ClickParallel(QPoint point)
{
    if (!Modes().inputActive) {
        // A first click that finds no reference leaves the tool waiting for another first click.
        if (const std::optional<ParallelLine> reference = FindParallelReference(point)) {
            m_parallel = *reference;
            Steps().basePoint = reference->base;
            Modes().inputActive = true;
        }
        return;
    }
    // The distance measured to the click is offered in the dialog. Cancelling does not stop the
    // line: Through then gets the clicked point with an empty distance, and the result is still
    // inserted.
    const QPoint second = m_parallel.Through(point, AskDistance(m_parallel.MeasuredDistance(point)));
    // Adding the stored direction gives the new line the same direction as its reference.
    Insert(second + m_parallel.direction, second);
}

std::optional<int32_t> HelperLineTool::AskDistance(int32_t measured)
{
    ViewDialogForm form(QStringLiteral("CDialogHelpLineDistance"), &Hooks().presentDialog);
    form.SetValue(QStringLiteral("distance"), measured);
    form.SetValue(QStringLiteral("thickness"), Settings().paveSettings.thickness);
    form.SetValue(QStringLiteral("choice"), m_distanceChoice);
    form.SetValue(QStringLiteral("lastDistance"), m_lastDistance);
    // The remembered choice and last distance are overwritten only after OK, so a cancelled dialog
    // leaves them as they were for the next one.
    if (Doc().Ui().runModal(form) != platform::kDialogOk)
        return std::nullopt;
    m_distanceChoice = form.Value(QStringLiteral("choice")).toInt();
    m_lastDistance = form.Value(QStringLiteral("lastDistance")).toInt();
    return form.Value(QStringLiteral("distance")).toInt();
}

void HelperLineTool::Insert(QPoint first, QPoint second)
{
    // Both slots are cleared because the perpendicular preview uses a different one from the other
    // kinds.
    View().HideOverlay(OverlaySlot::HelperLinePreview);
    View().HideOverlay(OverlaySlot::PerpendicularPreview);
    const int32_t type = Modes().helperLineKind - 375; // kinds 381-385 are types 6-10
    // The new line's ownership passes to the view.
    View().InsertHelperLine(std::make_unique<CHLine>(first, second, type));
}

void HelperLineTool::ShowPreview(QPoint first, QPoint second, OverlaySlot slot)
{
    // The type is a filler, since this line is only drawn and then discarded.
    CHLine preview(first, second, 0);
    const QRect extent = View().HelperLineExtent();
    // The far edges are computed from the size because QRect::right() and bottom() lie one unit
    // short: x 0 and width 100 give 99 instead of 100.
    preview.ExtendTo(extent.left(), extent.top(), extent.x() + extent.width(), extent.y() + extent.height());
    View().ShowOverlay(slot, {OverlayFigure::Line(preview.a, preview.b, OverlayFigure::Stroke::Solid)});
}

void HelperLineTool::OnMouseMove(const MouseInput& input)
{
    // This holds for the one-click kinds too, although their clicks here do not set the flag.
    if (!Modes().inputActive)
        return;
    // Previews follow the unsnapped mouse while clicks use the input point, so a line can land
    // beside its last preview.
    const QPoint point = input.logical;
    switch (Modes().helperLineKind) {
    case HLINE_HORIZONTAL:
        // One unit is enough to give a direction, as ShowPreview extends the line across the whole
        // extent.
        ShowPreview(point + QPoint(1, 0), point, OverlaySlot::HelperLinePreview);
        break;
    case HLINE_VERTICAL:
        ShowPreview(point + QPoint(0, 1), point, OverlaySlot::HelperLinePreview);
        break;
    case HLINE_GENERAL:
        ShowPreview(point, Steps().basePoint, OverlaySlot::HelperLinePreview);
        break;
    case HLINE_PARALLEL:
        ShowPreview(point + m_parallel.direction, point, OverlaySlot::HelperLinePreview);
        break;
    case HLINE_PERPENDICULAR:
        if (const std::optional<Reference> reference = FindPerpendicularReference(point)) {
            const QPoint normal(reference->first.y() - reference->second.y(),
                                reference->second.x() - reference->first.x());
            ShowPreview(reference->foot + normal * kPerpendicularReach, reference->foot,
                        OverlaySlot::PerpendicularPreview);
        } else {
            // With no reference in reach, the perpendicular of the last one must not stay on
            // screen.
            View().HideOverlay(OverlaySlot::PerpendicularPreview);
        }
        break;
    default:
        break;
    }
    Steps().inputPoint = point;
}

void HelperLineTool::OnRButtonDown(const MouseInput& input)
{
    // A started line is given up; horizontal, vertical and perpendicular
    // lines go on previewing.
    View().HideOverlay(OverlaySlot::HelperLinePreview);
    View().HideOverlay(OverlaySlot::PerpendicularPreview);
    // Only these two kinds have a first click to forget.
    if (Modes().helperLineKind == HLINE_GENERAL || Modes().helperLineKind == HLINE_PARALLEL)
        Modes().inputActive = false;
    EditTool::OnRButtonDown(input);
}
