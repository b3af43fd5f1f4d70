#pragma once
// Menus kept in memory, for a host that sets no menus of its own: every
// handle not made here counts as an empty menu bar on first use.
#include "HostMenus.h"

#include <QList>

#include <map>
#include <optional>

namespace dmconn {

class MenuTree final : public HostMenus {
public:
    int32_t CreateMenu() override;
    void DestroyMenu(int32_t menu) override;
    bool InsertItem(int32_t menu, int32_t before, bool byPosition, const HostMenuItem& item) override;
    int32_t SubmenuOfItem(int32_t bar, int32_t id, bool create) override;
    bool EnableItem(int32_t bar, int32_t id, bool enable) override;
    bool RemoveItem(int32_t bar, int32_t id) override;
    void DrawMenuBar(int32_t) override {}

    // The items of a menu as they stand, for hosts and tests that show them.
    QList<HostMenuItem> Items(int32_t menu) const;

private:
    struct Place {
        int32_t menu;
        qsizetype position;
    };
    std::optional<Place> Find(int32_t menu, int32_t id, int depth = 0) const;

    std::map<int32_t, QList<HostMenuItem>> m_menus;
    // Handles of made menus start far above the window environment's values.
    int32_t m_nextHandle = 0x40000000;
};

} // namespace dmconn
