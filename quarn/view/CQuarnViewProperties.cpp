// The properties of the selected tile areas: one dialog for several areas
// (each checked property applied to all, one undo record per area) and the
// active area's own dialog, both changing the areas through the document;
// and the wall's properties, whose new size resizes the wall (without a wall,
// the default wall colour).
#include "CQuarnView.h"

#include "RowOffsetCheck.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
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

// The checked fields of the dialog, for every selected area.
CQuarnDoc::SelectedAreasProperties CheckedProperties(const ViewDialogForm& form)
{
    CQuarnDoc::SelectedAreasProperties properties;
    if (Checked(form, kUseOrigin))
        properties.origin = QPoint(form.Value(QStringLiteral("originX")).toInt(),
                                   form.Value(QStringLiteral("originY")).toInt());
    if (Checked(form, kUseAngle))
        properties.angle = form.Value(QStringLiteral("angle")).toFloat();
    if (Checked(form, kUseGap))
        properties.gap = form.Value(QStringLiteral("gap")).toInt();
    if (Checked(form, kUseColor))
        properties.gapColour = form.Value(QStringLiteral("color")).toUInt();
    if (Checked(form, kUseDx))
        properties.dx = form.Value(QStringLiteral("dx")).toInt();
    if (Checked(form, kUseDy))
        properties.dy = form.Value(QStringLiteral("dy")).toInt();
    properties.offsetApplies = RowOffsetApplies;
    return properties;
}

} // namespace

void CQuarnView::OnAreaProperties()
{
    if (!m_doc)
        return;
    const CTileAreaList& areas = Project().tileAreas;
    const CTileArea* active = Project().tileAreas.activeArea;
    if (!active)
        return;
    platform::UiServices& ui = m_doc->Ui();
    if (areas.multiSelection) {
        ViewDialogForm form(QStringLiteral("CDialogAreaProperties"), &m_hooks.presentDialog);
        PrepareSeveralAreasFields(form, *active);
        if (ui.runModal(form) != platform::kDialogOk)
            return;
        if (m_doc->ChangeSelectedAreasProperties(CheckedProperties(form)))
            Redraw();
        return;
    }
    ViewDialogForm form(QStringLiteral("CDAreaProps"), &m_hooks.presentDialog);
    form.area = active;
    form.SetValue(QStringLiteral("changed"), false);
    form.SetValue(QStringLiteral("restoreUndo"), false);
    const int result = ui.runModal(form);
    if (result != platform::kDialogOk) {
        // What the dialog changed before Cancel (a decor removed, a tile
        // trimmed) comes back.
        if (form.Value(QStringLiteral("restoreUndo")).toBool())
            m_doc->TakeBackAreaDialogEdits();
        return;
    }
    if (!form.Value(QStringLiteral("changed")).toBool())
        return;
    m_doc->AreaSettingsChanged(*active);
    Redraw();
}

void CQuarnView::OnWallProperties()
{
    if (!m_doc)
        return;
    // Without a wall the dialog sets the default colour of the settings,
    // which the wall being drawn shows; the project is not changed.
    const bool wall = m_doc->FinishedWall() != nullptr;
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
    if (!wall) {
        Redraw();
        return;
    }
    const int32_t dw = form.Value(QStringLiteral("width")).toInt() - width;
    const int32_t dh = form.Value(QStringLiteral("height")).toInt() - height;
    if ((dw != 0 || dh != 0) && m_hooks.resizeWall && m_hooks.resizeWall(dw, dh)) {
        SetWorkspaceSize(Project().workspaceWidth, Project().workspaceHeight);
        ZoomAll();
    }
    Redraw();
}
