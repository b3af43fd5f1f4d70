// The properties of the selected tile areas: one dialog for several areas
// (each checked property applied to all, one undo record per area) and the
// area's own dialog, which edits the active area itself; and the wall's
// properties, whose new size resizes the wall.
#include "CQuarnView.h"

#include "doc/AreaUndoRecords.h"
#include "RowOffsetCheck.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "undo/CUndoRecord.h"
#include "ui/UiServices.h"

namespace {

const QString kUseOrigin = QStringLiteral("useOrigin");
const QString kUseAngle = QStringLiteral("useAngle");
const QString kUseGap = QStringLiteral("useGap");
const QString kUseColor = QStringLiteral("useColor");
const QString kUseDx = QStringLiteral("useDx");
const QString kUseDy = QStringLiteral("useDy");

// The dialog starts with the active area's values and nothing checked.
void PrepareSeveralAreasFields(ViewDialogForm& form, const CTileArea& active)
{
    for (const QString& check : {kUseOrigin, kUseAngle, kUseGap, kUseColor, kUseDx, kUseDy})
        form.SetValue(check, false);
    form.SetValue(QStringLiteral("originX"), active.paveRefX);
    form.SetValue(QStringLiteral("originY"), active.paveRefY);
    form.SetValue(QStringLiteral("angle"), active.paveAngle);
    form.SetValue(QStringLiteral("gap"), active.gap);
    form.SetValue(QStringLiteral("color"), active.gapColor);
    form.SetValue(QStringLiteral("dx"), active.dx);
    form.SetValue(QStringLiteral("dy"), active.dy);
}

bool Checked(const ViewDialogForm& form, const QString& check) { return form.Value(check).toBool(); }

// The checked properties go into the area; the record keeps the old values
// of what the dialog named.
void ApplySeveralAreasFields(const ViewDialogForm& form, CTileArea& area, CUndoRecord& record)
{
    if (Checked(form, kUseOrigin)) {
        record.areaFlags |= CUndoRecord::UNDO_PAVE_REF;
        record.paveRefX = area.paveRefX;
        record.paveRefY = area.paveRefY;
        area.paveRefX = form.Value(QStringLiteral("originX")).toInt();
        area.paveRefY = form.Value(QStringLiteral("originY")).toInt();
    }
    if (Checked(form, kUseAngle)) {
        record.areaFlags |= CUndoRecord::UNDO_PAVE_ANGLE;
        record.paveAngle = area.paveAngle;
        area.paveAngle = form.Value(QStringLiteral("angle")).toFloat();
    }
    if (Checked(form, kUseGap)) {
        record.areaFlags |= CUndoRecord::UNDO_GAP;
        record.gap = area.gap;
        area.gap = form.Value(QStringLiteral("gap")).toInt();
    }
    if (Checked(form, kUseColor)) {
        record.areaFlags |= CUndoRecord::UNDO_GAP_COLOR;
        record.gapColor = area.gapColor;
        area.gapColor = form.Value(QStringLiteral("color")).toUInt();
    }
    // The offsets are tested each against the values the area has so far.
    const auto applyOffset = [&](const QString& check, const char* field, bool column) {
        const int32_t offset = form.Value(QString::fromLatin1(field)).toInt();
        if (!Checked(form, check) || !RowOffsetApplies(area, offset, column))
            return;
        record.areaFlags |= CUndoRecord::UNDO_OFFSET_TYPE | (column ? CUndoRecord::UNDO_DY : CUndoRecord::UNDO_DX);
        if (!(record.areaFlags & (column ? CUndoRecord::UNDO_DX : CUndoRecord::UNDO_DY)))
            record.offsetType = area.offsetType;
        (column ? record.dy : record.dx) = column ? area.dy : area.dx;
        area.offsetType = column ? 2 : 1;
        (column ? area.dy : area.dx) = offset;
    };
    applyOffset(kUseDx, "dx", false);
    applyOffset(kUseDy, "dy", true);
}

} // namespace

void CQuarnView::OnAreaProperties()
{
    if (!m_doc)
        return;
    const CTileAreaList& areas = Project().tileAreas;
    CTileArea* active = m_doc->ActiveArea();
    if (!active)
        return;
    platform::UiServices& ui = m_doc->Ui();
    if (areas.multiSelection) {
        ViewDialogForm form(QStringLiteral("CDialogAreaProperties"), &m_hooks.presentDialog);
        PrepareSeveralAreasFields(form, *active);
        if (ui.runModal(form) != platform::kDialogOk)
            return;
        bool anyChecked = false;
        for (const QString& check : {kUseOrigin, kUseAngle, kUseGap, kUseColor, kUseDx, kUseDy})
            anyChecked = anyChecked || Checked(form, check);
        if (!anyChecked)
            return;
        m_doc->SetModifiedFlag();
        m_doc->ClearUndoBuffer();
        for (CTileArea* area : areas.selection) {
            std::shared_ptr<CUndoRecord> record = CTileAreaList::NewAreaRecord(area, 0);
            ApplySeveralAreasFields(form, *area, *record);
            m_doc->AddUndoRecord(std::move(record));
            if (Settings().display.color)
                area->LayTiles(nullptr);
        }
        Redraw();
        return;
    }
    ViewDialogForm form(QStringLiteral("CDAreaProps"), &m_hooks.presentDialog);
    form.area = active;
    form.SetValue(QStringLiteral("changed"), false);
    form.SetValue(QStringLiteral("restoreUndo"), false);
    const int result = ui.runModal(form);
    if (result != platform::kDialogOk) {
        // A decor the dialog removed before Cancel comes back.
        if (form.Value(QStringLiteral("restoreUndo")).toBool() && Project().undo.GetCount() > 0
            && Project().undo.HasRecord(CUndoRecord::UNDO_AREA, CUndoRecord::UNDO_DECOR_REMOVED))
            m_doc->RestoreUndoBuffer();
        return;
    }
    if (!form.Value(QStringLiteral("changed")).toBool())
        return;
    m_doc->SetModifiedFlag();
    if (Settings().display.color)
        active->LayTiles(nullptr);
    Redraw();
}

void CQuarnView::OnWallProperties()
{
    if (!m_doc)
        return;
    // The wall's bounding rectangle lies 20 inside the workspace.
    const int32_t border = 2 * CQuarnDoc::kWorkspaceMargin;
    const int32_t width = Project().workspaceWidth - border, height = Project().workspaceHeight - border;
    ViewDialogForm form(QStringLiteral("CDialogWallProperties"), &m_hooks.presentDialog);
    form.SetValue(QStringLiteral("changed"), false);
    form.SetValue(QStringLiteral("width"), width);
    form.SetValue(QStringLiteral("height"), height);
    m_doc->Ui().runModal(form);
    if (!form.Value(QStringLiteral("changed")).toBool())
        return;
    m_doc->SetModifiedFlag();
    const int32_t dw = form.Value(QStringLiteral("width")).toInt() - width;
    const int32_t dh = form.Value(QStringLiteral("height")).toInt() - height;
    if ((dw != 0 || dh != 0) && m_hooks.resizeWall && m_hooks.resizeWall(dw, dh)) {
        SetWorkspaceSize(Project().workspaceWidth, Project().workspaceHeight);
        ZoomAll();
    }
    Redraw();
}
