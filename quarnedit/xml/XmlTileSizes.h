#pragma once

#include <QString>

#include <optional>

namespace platform {
class XmlElement;
}

// The import log's line that skips a tile whose Geometry element gives a
// width, a height or a cut (the one its chamferOrigin names) that the tile
// form would not keep: the tile, the Geometry's line in the file, the
// attribute, its value and the form's range. Nothing when every value given
// is one the form keeps; a value missing is left to the geometry's reading.
std::optional<QString> RefusedTileSize(const platform::XmlElement& tile, const platform::XmlElement& geometry);
