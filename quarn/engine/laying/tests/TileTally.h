#pragma once

#include <cstdint>
#include <ostream>

// How many tiles a laying counts, and how many of them are cut: what the
// laying gives and what a test's own model of the tiles gives, compared.
struct TileTally
{
    int32_t count = 0;
    int32_t cut = 0;
    bool operator==(const TileTally&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TileTally& t)
{
    return os << t.count << " (" << t.cut << " cut)";
}
