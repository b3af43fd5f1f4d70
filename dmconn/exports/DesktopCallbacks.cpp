/*
 * Lets the host supply the library's desktop operations as a table of functions. CallbackDesktop
 * implements HostDesktop by calling the table's slot for each operation and turning the results
 * into Qt types. RegisterDesktopCallbacks keeps one such object at a time and hands its address to
 * SetHostDesktop, or null when the table is null.
 */
#include "DesktopCallbacks.h"

#include "HostDesktop.h"

#include "HostText.h"

#include <array>

namespace dmconn {

namespace {

// The order is the table's layout, from kEnableWindow at 0 to kSetCursor at 8; reordering would
// call the wrong function.
enum DesktopSlot : int {
    kEnableWindow, kIsWindowEnabled, kIsWindowVisible, kActivateWindow, kBringToForeground, kWindowRect,
    kWindowTitle, kMoveWindow, kSetCursor
};

constexpr int32_t kTitleBufferSize = 512;

class CallbackDesktop final : public HostDesktop {
public:
    explicit CallbackDesktop(const HostFunction* table) : m_table(table) {}

    void EnableWindow(int32_t window, bool enable) override
    {
        Call<void>(kEnableWindow, window, int32_t(enable ? 1 : 0));
    }
    bool IsWindowEnabled(int32_t window) const override { return Call<int32_t>(kIsWindowEnabled, window) != 0; }
    bool IsWindowVisible(int32_t window) const override { return Call<int32_t>(kIsWindowVisible, window) != 0; }
    void ActivateWindow(int32_t window) override { Call<void>(kActivateWindow, window); }
    void BringToForeground(int32_t window) override { Call<void>(kBringToForeground, window); }
    // The host's right and bottom edges lie outside the window.
    std::optional<QRect> WindowRect(int32_t window) const override
    {
        std::array<int32_t, 4> edges{};
        if (Call<int32_t>(kWindowRect, window, edges.data()) == 0)
            return std::nullopt;
        // Edges 100, 50, 300, 200 give a width of 200 and a height of 150.
        return QRect(edges[0], edges[1], edges[2] - edges[0], edges[3] - edges[1]);
    }
    QString WindowTitle(int32_t window) const override
    {
        std::array<char, kTitleBufferSize> title{};
        const int32_t length = Call<int32_t>(kWindowTitle, window, title.data(), kTitleBufferSize);
        if (length <= 0)
            return {};
        // Ends the text even if the host filled the whole buffer, so at most 511 bytes are read.
        title.back() = '\0';
        return FromHostText(title.data());
    }
    void MoveWindow(int32_t window, const QPoint& topLeft) override
    {
        Call<void>(kMoveWindow, window, int32_t(topLeft.x()), int32_t(topLeft.y()));
    }
    void SetCursor(intptr_t cursor) override { Call<void>(kSetCursor, cursor); }

private:
    // The function type is deduced from the arguments as passed, so callers must give the exact
    // types the slot expects; hence their casts to int32_t.
    template<class Result, class... Args>
    Result Call(int slot, Args... args) const
    {
        using Function = Result (*)(Args...);
        return reinterpret_cast<Function>(m_table[slot])(args...);
    }

    // Borrowed, not copied: the table must stay valid while it is registered.
    const HostFunction* m_table;
};

std::optional<CallbackDesktop> g_lent;

} // namespace

void RegisterDesktopCallbacks(const HostFunction* table)
{
    g_lent.reset();
    if (table)
        g_lent.emplace(table);
    SetHostDesktop(g_lent ? &*g_lent : nullptr);
}

} // namespace dmconn
