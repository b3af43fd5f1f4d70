#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class CQuarnDomalProject;

// The documents of a host project held against the host's building model.
// Each call reads the document files afresh; none touches the open project.

// Every `Wall` of the listed document names an element the host has and,
// with checkSides, every wall, beam, support or chimney (types 2 to 5) a side
// the host finds. False at the first that fails or for a file that does not
// load (its reason shown).
bool ReadWallList(CQuarnDomalProject& project, const QString& fileName, bool checkSides);
// The document at the path has a `Hole` (isOpening) or a `Wall` of the id
// and, unless sideIndex is -1, of that side.
bool FindElementInDoc(CQuarnDomalProject& project, const QString& path, int32_t id, int32_t sideIndex,
                      bool isOpening);
// The listed `fileName` of the first document that has the element; empty
// when none has.
QString ReadProjectHoleLists(CQuarnDomalProject& project, int32_t id, int32_t sideIndex, bool isOpening);

// The host height in whole millimetres: metres taken to the nearest
// micrometre first, so a height of 2.7 m held as a float is 2700, then up to
// the next whole millimetre.
float HostMillimetres(float metres);

// The height difference (host less stored) of the first wall, support or
// chimney whose height changed, 0 when none did. storey receives the
// document's storey: that of the last `Wall` the host found, -2 when that
// entry is a ceiling; a floor or an element not found sets none.
float CompareDocWallHeights(CQuarnDomalProject& project, const QString& fileName, std::optional<int32_t>& storey);

// After a change in the host: every document whose height changed is
// shifted by the difference (string 116 once before the first); when the
// documents lie on different storeys the user may reload the host project
// (string 117). True when a document was shifted.
bool CheckDocsAgainstDomal(CQuarnDomalProject& project);
