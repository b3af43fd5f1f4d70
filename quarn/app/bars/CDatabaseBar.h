#pragma once

#include "CQuarnToolBar.h"

class QComboBox;

// The database bar: the active database, program, series and brand of the
// tile catalogue. The project document fills the combos, the design view
// handles their selection.
class CDatabaseBar : public CQuarnToolBar {
    Q_OBJECT
public:
    enum Combo { kDatabase = 1, kProgram = 2, kSeries = 3, kBrand = 4 };

    explicit CDatabaseBar(QWidget* parent = nullptr);

    // Puts the combos in place of their buttons, sets their tooltips and the
    // font. False when a button is missing.
    bool Setup(const QFont& font);
    // The all-items entries of the program, series and brand combos, each
    // selected; all four combos disabled until the view enables them.
    void ResetFilters();
    // Appends the text to combo 1 to 4; any other number does nothing.
    void AddItem(int combo, const QString& text);

    QComboBox* ComboBox(int combo) const;

private:
    QComboBox* m_database;
    QComboBox* m_program;
    QComboBox* m_series;
    QComboBox* m_brand;
};
