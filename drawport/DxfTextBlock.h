#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace drawport {

// Text that the writer formats in place: Room hands out space at the end,
// Commit takes what was written there. The storage only grows, so a block
// emptied after each write to the file is not allocated again.
class DxfTextBlock {
public:
    // Space for at least n more characters.
    char* Room(size_t n)
    {
        if (m_used + n > m_text.size())
            m_text.resize(std::max(m_text.size() * 2, m_used + n));
        return m_text.data() + m_used;
    }
    // The text now ends at end, which Room handed out or follows it.
    void Commit(const char* end) { m_used = static_cast<size_t>(end - m_text.data()); }

    void Append(std::string_view text)
    {
        char* out = Room(text.size());
        std::memcpy(out, text.data(), text.size());
        Commit(out + text.size());
    }

    std::string_view View() const { return {m_text.data(), m_used}; }
    size_t Size() const { return m_used; }
    void Clear() { m_used = 0; }

private:
    std::string m_text;
    size_t m_used = 0;
};

} // namespace drawport
