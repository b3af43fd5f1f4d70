/*
 * Draws a combo box whose items show a colour swatch in the left half and their text in the right.
 * AddColourItem stores the colour as the item's user data, and DrawItem reads it back. The same
 * DrawItem serves the open list, through ItemDelegate, and the closed box, through paintEvent, so
 * a change to it shows in both.
 */
#include "CItemComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// The lowest byte is red, then come green and blue: 0x00FF8040 gives red 0x40, green 0x80, blue
// 0xFF. The top byte is ignored.
QColor FromColorRef(uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

class ItemDelegate : public QStyledItemDelegate {
public:
    explicit ItemDelegate(const CItemComboBox& owner) : QStyledItemDelegate(nullptr), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_owner.DrawItem(*painter, option, index);
    }

private:
    const CItemComboBox& m_owner;
};

} // namespace

CItemComboBox::CItemComboBox(QWidget* parent) : QComboBox(parent)
{
    auto* delegate = new ItemDelegate(*this);
    // The combo box owns the delegate, which holds a reference back to it.
    delegate->setParent(this);
    setItemDelegate(delegate);
}

void CItemComboBox::AddColourItem(const QString& text, uint32_t colour)
{
    addItem(text, QVariant::fromValue(colour));
}

void CItemComboBox::SetItemEnabled(int index, bool enabled)
{
    // Items can be switched only in a QStandardItemModel, the model a QComboBox starts with. With
    // another model or an index out of range nothing happens.
    if (auto* model = qobject_cast<QStandardItemModel*>(this->model())) {
        if (QStandardItem* item = model->item(index))
            item->setEnabled(enabled);
    }
}

void CItemComboBox::DrawItem(QPainter& painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QPalette& palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor windowText = palette.color(QPalette::Active, QPalette::WindowText);
    QColor textColour = windowText;
    QColor fill = palette.color(QPalette::Active, QPalette::Base);
    if (selected) {
        // The complement of the window text colour.
        textColour = QColor::fromRgb(~windowText.rgb() & 0xFFFFFF);
        fill = palette.color(QPalette::Active, QPalette::Highlight);
    }
    const QRect item = option.rect;
    painter.save();
    painter.fillRect(item, fill);
    if (option.state & QStyle::State_HasFocus) {
        painter.setPen(QPen(textColour, 1, Qt::DotLine));
        // One pixel is taken off at the right and bottom because drawRect with a one-pixel pen
        // paints that much beyond the rectangle.
        painter.drawRect(item.adjusted(0, 0, -1, -1));
    }
    if (index.isValid()) {
        QRect swatch = item.adjusted(2, 2, -2, -2);
        // In an item 100 pixels wide that starts at 0, the swatch spans 2 to 49 and the text
        // starts at 52.
        swatch.setRight(item.left() + item.width() / 2 - 1);
        QColor swatchColour = FromColorRef(index.data(Qt::UserRole).toUInt());
        if (!(index.flags() & Qt::ItemIsEnabled)) {
            // A disabled item has its text and swatch in the same inactive colour, so its own
            // colour is not seen.
            const QColor inactive = palette.color(QPalette::Disabled, QPalette::WindowText);
            textColour = inactive;
            swatchColour = inactive;
        }
        painter.setPen(textColour);
        painter.drawText(QPoint(item.left() + item.width() / 2 + 2, item.top() + 2 + painter.fontMetrics().ascent()),
                         index.data(Qt::DisplayRole).toString());
        painter.fillRect(swatch, swatchColour);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void CItemComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox frame;
    initStyleOption(&frame);
    // The frame carries no text or icon, as DrawItem paints the current item into the edit field
    // below.
    frame.currentText.clear();
    frame.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, frame);
    QStyleOptionViewItem item;
    item.initFrom(this);
    // Without this flag DrawItem leaves out the dotted focus rectangle in the closed box.
    item.state &= ~QStyle::State_HasFocus;
    item.rect = style()->subControlRect(QStyle::CC_ComboBox, &frame, QStyle::SC_ComboBoxEditField, this);
    // With nothing selected currentIndex() is -1 and the model index is invalid, so DrawItem fills
    // only the background.
    DrawItem(painter, item, model()->index(currentIndex(), modelColumn(), rootModelIndex()));
}
