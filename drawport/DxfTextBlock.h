#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace drawport {

// Text that the writer formats in place: Room hands out space at the end,
// Commit takes what was written there. The storage only grows, so a block
// emptied after each write to the file is not allocated again; it is not
// cleared when it grows, as only what was committed is ever read.
class DxfTextBlock {
public:
    // Space for at least n more characters.
    char* Room(size_t n)
    {
        if (m_used + n > m_capacity) {
            const size_t capacity = std::max(m_capacity * 2, m_used + n);
            auto text = std::make_unique_for_overwrite<char[]>(capacity);
            if (m_used > 0)
                std::memcpy(text.get(), m_text.get(), m_used);
            m_text = std::move(text);
            m_capacity = capacity;
        }
        return m_text.get() + m_used;
    }
    // The text now ends at end, which Room handed out or follows it.
    void Commit(const char* end) { m_used = static_cast<size_t>(end - m_text.get()); }

    void Append(std::string_view text)
    {
        char* out = Room(text.size());
        std::memcpy(out, text.data(), text.size());
        Commit(out + text.size());
    }

    // Removes the first n characters.
    void DropFront(size_t n)
    {
        std::memmove(m_text.get(), m_text.get() + n, m_used - n);
        m_used -= n;
    }

    std::string_view View() const { return {m_text.get(), m_used}; }
    size_t Size() const { return m_used; }
    void Clear() { m_used = 0; }

private:
    std::unique_ptr<char[]> m_text;
    size_t m_capacity = 0;
    size_t m_used = 0;
};

} // namespace drawport
