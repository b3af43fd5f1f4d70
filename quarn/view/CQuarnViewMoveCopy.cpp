// Moving and copying what is selected: tile areas, an opening or a helper
// line, by the dialogs' offset at once (numeric) or from a picked base point
// to a clicked or typed target (dynamic).
#include "CQuarnView.h"

#include "AreaMoveOffset.h"
#include "AreaUndoRecords.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "undo/CUndoRecord.h"
#include "ui/UiServices.h"

namespace {

// The fields both dialogs share; the copy dialog adds the count.
void PrepareMoveFields(ViewDialogForm& form)
{
    form.SetValue(QStringLiteral("mode"), 1);
    form.SetValue(QStringLiteral("dx"), 0.0f);
    form.SetValue(QStringLiteral("dy"), 0.0f);
    form.SetValue(QStringLiteral("distance"), 0.0f);
    form.SetValue(QStringLiteral("angle"), 0.0f);
}

QPoint OffsetOf(const ViewDialogForm& form)
{
    return AreaMoveOffset(form.Value(QStringLiteral("mode")).toInt(), form.Value(QStringLiteral("dx")).toFloat(),
                          form.Value(QStringLiteral("dy")).toFloat(), form.Value(QStringLiteral("distance")).toFloat(),
                          form.Value(QStringLiteral("angle")).toFloat());
}

// A copy of the area of its own kind with its shape data made.
std::unique_ptr<CTileArea> CopyOfArea(const CTileArea& source)
{
    if (const auto* rectangle = dynamic_cast<const CRectTileArea*>(&source)) {
        auto copy = std::make_unique<CRectTileArea>(source.Host());
        copy->CopyFrom(*rectangle);
        return copy;
    }
    if (const auto* polygon = dynamic_cast<const CPolygonTileArea*>(&source)) {
        auto copy = std::make_unique<CPolygonTileArea>(source.Host());
        copy->CopyFrom(*polygon);
        return copy;
    }
    return nullptr;
}

} // namespace

// ---- Numeric move and copy ----

void CQuarnView::OnNumericMove()
{
    if (!m_doc)
        return;
    ViewDialogForm form(QStringLiteral("CDialogAreaMove"), &m_hooks.presentDialog);
    PrepareMoveFields(form);
    if (m_doc->Ui().runModal(form) != platform::kDialogOk)
        return;
    m_doc->SetModifiedFlag();
    if (form.Value(QStringLiteral("mode")).toInt() == 0) {
        m_modes.editMode = EDIT_MOVE;
        m_modes.SetCheck(ViewModeState::kDynamicMoveFlag, true);
        m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, false);
        m_modes.SetCheck(ViewModeState::kSelectFlag, false);
        m_dynamicMoveStep = 0;
        ShowModeCursor();
        return;
    }
    m_doc->ClearUndoBuffer();
    if (m_patternDesign) {
        MoveSelectedPatternTiles(OffsetOf(form));
    } else {
        MoveSelectedAreas(QPoint(0, 0), OffsetOf(form));
        RebuildAreaRegions();
    }
    Redraw();
}

void CQuarnView::OnNumericCopy()
{
    if (!m_doc)
        return;
    ViewDialogForm form(QStringLiteral("CDialogAreaCopy"), &m_hooks.presentDialog);
    PrepareMoveFields(form);
    form.SetValue(QStringLiteral("count"), 1);
    if (m_doc->Ui().runModal(form) != platform::kDialogOk)
        return;
    m_doc->SetModifiedFlag();
    const int count = form.Value(QStringLiteral("count")).toInt();
    if (form.Value(QStringLiteral("mode")).toInt() == 0) {
        m_modes.editMode = EDIT_COPY;
        m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, true);
        m_modes.SetCheck(ViewModeState::kDynamicMoveFlag, false);
        m_modes.SetCheck(ViewModeState::kSelectFlag, false);
        m_dynamicMoveStep = count;
        ShowModeCursor();
        return;
    }
    m_doc->ClearUndoBuffer();
    if (m_patternDesign) {
        CopySelectedPatternTiles(OffsetOf(form), count);
    } else {
        CopySelectedAreas(OffsetOf(form), count);
        RebuildAreaRegions();
    }
    Redraw();
}

void CQuarnView::MoveSelectedAreas(QPoint from, QPoint to)
{
    for (CTileArea* area : m_doc->Project().tileAreas.selection) {
        m_doc->AddUndoRecord(NewShapeRecord(area));
        area->Move(from, to);
    }
}

void CQuarnView::CopySelectedAreas(QPoint step, int count)
{
    CTileAreaList& areas = m_doc->Project().tileAreas;
    const std::vector<CTileArea*> sources(areas.selection.begin(), areas.selection.end());
    for (CTileArea* source : sources) {
        if (source->paveType == CTileArea::kPattern) {
            if (CPattern* pattern = m_doc->FindPattern(source->patternID))
                pattern->usage += count;
        }
        for (int i = 1; i <= count; ++i) {
            std::unique_ptr<CTileArea> copy = CopyOfArea(*source);
            if (!copy)
                break;
            copy->OnShapeChanged();
            copy->Move(QPoint(0, 0), step * i);
            copy->LayTiles(nullptr);
            CTileArea* added = copy.release();
            areas.Add(added, i == count, true);
            m_doc->AddUndoRecord(CTileAreaList::NewAreaRecord(added, CUndoRecord::UNDO_AREA_INSERTED));
        }
        source->picked = false;
    }
    // The sources leave the selection; the last copy of each stays.
    for (size_t i = 0; i < sources.size() && !areas.selection.empty(); ++i)
        areas.selection.pop_back();
    areas.hasSelection = !areas.selection.empty();
    areas.multiSelection = areas.selection.size() >= 2;
    areas.selectionChanged = true;
}

