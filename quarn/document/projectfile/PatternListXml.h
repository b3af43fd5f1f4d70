#pragma once

#include "pattern/CPatternList.h"

#include "xml/XmlElement.h"

#include <QStringList>

// The project file's `PatternList`: the patterns' ids and names in list
// order and which one is active. Each pattern's content is in a pattern file
// of its own (PatternFileXml.h).

// Appends `PatternList` to the root: `activePatternIndex` (the active
// pattern's position from 0, "-1" for none) and one `Pattern` with `id` and
// `name` per pattern.
void WritePatternListXml(platform::XmlElement& root, const CPatternList& patterns);

// Empties the list and adds an empty pattern for each `Pattern` of the first
// `PatternList` below the root, in document order; the one at
// `activePatternIndex` (missing: 0) becomes active, none for a position
// outside the list. At most CPatternList::kIdCapacity - 1 patterns are read,
// as many as the ids a project can give. An id outside 1 to 31, or one that
// an earlier pattern holds, is replaced by a free one; the result maps such
// old ids to the new ones for the tile areas that name them
// (RemapAreaPatternIds).
PatternIdMap ReadPatternListXml(const platform::XmlElement& root, CPatternList& patterns);

// The names of the patterns of the first `PatternList` below the root, in
// document order, as many as ReadPatternListXml reads: the names of the
// pattern files the project file names.
QStringList ReadPatternNamesXml(const platform::XmlElement& root);
