#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class CQuarnDoc;
class CTileArea;

namespace platform {
class UiServices;
}

// The view's own values of one dialog run, by field name: what it gives the
// dialog to start with, and where the user's answers go.
struct ViewDialogValues
{
    std::function<QVariant(const QString&)> get;
    std::function<void(const QString&, const QVariant&)> set;
    // The area a one-area dialog edits; null for the others.
    const CTileArea* area = nullptr;
};

// Shows the design view's dialog of that name for real and hands the
// answers back by the view's field names; the result is how the dialog
// ended (platform::kDialogCancel for a name it does not know):
// - "CDialogAreaMove", "CDialogAreaCopy": mode (0 mouse, 1 dx/dy, 2 distance
//   and angle), dx, dy, distance, angle; the copy's count;
// - "CDialogAreaProperties": useOrigin, useAngle, useGap, useColor, useDx,
//   useDy; originX and originY in plan coordinates, angle, gap, color, dx, dy;
// - "CDialogHelpLineDistance": distance (in: measured with the mouse; out:
//   the one to use), thickness, choice and lastDistance (kept between uses).
// - "CPreviewFileDialog": title, filter, folder, defaultSuffix; the path chosen;
// - "CDialogPatternVecInfo": the active pattern's vectors, nothing back.
// - "CDTileInsert": the placement step chosen (placement);
// - "CDialogTileProperties": the active pattern's current tile;
// - "CDAreaProps": the values' area, changed through the document; changed
//   (OK found a difference) and restoreUndo (the decors page recorded
//   removals).
int PresentViewDialog(platform::UiServices& ui, CQuarnDoc& document, const QString& name,
                      const ViewDialogValues& values);
