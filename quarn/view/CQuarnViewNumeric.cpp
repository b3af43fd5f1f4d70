// Typed points: the numeric bar's fields in use become the next vertex of a
// wall outline, area or opening (add vertex), end a polygon input (finish),
// or give the point of a move, copy, laying origin, pattern vector, general
// helper line or shape edit (apply numeric data).
#include "CQuarnView.h"

#include "CommandIds.h"
#include "modes/EditToolSet.h"
#include "modes/WallOutlineTool.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/ICoordinateBars.h"
#include "doc/NewAreaAnswers.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"
#include "ui/UiServices.h"

#include <QPalette>

// Turns what is typed in the numeric bar into points and hands them to the edit that is under way.
// The bar's values and the flags of the fields in use are packed into a NumericPointInput, which
// works out a point from a reference point or refuses. Adding a vertex extends the wall outline or
// one of the scratch shapes in m_steps; finishing takes the scratch shape out, leaves an empty one
// in its place and offers the result to the document as an area or opening. Applying numeric data
// instead branches on the edit mode and moves, turns or inserts something at once.
NumericBarValues CQuarnView::ReadNumericBar(bool onlyFieldsInUse) const
{
    NumericBarValues values = m_hooks.readNumericBar ? m_hooks.readNumericBar() : NumericBarValues{};
    // A field not in use reads as 0, so text left in it cannot shift a vertex. OnApplyNumeric asks
    // for the values as typed instead.
    if (onlyFieldsInUse) {
        values.x = m_inputXActive ? values.x : 0;
        values.y = m_inputYActive ? values.y : 0;
        values.angle = m_inputAngleActive ? values.angle : 0.0f;
        values.length = m_inputLengthActive ? values.length : 0.0f;
    }
    return values;
}

NumericPointInput CQuarnView::MakeNumericInput(const NumericBarValues& values, bool patternCoordinates) const
{
    const NumericFieldsInUse inUse{m_inputXActive, m_inputYActive, m_inputAngleActive, m_inputLengthActive};
    // The work area's height comes from the project, so a document must be open; OnAddVertex and
    // OnApplyNumeric check that first.
    return NumericPointInput(values, inUse, m_absoluteInput, Project().workspaceHeight, patternCoordinates);
}

// Takes a view point and stores it in document coordinates. OnApplyNumeric does not come through
// here, as it stores the typed values directly.
void CQuarnView::PushInputCoords(QPoint viewPoint)
{
    if (!m_storeCoords)
        return;
    const QPoint point = m_doc->MakeDocPoint(viewPoint.x(), viewPoint.y());
    m_doc->PushCoords(point.x(), point.y(), m_patternDesign);
}

// ---- Add vertex ----

void CQuarnView::OnAddVertex()
{
    if (!m_doc)
        return;
    const NumericPointInput input = MakeNumericInput(ReadNumericBar(true), false);
    // The outline is asked first, so it takes the vertex whatever input mode is set. Any input
    // mode other than polygon is treated as a rectangle.
    if (m_wallOutlineInput == 1)
        AddWallOutlineVertex(input);
    else if (m_modes.inputMode == INPUT_POLYGON)
        AddPolygonVertex(input);
    else
        AddRectangleCorner(input);
}

void CQuarnView::AddWallOutlineVertex(const NumericPointInput& input)
{
    // The previous outline point is the reference, so a relative entry continues from where the
    // last segment ended.
    const std::optional<QPoint> point = input.PointFrom(&m_steps.lastInputPoint);
    if (!point || Project().walls.empty()) {
        m_doc->Ui().beep();
        return;
    }
    // The accepted point becomes the reference for the next entry.
    m_steps.inputPoint = m_steps.lastInputPoint = *point;
    PushInputCoords(*point);
    m_modes.inputActive = false;
    AppendWallSegment(*point);
}

