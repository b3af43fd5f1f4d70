/*
 * Runs a modal dialog chosen by its class name and carries values between it and the design view
 * by field name. PresentViewDialog compares the name with one case after another, builds the
 * matching dialog on the stack, runs it and returns how it ended; the helpers above it do the
 * copying for dialogs with several fields. Starting values come through values.get or from the
 * document, and answers leave through values.set. The offset, area properties, help line, tile
 * insert and file cases write only after platform::kDialogOk, while the area and wall cases write
 * after any result.
 */
#include "ViewDialogPresenter.h"
#include "properties/CDialogWallProperties.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "area/CDAreaProps.h"
#include "budget/CDAreaPropsPaveSum.h"
#include "budget/DocumentBrandAddresses.h"
#include "print/DialogTablePrintSettings.h"
#include "QtPrinterChoice.h"
#include "tilepanel/CDTileInsert.h"
#include "tilepanel/CDialogTileProperties.h"
#include "geometry/CDialogAreaOffset.h"
#include "geometry/CDialogHelpLineDistance.h"
#include "geometry/CDialogPatternVecInfo.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/CPreviewFileDialog.h"
#include "tile/CAreaTile.h"
#include "CPreviewPicture.h"
#include "properties/CDialogAreaProperties.h"
#include "ui/UiServices.h"

#include <utility>

namespace {

// Serves both the move and the copy dialog through their common base. The dialog belongs to the
// caller, so the reference to its values stays good until the return. The view's names differ from
// the dialog's: way becomes mode, right becomes dx and down becomes dy.
int PresentOffset(CDialogAreaOffset& dialog, const ViewDialogValues& values, bool copy)
{
    const int result = dialog.execModal();
    if (result != platform::kDialogOk)
        return result;
    const AreaOffsetValues& answer = dialog.Values();
    values.set(QStringLiteral("mode"), answer.way);
    values.set(QStringLiteral("dx"), answer.right);
    values.set(QStringLiteral("dy"), answer.down);
    values.set(QStringLiteral("distance"), answer.distance);
    values.set(QStringLiteral("angle"), answer.angle);
    // Only the copy dialog's caller passes true, so a move never sets count.
    if (copy)
        values.set(QStringLiteral("count"), answer.copies);
    return result;
}

// Hands back six switches and the values they belong to. A value is written even when its switch
// is false, so the view has to look at useGap before it takes gap, and likewise for the others.
// Any result but OK leaves the view's fields as they were.
int PresentAreaProperties(CDialogAreaProperties& dialog, const ViewDialogValues& values)
{
    const int result = dialog.execModal();
    if (result != platform::kDialogOk)
        return result;
    const AreaPropertiesValues& answer = dialog.Values();
    values.set(QStringLiteral("useOrigin"), answer.origin);
    values.set(QStringLiteral("useAngle"), answer.angle);
    values.set(QStringLiteral("useGap"), answer.gap);
    values.set(QStringLiteral("useColor"), answer.colour);
    values.set(QStringLiteral("useDx"), answer.dx);
    values.set(QStringLiteral("useDy"), answer.dy);
    values.set(QStringLiteral("originX"), answer.modelOrigin.x());
    values.set(QStringLiteral("originY"), answer.modelOrigin.y());
    values.set(QStringLiteral("angle"), answer.layingAngle);
    values.set(QStringLiteral("gap"), answer.gapWidth);
    values.set(QStringLiteral("color"), answer.gapColour);
    values.set(QStringLiteral("dx"), answer.dxValue);
    values.set(QStringLiteral("dy"), answer.dyValue);
    return result;
}

// Unlike the two helpers above, this one also fills the dialog from the view first. A field for
// which get returns an empty QVariant starts as 0, because toInt gives 0 for it. The thickness
// only goes in; the other three fields come back after OK.
int PresentHelpLineDistance(platform::UiServices& ui, const ViewDialogValues& values)
{
    HelpLineDistanceValues given;
    given.distance = values.get(QStringLiteral("distance")).toInt();
    given.thickness = values.get(QStringLiteral("thickness")).toInt();
    given.choice = values.get(QStringLiteral("choice")).toInt();
    given.lastDistance = values.get(QStringLiteral("lastDistance")).toInt();
    CDialogHelpLineDistance dialog(ui, given);
    const int result = dialog.execModal();
    if (result != platform::kDialogOk)
        return result;
    const HelpLineDistanceValues& answer = dialog.Values();
    values.set(QStringLiteral("distance"), answer.distance);
    values.set(QStringLiteral("choice"), answer.choice);
    values.set(QStringLiteral("lastDistance"), answer.lastDistance);
    return result;
}

// The open dialog of pattern files, each shown by the picture beside it.
int PresentPreviewFileDialog(const ViewDialogValues& values)
{
    platform::FileDialogOptions options;
    options.title = values.get(QStringLiteral("title")).toString();
    options.filter = values.get(QStringLiteral("filter")).toString();
    options.folder = values.get(QStringLiteral("folder")).toString();
    options.defaultSuffix = values.get(QStringLiteral("defaultSuffix")).toString();
    // The dialog works with this previewer, so it is declared first and, as locals go in reverse
    // order, destroyed last.
    CPreviewPicture previewer;
    CPreviewFileDialog dialog(previewer, options);
    const int result = dialog.execModal();
    // After a cancel the path is not set at all, rather than set to an empty string.
    if (result == platform::kDialogOk)
        values.set(QStringLiteral("path"), dialog.ChosenPath());
    return result;
}

} // namespace

