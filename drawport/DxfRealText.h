#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace drawport {

// The room that the text of any real needs.
inline constexpr size_t kLongestRealText = 40;

// A text that reads back as the same double, always with a point so that
// readers take it as a real; written at out, which has kLongestRealText
// characters of room. Returns the end of the text.
char* PutRealText(char* out, double value);

// The texts of the reals written last, by their bits: a drawing repeats its
// coordinates (neighbouring tiles share their corners' x and y), and a text
// copied is cheaper than one formatted.
class DxfRealTextCache {
public:
    // What PutRealText writes.
    char* Put(char* out, double value)
    {
        const auto bits = std::bit_cast<uint64_t>(value);
        // The multiplication carries the low mantissa bits, where nearby
        // coordinates differ, up into the index.
        Entry& entry = m_entries[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kIndexBits)];
        if (entry.bits != bits || entry.length == 0)
            return PutAndRemember(out, value, entry);
        // The whole field is copied; what lies beyond the text is
        // overwritten by what follows it.
        std::memcpy(out, entry.text, sizeof(entry.text));
        return out + entry.length;
    }

private:
    struct Entry {
        uint64_t bits = 0;
        char text[23] = {};
        uint8_t length = 0; // 0: empty
    };
    static_assert(sizeof(Entry) == 32);
    // 2,048 places: a floor's few hundred distinct coordinates rarely push
    // each other out.
    static constexpr int kIndexBits = 11;

    char* PutAndRemember(char* out, double value, Entry& entry);

    std::array<Entry, size_t{1} << kIndexBits> m_entries{};
};

} // namespace drawport