void CQuarnView::AppendWallSegment(QPoint end)
{
    // If the document refuses the segment, the outline tool is not told and nothing is redrawn.
    if (!m_doc->AppendWallOutlineSegment(end, m_outlineSegmentKind == 1))
        return;
    m_tools->WallOutline().SegmentAppended();
    Redraw();
}

void CQuarnView::AddPolygonVertex(const NumericPointInput& input)
{
    // On success the vertex is already in the scratch polygon, which is why the lines below can
    // read it back as the last one.
    if (!input.AppendVertexTo(*m_steps.inputPolygon)) {
        m_doc->Ui().beep();
        return;
    }
    const std::vector<QPoint>& vertices = m_steps.inputPolygon->vertices;
    const QPoint vertex = vertices.back();
    PushInputCoords(vertex);
    OnInputPointTaken(vertex);
}

void CQuarnView::AddRectangleCorner(const NumericPointInput& input)
{
    if (!input.SetNextCornerOf(*m_steps.inputRect)) {
        m_doc->Ui().beep();
        return;
    }
    const CRectTileArea& rect = *m_steps.inputRect;
    // The count has already gone up: 1 means the first corner was just set, 2 the second.
    const QPoint corner = rect.cornerCount == 1 ? QPoint(rect.x1, rect.y1) : QPoint(rect.x2, rect.y2);
    PushInputCoords(corner);
    m_modes.inputActive = true;
    m_steps.inputPoint = corner;
    // Two corners settle a rectangle, so it finishes itself without a separate command.
    if (m_steps.inputRect->cornerCount == 2)
        OnFinishPolygon();
}

// ---- Finish polygon input ----

void CQuarnView::OnFinishPolygon()
{
    if (!m_doc)
        return;
    m_sceneDirty = true;
    m_modes.inputActive = false;
    // The previews belong to the input that ends here and would otherwise stay on screen.
    HideOverlay(OverlaySlot::RubberBand);
    HideOverlay(OverlaySlot::InputMarks);
    // A wall outline lives in the document and not in the scratch shapes, so closing it needs none
    // of the steps below.
    if (m_wallOutlineInput == 1) {
        m_doc->CloseWallOutline();
        m_wallOutlineInput = 0;
        OnSelectArea();
        return;
    }
    // Finishing an opening runs wall hit tests, so the picked wall is remembered here and put back
    // at the end.
    const CAreaContour* const pickedWall = Project().pickedWall;
    // This runs before vertices are counted: a triangle with two vertices too close together falls
    // to two and is dropped. It also runs for rectangles, so the scratch polygon must exist in
    // every input mode.
    m_steps.inputPolygon->DropCloseVertices();
    if (m_modes.editMode == EDIT_AREA_INPUT)
        FinishAreaInput();
    else if (m_modes.editMode == EDIT_OPENING_INPUT)
        FinishOpeningInput();
    else
        return;
    Redraw();
    m_doc->SetPickedWall(pickedWall);
}

void CQuarnView::FinishAreaInput()
{
    if (m_modes.inputMode == INPUT_RECTANGLE) {
        // Exchanging leaves an empty rectangle behind even if the area is then refused, so the
        // next input starts afresh.
        std::unique_ptr<CRectTileArea> area = std::exchange(m_steps.inputRect, std::make_unique<CRectTileArea>(*m_doc));
        if (m_modes.Check(*ViewModeState::FlagOfCommand(cmd::kRectangleArea)) && area->cornerCount == 2) {
            GiveNewAreaDefaults(*area, QPoint(area->x1, area->y1));
            OfferNewArea(std::move(area));
        }
    } else if (m_modes.inputMode == INPUT_POLYGON) {
        std::unique_ptr<CPolygonTileArea> area =
            std::exchange(m_steps.inputPolygon, std::make_unique<CPolygonTileArea>(*m_doc));
        if (m_modes.Check(*ViewModeState::FlagOfCommand(cmd::kPolygonArea)) && area->VertexCount() >= 3) {
            // Laying starts from the first vertex, just as a rectangle uses its first corner.
            GiveNewAreaDefaults(*area, area->vertices.front());
            area->OnShapeChanged();
            OfferNewArea(std::move(area));
        }
    }
}

