#pragma once
// Host actions on the library's 2D elements in the plan: the host asks about
// an element or reports what the user did to it, by the element's host
// handle (the handle HostPrimitiveCallbacks slot 0 answered):
//   {"element":"erase","args":[handle]}
//   {"element":"drag","args":[handle, pixelFactor, x0, y0, x1, y1, ...]}
//   {"element":"transform","args":[handle, m0, ..., m8]}
// Calls with the arguments of the export: eraseable, isSelectable,
// isMoveable, visible (view), copy, atPosition (x, y, pixelScale,
// snapRadius), lastTestetAt (the same), pickArea (the result in
// thousandths), getVertices (view transform scaleX, scaleY, offsetX,
// offsetY or none; the corners are journaled), snap (x, y, radius), select
// (selected, extended), undoErase, insert, doubleClick, doubleClick3D
// (object, second value, first value; the out values are journaled),
// dropTexture (object, x, y, z, material index, texture id, second value,
// first value), floorHeightsChanged, toggleRefPoint (no handle).
// An erase the library allows takes the primitive out of the plan. A drag
// starts at the first point, moves through the others (each step with its
// after-move) and ends; its result is the start's.
#include "SimHostSlots.h"

#include <QJsonArray>
#include <QString>

#include <optional>

namespace domalsim {

class DmConnLibrary;
class SlotJournal;

std::optional<qint64> RunElementAction(const QString& action, const QJsonArray& args, const DmConnLibrary& library,
                                       SlotJournal& journal);

// HostModelCallbacks 323 (a view's point as a plan point: the stand-in's views
// show the plan as it is); the painter's slots answer 53.
void InstallElementViewSlots(HostTables& tables);

} // namespace domalsim
