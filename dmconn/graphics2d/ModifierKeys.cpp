/*
 * Answers from the installed query if there is one, otherwise from Qt.
 */
#include "ModifierKeys.h"

#include <QGuiApplication>

namespace dmconn {
namespace {

ModifierKeysQuery& Query()
{
    static ModifierKeysQuery query;
    return query;
}

} // namespace

ModifierKeys CurrentModifierKeys()
{
    if (Query())
        return Query()();
    if (!qGuiApp)
        return {};
    // Asks the window system directly, so the answer does not depend on events Qt has yet to
    // process.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier)};
}

void SetModifierKeysQuery(ModifierKeysQuery query) { Query() = std::move(query); }

} // namespace dmconn
