/*
 * Builds the drop-down of font families and paints it, both in the list and in the closed box.
 * Filling joins two sources: Qt names the families, and fontconfig supplies the formats that the
 * listing rule judges. The font stored with an item under Qt::FontRole ties the rest together,
 * since the delegate, the size hint and the closed box all read it back. Selecting a stored face
 * works on the item texts, so the list has to be filled first.
 */
#include "fonts/CFontCombo.h"

#include "fonts/FontFaceMatch.h"
#include "fonts/FontListRule.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <fontconfig/fontconfig.h>

namespace {

// The font formats of every installed family, keyed by the family's name in
// lower case, as fontconfig knows them.
QHash<QString, QStringList> FamilyFormats()
{
    QHash<QString, QStringList> formats;
    FcPattern* pattern = FcPatternCreate();
    // The pattern is empty, so it matches every font, and the object set limits what comes back to
    // the two properties read below.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* format = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch)
            continue;
        FcChar8* family = nullptr;
        // A font can carry several family names, for instance one per language, so its format is
        // filed under each of them. A family with four TrueType faces holds "TrueType" four times;
        // the rule only asks whether a format occurs, so repeats do no harm.
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            formats[QString::fromUtf8(reinterpret_cast<const char*>(family)).toLower()].append(
                QString::fromUtf8(reinterpret_cast<const char*>(format)));
    }
    // The strings read above belong to the font set; they were copied into QStrings, so it can go
    // now.
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return formats;
}

QStringList ListedFamilies()
{
    const QHash<QString, QStringList> formats = FamilyFormats();
    QStringList listed;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const bool symbol = QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
        // A family that fontconfig does not report looks up as an empty format list, which the
        // rule refuses.
        if (platform::IsListedFontFamily(formats.value(family.toLower()), symbol))
            listed.append(family);
    }
    return listed;
}

// Draws each item in its own font, in the four colours that the palette
// had when the control was made.
class FontItemDelegate : public QStyledItemDelegate {
public:
    FontItemDelegate(const QPalette& palette, QObject* parent)
        : QStyledItemDelegate(parent), m_selectedBackground(palette.color(QPalette::Highlight)),
          m_windowText(palette.color(QPalette::Text)), m_selectedText(palette.color(QPalette::HighlightedText)),
          m_windowBackground(palette.color(QPalette::Base))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? m_selectedBackground : m_windowBackground);
        painter->setPen(selected ? m_selectedText : m_windowText);
        if (index.isValid()) {
            painter->setFont(index.data(Qt::FontRole).value<QFont>());
            painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              index.data(Qt::DisplayRole).toString());
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const QFontMetrics metrics(index.data(Qt::FontRole).value<QFont>());
        return QSize(metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()), CFontCombo::kItemHeight);
    }

private:
    QColor m_selectedBackground;
    QColor m_windowText;
    QColor m_selectedText;
    QColor m_windowBackground;
};

} // namespace

CFontCombo::CFontCombo(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new FontItemDelegate(palette(), view())); // the view owns the delegate
    FillFontList();
}

CFontCombo::~CFontCombo() = default;

void CFontCombo::FillFontList()
{
    clear();
    for (const QString& family : ListedFamilies()) {
        QFont font(family);
        font.setPointSize(kItemPointSize);
        addItem(family);
        // addItem would put a second argument under Qt::UserRole, so the font is set separately on
        // the row just appended.
        setItemData(count() - 1, font, Qt::FontRole);
    }
}

void CFontCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() >= 0)
        painter.setFont(itemData(currentIndex(), Qt::FontRole).value<QFont>());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void CFontCombo::SelectFace(const QString& face)
{
    if (face.isEmpty())
        return;
    QStringList families;
    for (int i = 0; i < count(); ++i)
        families << itemText(i);
    const int row = platform::FontFamilyEntry(face, families);
    // With nothing found, row is -1: a list of 40 entries then selects 0, an empty list keeps -1.
    setCurrentIndex(row < 0 && count() > 0 ? 0 : row);
}