void CQuarnView::FinishOpeningInput()
{
    // The search ends at the first vertex that hits a wall. Its result is not kept; the picked
    // wall is read further down for the opening's offset.
    for (const QPoint& vertex : m_steps.inputPolygon->vertices) {
        if (m_doc->HitTestWallForPolygon(vertex.x(), vertex.y()))
            break;
    }
    std::unique_ptr<CAreaContour> opening;
    if (m_modes.inputMode == INPUT_RECTANGLE) {
        const CRectTileArea& scratch = *m_steps.inputRect;
        if (m_modes.Check(*ViewModeState::FlagOfCommand(cmd::kRectangleOpening)) && scratch.cornerCount == 2) {
            const QRect corners = QRect(QPoint(scratch.x1, scratch.y1), QPoint(scratch.x2, scratch.y2));
            const QRect rect = corners.normalized();
            // A QRect made from two points includes both, so its width is one more than their
            // distance. From (100, 50) to (300, 200) width() is 201, while right() minus left()
            // gives the 200 wanted, and the height becomes 150.
            opening = CAreaContour::FromRectArea(QRect(rect.topLeft(), QSize(rect.right() - rect.left(),
                                                                             rect.bottom() - rect.top())));
        }
        // The reference scratch points into the old rectangle, so it may be replaced only after
        // the opening is built.
        m_steps.inputRect = std::make_unique<CRectTileArea>(*m_doc);
    } else if (m_modes.inputMode == INPUT_POLYGON) {
        if (m_modes.Check(*ViewModeState::FlagOfCommand(cmd::kPolygonOpening))
            && m_steps.inputPolygon->VertexCount() >= 3)
            opening = CAreaContour::FromPolygonArea(m_steps.inputPolygon->vertices);
        m_steps.inputPolygon = std::make_unique<CPolygonTileArea>(*m_doc);
    }
    // Nothing is added if the command's switch is off or the shape has too few points.
    if (!opening)
        return;
    // The opening takes over the offset of the picked wall, or 0 if none is picked.
    opening->offset = Project().pickedWall ? Project().pickedWall->offset : 0;
    const QColor workspace = palette().color(QPalette::Dark);
    // Red goes into the lowest byte, then green, then blue: (16, 32, 48) packs to 0x302010.
    opening->color = uint32_t(workspace.red()) | uint32_t(workspace.green()) << 8 | uint32_t(workspace.blue()) << 16;
    m_doc->AddOpening(std::move(opening));
}

void CQuarnView::GiveNewAreaDefaults(CTileArea& area, QPoint origin) const
{
    const CQuarnSettings::PaveSettings& pave = Settings().paveSettings;
    area.gap = pave.gap;
    area.gapColor = pave.gapColor;
    // The angle starts at 0, whereas gap, gap colour and reference offsets come from the laying
    // settings.
    area.paveAngle = 0.0f;
    area.paveRefTileVertex = pave.refVertex;
    area.paveRefOffsetX = pave.refOffX;
    area.paveRefOffsetY = pave.refOffY;
    area.paveRefX = origin.x();
    area.paveRefY = origin.y();
}

void CQuarnView::OfferNewArea(std::unique_ptr<CTileArea> area)
{
    // Without a validation hook the finding is 0. If the confirmation is refused, the area is
    // destroyed on return, as this function owns it.
    const int32_t finding = m_hooks.validateNewArea ? m_hooks.validateNewArea(*area) : 0;
    if (!ConfirmNewArea(m_doc->Ui(), *area, finding))
        return;
    m_doc->InsertNewArea(std::move(area));
}