// ---- Dynamic move and copy ----

void CQuarnView::PickBasePoint(QPoint point)
{
    m_pointA = point;
    m_decorPicked = true;
}

void CQuarnView::SwitchDynamicTool(int flag)
{
    m_sceneDirty = true;
    ResetInputAreas();
    const bool on = !m_modes.Check(flag);
    const bool copyOn = m_modes.Check(ViewModeState::kDynamicCopyFlag);
    // Dynamic move keeps a dynamic copy that is on; dynamic copy clears all.
    m_modes.SetExclusive(flag);
    m_modes.SetCheck(flag, on);
    if (flag == ViewModeState::kDynamicMoveFlag)
        m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, copyOn);
    if (!on) {
        OnSelectArea();
        return;
    }
    m_modes.editMode = flag == ViewModeState::kDynamicMoveFlag ? EDIT_MOVE : EDIT_COPY;
    ShowModeCursor();
    Redraw();
}

void CQuarnView::OnDynamicMove() { SwitchDynamicTool(ViewModeState::kDynamicMoveFlag); }

void CQuarnView::OnDynamicCopy() { SwitchDynamicTool(ViewModeState::kDynamicCopyFlag); }

void CQuarnView::MoveOrCopyHelperLine(CDrawEnvironment& lines, bool copy, QPoint offset)
{
    CHLine* selected = lines.current;
    const QRect extent = DrawingExtent();
    const auto stretch = [&extent](CHLine& line) {
        line.ExtendTo(extent.left(), extent.top(), extent.x() + extent.width(), extent.y() + extent.height());
    };
    if (!copy) {
        selected->a += offset;
        selected->b += offset;
        stretch(*selected);
        return;
    }
    auto line = std::make_unique<CHLine>(selected->a + offset, selected->b + offset, selected->type);
    line->isDomal = selected->isDomal;
    stretch(*line);
    selected->selected = false;
    line->selected = true;
    CHLine* added = line.get();
    if (m_patternDesign)
        m_doc->Project().patternEnv.InsertHLine(std::move(line));
    else
        m_doc->Project().paveEnv.InsertHLine(std::move(line));
    lines.current = added;
    lines.hasSelection = true;
    lines.selectionChanged = true;
}

void CQuarnView::MoveOrCopyOpening(bool copy)
{
    CAreaContour* opening = m_doc->Project().selectedOpening;
    if (!copy) {
        opening->MoveBy(m_pointA.x(), m_pointA.y(), m_pointB.x(), m_pointB.y());
        return;
    }
    auto outline = std::make_unique<CAreaContour>();
    outline->CopySegments(*opening);
    outline->MoveBy(m_pointA.x(), m_pointA.y(), m_pointB.x(), m_pointB.y());
    m_doc->Project().openings.push_back(std::move(outline));
}

void CQuarnView::ApplyDynamicMove()
{
    if (!m_doc)
        return;
    m_doc->ClearUndoBuffer();
    m_doc->SetModifiedFlag();
    m_sceneDirty = true;
    // With both switches on (move switched on during a copy) the step copies.
    const bool copy = m_modes.Check(ViewModeState::kDynamicCopyFlag);
    const QPoint offset = m_pointB - m_pointA;
    if (!m_patternDesign) {
        CPaveEnvironment& environment = m_doc->Project().paveEnv;
        if (environment.hlines.hasSelection && environment.hlines.current) {
            MoveOrCopyHelperLine(environment.hlines, copy, offset);
            environment.UpdateIntersections();
        } else if (m_doc->Project().selectedOpening) {
            MoveOrCopyOpening(copy);
            m_doc->BuildOpeningRegion();
            m_doc->BuildWallSurfaceRegion();
        } else if (copy) {
            CopySelectedAreas(offset, m_dynamicMoveStep);
        } else {
            MoveSelectedAreas(m_pointA, m_pointB);
        }
        RebuildAreaRegions();
    } else if (m_doc->Project().patternEnv.hlines.hasSelection && m_doc->Project().patternEnv.hlines.current) {
        MoveOrCopyHelperLine(m_doc->Project().patternEnv.hlines, copy, offset);
        m_doc->Project().patternEnv.UpdateIntersections();
    } else if (copy) {
        CopySelectedPatternTiles(offset, m_dynamicMoveStep);
    } else {
        MoveSelectedPatternTiles(offset);
    }
    m_dynamicMoveStep = 1;
    m_decorPicked = false;
    m_modes.inputActive = false;
    m_modes.SetCheck(ViewModeState::kDynamicMoveFlag, false);
    m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, false);
    OnSelectArea();
    Redraw();
}
