#pragma once

#include "host/CTileFilter.h"

#include "xml/XmlElement.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The project file's `Databases` section: the catalogue selection and one
// `DB` per open tile database with its `filter`.

struct DatabaseEntryXml
{
    int32_t dbID = 0;
    QString fileName;
    QString version;
    QString textures;
    QString language;
    QString alias;
    // Written only; the reader recounts them.
    bool used = false;
    int32_t useCount = 0;
    // Missing when the `DB` has no `filter` child.
    std::optional<CTileFilter> filter;
};

struct DatabasesXml
{
    int32_t actDB = 0;
    int32_t actManufacturer = 0;
    int32_t actFamily = 0;
    int32_t actSerie = 0;
    bool filterOn = false;
    std::vector<DatabaseEntryXml> databases;
};

// Appends the section to the root (always, also without databases).
void WriteDatabasesXml(platform::XmlElement& root, const DatabasesXml& section);

// The first `Databases` below the root; nothing without one. Selections
// that are negative or missing read 0; a switch is on only for "1"; a
// filter's w2Index and h2Index are 1 when missing or empty, its mIndex,
// gIndex, sIndex and tIndex 0 when negative; cc keeps its low 8 bits.
std::optional<DatabasesXml> ReadDatabasesXml(const platform::XmlElement& root);
