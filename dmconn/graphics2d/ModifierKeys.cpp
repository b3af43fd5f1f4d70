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
    // A host without a GUI application (the stand-in's is a core one) has no keyboard.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier)};
}

void SetModifierKeysQuery(ModifierKeysQuery query) { Query() = std::move(query); }

} // namespace dmconn
