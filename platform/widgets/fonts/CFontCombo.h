#pragma once

#include <QComboBox>

class QPaintEvent;

// A combo box of the installed TrueType and OpenType fonts (no symbol fonts),
// each name drawn in its own face at 9 points on an item 14 pixels high.
// Filled when constructed; a dialog that shows a stored font runs
// FillFontList again in its set-up and then selects the font by name.
class CFontCombo : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kItemHeight = 14;   // pixels
    static constexpr int kItemPointSize = 9; // points

    explicit CFontCombo(QWidget* parent = nullptr);
    ~CFontCombo() override;

    // Empties the list and fills it with the installed fonts, sorted by name;
    // each item keeps its font as Qt::FontRole data.
    void FillFontList();

    // Selects a stored face name: the entry of that name (any case), else
    // the first that begins with it, else the family that fontconfig puts in
    // its place ("Arial" gives Liberation Sans where that stands in for it);
    // a face that nothing stands in for selects the first entry. An empty
    // name changes nothing.
    void SelectFace(const QString& face);

protected:
    // The closed box shows the chosen name in its own face too.
    void paintEvent(QPaintEvent* event) override;
};
