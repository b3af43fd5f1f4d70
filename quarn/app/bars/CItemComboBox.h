#pragma once

#include <QComboBox>

#include <cstdint>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

// A combo box whose items are texts, each with a colour (0x00BBGGRR) shown as
// a swatch on the item's left half.
class CItemComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CItemComboBox(QWidget* parent = nullptr);

    void AddColourItem(const QString& text, uint32_t colour);
    // Enables or disables one item; a disabled item is drawn in the
    // palette's disabled text colour (the inactive caption text of old),
    // swatch and text alike.
    void SetItemEnabled(int index, bool enabled);

    // Draws one item: the fill (highlight when selected), a focus frame, the
    // swatch framed in black and the text. Used for the list and the field.
    void DrawItem(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
