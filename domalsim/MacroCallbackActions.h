#pragma once
// Host actions that reach the library through what it handed the host for
// its macros: the callbacks of a button, a how tool or a user panel (by the
// handle the stand-in gave), and the stand-in's own dialog callback set,
// registered for a range of dialog ids:
//   {"button":700,"callback":"click","args":[0,2147483648]}
//   {"how":800,"callback":"move","args":[5,1.5,2.5]}
//   {"panel":600,"callback":"adjustSize","args":[100,50]}
//   {"dialogs":[1,20]}
// Button callbacks: refresh, click (unused, flags), rightClick, help
// (variant). How-tool callbacks: aborted, finished, status (view, x, y),
// move (view, x, y), endFeedback, input (x, y, dx, dy, extended, no dialog,
// mouse, cut view), snap (view, x, y, distance), feedback (view, x, y,
// value), value, activation (active; as in the host, one tool runs at a
// time: a tool started ends the running one first), toggle (which), cursor,
// rightClick, help. Panel callbacks: enabled, adjustSize (width, height; the result is
// the answer, the size is journaled), position, rightClick, help.
// The dialog set journals its calls as the table "DialogCallbacks"; a value
// read back is the one last set for that sub-object and data id, else the
// integer 0.
#include <QJsonObject>
#include <QString>

#include <optional>

namespace domalsim {

class DmConnLibrary;

// None when the action is none of these or does not fit; name is what the
// journal calls it.
std::optional<qint64> RunMacroCallback(const QJsonObject& action, DmConnLibrary& library, QString* name);

} // namespace domalsim