// ---- Apply numeric data ----

bool CQuarnView::CanApplyNumeric() const
{
    using Modes = ViewModeState;
    // A typed target means nothing until a base point has been picked.
    if ((m_modes.Check(Modes::kDynamicMoveFlag) || m_modes.Check(Modes::kDynamicCopyFlag)) && m_steps.picked)
        return true;
    if (m_modes.Check(*Modes::FlagOfCommand(cmd::kLayingAngle)) || m_modes.Check(*Modes::FlagOfCommand(cmd::kLayingOrigin)))
        return true;
    // A shape edit needs an active area and a vertex or side of it already picked.
    if (m_modes.Check(Modes::kShapeFlag) && m_doc && Project().tileAreas.activeArea
        && Project().tileAreas.activeArea->pickKind != CTileArea::kPickNone)
        return true;
    // Pattern vectors share the area input's edit mode, so only the input mode tells them apart.
    if (m_modes.editMode == EDIT_AREA_INPUT
        && (m_modes.inputMode == INPUT_PATTERN_XVECTOR || m_modes.inputMode == INPUT_PATTERN_YVECTOR))
        return true;
    return m_modes.Check(*Modes::FlagOfCommand(cmd::kHelperLineGeneral));
}

void CQuarnView::OnApplyNumeric()
{
    if (!m_doc)
        return;
    // All fields are read unfiltered; the flags of those in use travel along in the
    // NumericPointInput or are tested where a single value is used.
    const NumericBarValues values = ReadNumericBar(false);
    if (m_storeCoords)
        m_doc->PushCoords(values.x, values.y, m_patternDesign);
    // Typed coordinates are document coordinates outside pattern design.
    const NumericPointInput input = MakeNumericInput(values, m_patternDesign);
    switch (m_modes.editMode) {
    case EDIT_MOVE:
    case EDIT_COPY:
        // Cases that return see to their own redraw; those that break rely on the one at the end.
        if (const std::optional<QPoint> target = input.PointFrom(&m_steps.basePoint)) {
            m_steps.targetPoint = *target;
            ApplyDynamicMove();
        }
        return;
    case EDIT_LAYING_ORIGIN:
        ApplyNumericLayingOrigin(input);
        break;
    case EDIT_LAYING_ANGLE:
        if (m_inputAngleActive)
            m_doc->SetSelectedLayingAngle(values.angle);
        break;
    case EDIT_AREA_INPUT:
        ApplyNumericPatternVector(input);
        return;
    case EDIT_HELPER_LINE:
        ApplyNumericHelperLine(input);
        return;
    case EDIT_SHAPE:
        ApplyNumericShapeEdit(input, values);
        return;
    default:
        return;
    }
    Redraw();
}

void CQuarnView::ApplyNumericLayingOrigin(const NumericPointInput& input)
{
    const CTileArea* active = Project().tileAreas.activeArea;
    if (!active)
        return;
    // The present origin becomes the base, so a relative entry shifts the laying from where it now
    // is.
    m_steps.basePoint = QPoint(active->paveRefX, active->paveRefY);
    if (const std::optional<QPoint> origin = input.PointFrom(&m_steps.basePoint)) {
        m_steps.targetPoint = *origin;
        m_doc->SetSelectedLayingOrigin(*origin);
    }
}

void CQuarnView::ApplyNumericPatternVector(const NumericPointInput& input)
{
    const CPattern* pattern = Project().patterns.Active();
    if (!m_patternDesign || !pattern)
        return;
    const std::optional<QPoint> point = input.PointFrom(&pattern->origin);
    if (!point)
        return;
    if (m_modes.inputMode != INPUT_PATTERN_XVECTOR && m_modes.inputMode != INPUT_PATTERN_YVECTOR)
        return;
    // The pattern keeps a vector and not a point, so the origin is taken off: origin (200, 100)
    // and point (350, 100) give (150, 0).
    m_doc->PatternDesign().SetActivePatternVector(m_modes.inputMode == INPUT_PATTERN_YVECTOR, *point - pattern->origin);
    OnSelectArea();
    Redraw();
}

