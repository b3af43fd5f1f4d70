/*
 * Builds the controls that dialogs are laid out from and moves points and colours between them and
 * the program's values. The Make functions create a control under its numeric id, and PutPoint and
 * ReadPoint later address the fields by the same ids. Controls are created with a parent, which
 * then owns and deletes them; the pointers returned are for layout and connections. Apart from
 * AddPointRow and AddOkCancel, the functions leave placing a control to the caller.
 */
#include "DialogLayout.h"

#include "CColorStatic.h"
#include "ViewDrawingObjects.h"
#include "dialogs/FieldExchange.h"
#include "ui/UiServices.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* MakeField(QWidget* parent, int controlId)
{
    return Named(new QLineEdit(parent), controlId);
}

QLineEdit* MakeReadOnlyField(QWidget* parent, int controlId)
{
    QLineEdit* field = MakeField(parent, controlId);
    field->setReadOnly(true);
    return field;
}

QCheckBox* MakeCheck(QWidget* parent, int controlId, const QString& text)
{
    return Named(new QCheckBox(text, parent), controlId);
}

QLabel* MakeLabel(QWidget* parent, int controlId, const QString& text)
{
    return Named(new QLabel(text, parent), controlId);
}

QPushButton* MakeButton(QWidget* parent, int controlId, const QString& text)
{
    auto* button = Named(new QPushButton(text, parent), controlId);
    // In a QDialog push buttons are auto-default, and Enter could press this one instead of OK.
    button->setAutoDefault(false);
    return button;
}

QComboBox* MakeBoundedCombo(QWidget* parent, int controlId, int letters)
{
    auto* combo = Named(new QComboBox(parent), controlId);
    // The width of the letters beside an icon; the height stays that of
    // its items (a combo sized by its letters leaves room for an icon's
    // height too).
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(letters);
    // The width is taken now, while the policy still counts letters; the policy set next would
    // size the combo by its contents.
    combo->setFixedWidth(combo->sizeHint().width());
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    QAbstractItemModel* items = combo->model();
    // Texts may be wider than the fixed width, so each new row gets its text as a tooltip. This
    // watches the model the combo has now: another one set later would get no tips, nor is a tip
    // renewed when a row's text changes.
    QObject::connect(items, &QAbstractItemModel::rowsInserted, combo, [items](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            items->setData(items->index(row, 0), items->index(row, 0).data(Qt::DisplayRole), Qt::ToolTipRole);
    });
    // The same help for the closed combo, whose current text may be cut off.
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, &QComboBox::setToolTip);
    return combo;
}

void AddPointRow(QGridLayout& grid, int row, const QString& label, int xId, int yId)
{
    // The grid must already belong to a widget; otherwise this is null and the fields are created
    // without a parent.
    QWidget* parent = grid.parentWidget();
    grid.addWidget(new QLabel(label, parent), row, 0);
    grid.addWidget(new QLabel(QStringLiteral("X"), parent), row, 1);
    grid.addWidget(MakeField(parent, xId), row, 2);
    grid.addWidget(new QLabel(QStringLiteral("Y"), parent), row, 3);
    grid.addWidget(MakeField(parent, yId), row, 4);
}

QButtonGroup* MakeRadioGroup(QWidget* parent, const std::vector<std::pair<int, QString>>& radios)
{
    auto* group = new QButtonGroup(parent);
    int index = 0;
    for (const auto& [id, text] : radios) {
        auto* radio = new QRadioButton(text, parent);
        radio->setObjectName(platform::ControlName(id));
        // The group's ids are positions in the list, not control ids: with three radios
        // checkedId() gives 0, 1 or 2, and -1 while none is checked. Reordering the list therefore
        // changes what callers read.
        group->addButton(radio, index++);
    }
    return group;
}

void AddOkCancel(QDialog& dialog, QBoxLayout& layout, bool withCancel)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    if (withCancel)
        buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(platform::ControlName(1));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // Connected without a cancel button too, where it simply never fires; Escape still rejects the
    // dialog through QDialog itself.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
}

void PutPoint(QWidget& dialog, int xId, int yId, QPoint point)
{
    platform::PutWhole(dialog, xId, point.x());
    platform::PutWhole(dialog, yId, point.y());
}

void ReadPoint(platform::FieldReader& reader, int xId, int yId, QPoint& point)
{
    // Starting from the old coordinates means that a value the reader does not write stays as it
    // was.
    int32_t x = point.x();
    int32_t y = point.y();
    reader.Whole(xId, x);
    reader.Whole(yId, y);
    point = QPoint(x, y);
}

CColorStatic* MakeSwatch(QWidget* parent, int controlId, uint32_t colour)
{
    auto* swatch = new CColorStatic(parent);
    swatch->setObjectName(platform::ControlName(controlId));
    // A swatch has no text to give it a size, so it needs a minimum to remain visible in a layout.
    swatch->setMinimumSize(40, 20);
    swatch->SetColor(ViewDrawingObjects::FromColorRef(colour));
    return swatch;
}

bool ChooseColourInto(platform::UiServices& ui, uint32_t& colour, CColorStatic& swatch)
{
    const std::optional<uint32_t> chosen = ui.chooseColour(colour);
    if (chosen)
        colour = *chosen;
    // Runs after a cancelled choice as well, so the swatch matches the colour in either case. The
    // result tells whether a colour was picked, not whether it differs from the old one.
    swatch.SetColor(ViewDrawingObjects::FromColorRef(colour));
    return chosen.has_value();
}
