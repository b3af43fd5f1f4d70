#pragma once

#include "projectfile/TileXml.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QString>

class CPattern;
class IProjectTileLookup;

// The pattern file: one pattern's content in an XML document of its own,
// root `Pattern` (gap, origin, the two shift vectors, id, name, usage,
// originUpdated), its `TileList` of project-file `Tile` elements and its
// `PatternAreaList`, whose `PatternArea` elements name their tile by its
// position in that `TileList` (from 1).

// The document of the pattern as it stands; product is the program's name
// and version for the root's `quarn`; databaseOf gives each tile's open
// database, whose texts its `Tile` element names.
platform::XmlDocument WritePatternFileXml(const CPattern& pattern, const QString& product,
                                          const TileDatabaseOf& databaseOf);

// Whether the file at path is a pattern file of the pattern named so: its
// root is the `Pattern` element that WritePatternFileXml makes, with that
// name. Anything else (another project, a pattern file of another name, a
// file that is no XML) is not the pattern's to overwrite or remove.
bool IsPatternFileOf(const QString& path, const QString& patternName);

// Loads a pattern file into the document, which refuses it at its first
// tile or area beyond projectfile::kPatternTileLimit (TooManyNamed) rather
// than read the whole file before ReadPatternFileXml would refuse it.
bool LoadPatternFile(platform::XmlDocument& document, const QString& path);

// Whether the pattern's file would be read again: no more tiles than
// projectfile::kPatternTileLimit, covering no more than
// projectfile::kPatternSurfaceLimit together.
bool PatternFitsFile(const CPattern& pattern);

// Reads the first `Pattern` element (the element itself or one below it)
// into the pattern, whose id stays; the file's areas are appended to those
// the pattern has. Tiles are looked up in the catalogue and otherwise built
// from their elements (tilesMissing is then set). A `PatternArea` whose
// `tileListIndex` is 0 or less has no tile and is left out. Then tiles
// outside the pattern-design workspace go, the offsets follow the primary
// tile (the file's `primaryAreaId`, else chosen again) and the usage is
// counted from the host's tile areas.
//
// False, and the pattern as it was, for a damaged file: no `Pattern`,
// `TileList` or `PatternAreaList`, a value beyond the project file's limits,
// more tiles or areas than projectfile::kPatternTileLimit, tiles covering
// more than projectfile::kPatternSurfaceLimit together,
// or a `tileListIndex` past the tiles of `TileList`. Empty lists read as an
// empty pattern.
bool ReadPatternFileXml(const platform::XmlElement& element, CPattern& pattern, IProjectTileLookup& lookup,
                        bool& tilesMissing);
