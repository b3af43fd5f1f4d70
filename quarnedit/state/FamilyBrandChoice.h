#pragma once

#include "IdNameEntry.h"

#include <QString>

#include <cstdint>
#include <optional>

// The brand that a family of an older catalogue goes to: an existing brand,
// or a new one by its short name (id -1).
struct FamilyBrand {
    int32_t id = 0;
    QString shortName;

    bool operator==(const FamilyBrand&) const = default;
};

// existing: the brand at `selected` in the list. Otherwise the typed short
// name, which names an existing brand when a short name of the list equals
// it without regard to case (the list's own spelling is then taken).
// Nothing for an empty new name, or an existing choice outside the list.
std::optional<FamilyBrand> ChooseFamilyBrand(const IdNameList& brands, bool existing, int selected,
                                             const QString& typed);