void CQuarnView::ApplyNumericHelperLine(const NumericPointInput& input)
{
    if (m_modes.helperLineKind != HLINE_GENERAL)
        return;
    // The first point has no predecessor, so it is measured from the zero point of the coordinates
    // in use.
    if (!m_modes.inputActive)
        m_steps.basePoint = m_patternDesign ? QPoint(0, 0) : m_doc->MakeViewPoint(0, 0);
    const std::optional<QPoint> point = input.PointFrom(&m_steps.basePoint);
    if (!point)
        return;
    m_steps.targetPoint = *point;
    // A general line takes two entries. The first only fixes the base, collapses the preview line
    // to that point and shows it in the bar; the second goes on to insert the line.
    if (!m_modes.inputActive) {
        m_steps.basePoint = m_steps.targetPoint;
        m_modes.inputActive = true;
        m_steps.inputHLine->a = m_steps.inputHLine->b = m_steps.basePoint;
        if (m_patternDesign)
            m_doc->Frame().coordinateBars->SetNumericInput(m_steps.basePoint.x(), m_steps.basePoint.y());
        else
            m_doc->Frame().coordinateBars->SetNumericInput(m_steps.basePoint.x() - CQuarnDoc::kWorkspaceMargin,
                                                           m_doc->ViewToDocY(m_steps.basePoint.y()));
        return;
    }
    InsertHelperLine(std::make_unique<CHLine>(m_steps.basePoint, m_steps.targetPoint, CHLine::kThroughTwoPoints));
}

void CQuarnView::InsertHelperLine(std::unique_ptr<CHLine> line)
{
    const QRect extent = DrawingExtent();
    // Adding the width to x() gives the true far edge, as QRect's right() is one less: x of -30
    // and width 1060 give 1030, not 1029.
    line->ExtendTo(extent.left(), extent.top(), extent.x() + extent.width(), extent.y() + extent.height());
    // The type must be read before the line is moved into the document, since the pointer is empty
    // afterwards. The next preview line takes it over.
    const int32_t type = line->type;
    m_doc->InsertHelperLine(std::move(line), m_patternDesign);
    m_steps.inputHLine = std::make_unique<CHLine>();
    m_steps.inputHLine->type = type;
    HideOverlay(OverlaySlot::PerpendicularPreview);
    // Horizontal, vertical and perpendicular lines keep previewing the next.
    if (m_modes.helperLineKind == HLINE_GENERAL || m_modes.helperLineKind == HLINE_PARALLEL)
        m_modes.inputActive = false;
    Redraw();
}

void CQuarnView::ApplyNumericShapeEdit(const NumericPointInput& input, const NumericBarValues& values)
{
    const CTileArea* area = Project().tileAreas.activeArea;
    if (!area)
        return;
    // Where the pick goes: a vertex anywhere, a side only along the one
    // coordinate the bar offers.
    std::optional<QPoint> target;
    switch (area->pickKind) {
    case CTileArea::kPickVertex:
        // The picked vertex is its own reference, so a relative entry moves it from its present
        // place.
        target = input.PointFrom(&area->pickPoint);
        break;
    case CTileArea::kPickVerticalSide:
        // A vertical side can only go left or right, so just x is used, and without that field the
        // target stays empty.
        if (m_inputXActive)
            target = m_doc->MakeViewPoint(values.x, 0);
        break;
    case CTileArea::kPickHorizontalSide:
        if (m_inputYActive)
            target = m_doc->MakeViewPoint(0, values.y);
        break;
    default:
        break;
    }
    // The call is made even with an empty target, so the document hears of an entry that gave no
    // point.
    m_doc->MoveActiveAreaPick(target);
    Redraw();
}