int PresentViewDialog(platform::UiServices& ui, CQuarnDoc& document, const QString& name,
                      const ViewDialogValues& values)
{
    if (name == u"CDialogAreaMove") {
        CDialogAreaMove dialog(ui);
        return PresentOffset(dialog, values, false);
    }
    if (name == u"CDialogAreaCopy") {
        CDialogAreaCopy dialog(ui);
        return PresentOffset(dialog, values, true);
    }
    // Without an area this case is passed over; no later name matches either, so the call ends in
    // kDialogCancel at the bottom.
    if (name == u"CDAreaProps" && values.area) {
        // The budget page prints with the print settings dialog (without a
        // printer a PDF file is offered); they and the makers' addresses
        // outlive the dialog.
        QtPrinterChoice printers;
        // Locals are destroyed in reverse order of declaration, so these have to stay above the
        // dialog, which owns the budget page that is given them.
        DialogTablePrintSettings printSettings(ui, document, nullptr);
        DocumentBrandAddresses addresses(document);
        CDAreaProps dialog(ui, document, *values.area);
        // Takes the place of the empty page that the dialog's constructor puts under the budget
        // tab. It has to happen before execModal, or the user would see the empty one. The dialog
        // owns the new page from here on.
        dialog.SetPage(CDAreaProps::kBudgetPage,
                       std::make_unique<CDAreaPropsPaveSum>(BudgetContextOf(document, printers, printSettings, true),
                                                            document, &addresses, &dialog));
        const int result = dialog.execModal();
        // Both are written after Storno too: decor removals and tile trims reach the document
        // while the dialog is still open, and restoreUndo tells the caller that there are such
        // records to take back.
        values.set(QStringLiteral("changed"), dialog.Changed());
        values.set(QStringLiteral("restoreUndo"), dialog.UndoStarted());
        return result;
    }
    if (name == u"CDialogAreaProperties") {
        CDialogAreaProperties dialog(ui, document);
        return PresentAreaProperties(dialog, values);
    }
    if (name == u"CDialogHelpLineDistance")
        return PresentHelpLineDistance(ui, values);
    if (name == u"CDTileInsert") {
        CDTileInsert dialog(ui, document);
        const int result = dialog.execModal();
        // The chosen step is read from the document's view state, not from the dialog.
        if (result == platform::kDialogOk)
            values.set(QStringLiteral("placement"), std::as_const(document).ViewState().placementStep);
        return result;
    }
    if (name == u"CDialogTileProperties") {
        // Pattern design: the current tile of the active pattern, its cut
        // coefficient editable on a copy and handed to the document.
        const CPattern* pattern = std::as_const(document).Project().patterns.Active();
        // Either step may give null: no active pattern, or a pattern without a current tile. Then
        // no dialog opens and the caller sees a cancel.
        const CPatternArea* current = pattern ? pattern->areas.Current() : nullptr;
        if (!current)
            return platform::kDialogCancel;
        // The dialog gets a plain pointer to this copy, so the copy is declared before it and
        // outlives it.
        const std::unique_ptr<CAreaTile> shown = CopyOfTile(&current->Tile());
        CDialogTileProperties dialog(ui, document);
        dialog.SetTile(shown.get(), true);
        const int result = dialog.execModal();
        document.PatternDesign().SetCurrentTileTrim(dialog.Coefficient());
        return result;
    }
    if (name == u"CDialogWallProperties") {
        CDialogWallProperties dialog(ui, document);
        const int result = dialog.execModal();
        // True only when OK was pressed and the dialog saw a difference. Width and height are
        // written after any result, so changed is what tells the caller whether they are new.
        values.set(QStringLiteral("changed"), result == platform::kDialogOk && dialog.Changed());
        values.set(QStringLiteral("width"), int32_t(dialog.Width()));
        values.set(QStringLiteral("height"), int32_t(dialog.Height()));
        return result;
    }
    if (name == u"CPreviewFileDialog")
        return PresentPreviewFileDialog(values);
    const CPattern* activePattern = std::as_const(document).Project().patterns.Active();
    if (name == u"CDialogPatternVecInfo" && activePattern) {
        CDialogPatternVecInfo dialog(ui);
        dialog.SetPatternVectors(*activePattern);
        return dialog.execModal();
    }
    // Reached by an unknown name, by the area dialog without an area and by the vector dialog
    // without an active pattern. Nothing was shown and no field was set.
    return platform::kDialogCancel;
}
