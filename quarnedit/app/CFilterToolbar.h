#pragma once

#include "IdNameEntry.h"

#include <QToolBar>

#include <array>

class QComboBox;

// The filter bar: three combo boxes that narrow the tile list to a brand, a
// family of it and a serie of that family, each headed by its "all" item;
// its buttons switch and set the tile filter and find a tile.
class CFilterToolbar : public QToolBar {
    Q_OBJECT
public:
    enum Level { Brand = 1, Family = 2, Serie = 3 };

    explicit CFilterToolbar(QWidget* parent = nullptr);

    // Puts each combo box in place of the action of its command.
    void PlaceCombos(const std::array<QAction*, 3>& placeholders, const QFont& font);
    void AddComboString(Level level, const QString& text);
    // Empties the combo and fills it with its "all" item and the names.
    void RefillCombo(Level level, const IdNameList& names);
    // The combo with its "all" item only.
    void ResetCombo(Level level);
    QComboBox* Combo(Level level) const { return m_combos[level - 1]; }

private:
    std::array<QComboBox*, 3> m_combos{};
};
