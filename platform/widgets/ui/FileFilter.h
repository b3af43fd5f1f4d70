#pragma once

#include <QStringList>

namespace platform {

// Turns a filter as the string tables keep it ("Projects (*.xml)|*.xml|All
// (*.*)|*.*||": description and patterns by turns, ";" between patterns)
// into Qt's name filters ("Projects (*.xml)", "All (*)"). A trailing pattern
// list in the description is replaced by the real one, and "*.*" becomes "*"
// because on Linux it would miss names without a dot.
QStringList NameFiltersFromPipes(const QString& filter);

} // namespace platform
