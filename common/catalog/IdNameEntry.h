#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The id that stands for no record: all records to the family and serie
// loaders, nothing found from GlossOfStructure.
constexpr int32_t noValue = -2147483647 - 1;

// One entry of a catalogue list: a record id (a language's Code) with its
// display name; firstName is the name in language 1 (families, series).
struct IdNameEntry {
    int32_t id = 0;
    QString name;
    QString firstName;

    bool operator==(const IdNameEntry&) const = default;
};

using IdNameList = std::vector<IdNameEntry>;
