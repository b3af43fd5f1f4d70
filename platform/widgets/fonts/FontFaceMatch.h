#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The entry of the font families that stands for a stored face name: the
// family of that name (any case), else the first that begins with it, else
// the family that fontconfig puts in its place ("Arial" gives Liberation Sans
// where that stands in for it). -1 for an empty name and for a face that
// nothing listed stands in for.
int FontFamilyEntry(const QString& face, const QStringList& families);

} // namespace platform
