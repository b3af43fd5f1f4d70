#pragma once

#include <QString>

namespace platform {

class ResourceBundle;
class UiServices;

// The message shown when a program's bundle cannot be loaded, before any
// string table is there: the bundle's path, the system's error text and one
// line in each of the three languages.
QString MissingBundleMessage(const QString& bundlePath, const QString& errorText);

// Loads the program's bundle <name>.rcc from the program's folder (the
// running program's own when none is given) and makes its string table the
// one LoadStr reads. When it cannot be loaded, shows MissingBundleMessage
// with the stop icon and returns false; the program then stops.
bool LoadProgramBundle(ResourceBundle& bundle, const QString& name, UiServices& ui,
                       const QString& programFolder = {});

} // namespace platform
