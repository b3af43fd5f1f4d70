/*
 * Edits the laying origin, angle, joint and offsets to be set on the selected areas, with a check
 * box switching each value on. The constructor takes starting values from the first selected area,
 * or the joint from the document's settings when none is selected, and then fills the controls.
 * Switch clicks and stack choices change only the controls. OnOk reads the controls back into
 * m_values, which the caller fetches through Values(); no area is changed here.
 */
#include "CDialogAreaProperties.h"

#include "CColorStatic.h"
#include "DialogLayout.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "records/CCoords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The front of the selection gives the starting values for the dialog. The pointer is not owned
// and is null when nothing is selected.
const CTileArea* FirstSelectedArea(const CQuarnDoc& document)
{
    const auto& selection = document.Project().tileAreas.selection;
    return selection.empty() ? nullptr : selection.front().get();
}

} // namespace

CDialogAreaProperties::CDialogAreaProperties(platform::UiServices& ui, CQuarnDoc& document, bool patternMode,
                                             QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogAreaProperties"),
                   QStringLiteral("Nastavení vlastností vybraných oblastí"), parent),
      m_document(document),
      m_area(FirstSelectedArea(document))
{
    if (m_area) {
        m_values.layingAngle = m_area->paveAngle;
        const QPoint origin = ShownOriginOfArea();
        m_values.originX = origin.x();
        m_values.originY = origin.y();
        m_values.dxValue = m_area->dx;
        m_values.dyValue = m_area->dy;
        m_values.gapWidth = m_area->gap;
        m_values.gapColour = m_area->gapColor;
    } else {
        // Without an area only the joint's width and colour have a source. Origin, angle, dx and
        // dy keep the zeros of AreaPropertiesValues.
        m_values.gapWidth = std::as_const(document).Settings().paveSettings.gap;
        m_values.gapColour = std::as_const(document).Settings().paveSettings.gapColor;
    }

    auto* layout = new QVBoxLayout(this);
    auto* laying = new QGroupBox(QStringLiteral("Pokládka"), this);
    auto* grid = new QGridLayout(laying);
    grid->addWidget(MakeCheck(laying, kOriginCheck, QStringLiteral("počátek")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("x:"), laying), 0, 1);
    grid->addWidget(MakeField(laying, kOriginX), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("y:"), laying), 0, 3);
    grid->addWidget(MakeField(laying, kOriginY), 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("mm"), laying), 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Ze zásobníku souřadnic:"), laying), 1, 0, 1, 2);
    auto* stack = new QComboBox(laying);
    stack->setObjectName(platform::ControlName(kStack));
    grid->addWidget(stack, 1, 2, 1, 3);
    grid->addWidget(MakeButton(laying, kRestore, QStringLiteral("Obnovit")), 1, 5);
    grid->addWidget(MakeCheck(laying, kAngleCheck, QStringLiteral("úhel")), 2, 0);
    grid->addWidget(MakeField(laying, kAngle), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("°"), laying), 2, 3);
    layout->addWidget(laying);

    auto* gap = new QGroupBox(QStringLiteral("Spára"), this);
    auto* gapGrid = new QGridLayout(gap);
    gapGrid->addWidget(MakeCheck(gap, kColourCheck, QStringLiteral("barva")), 0, 0);
    m_swatch = MakeSwatch(gap, kSwatch, m_values.gapColour);
    gapGrid->addWidget(m_swatch, 0, 1);
    gapGrid->addWidget(MakeButton(gap, kColour, QStringLiteral("Barva...")), 0, 2);
    gapGrid->addWidget(MakeCheck(gap, kGapCheck, QStringLiteral("šířka")), 1, 0);
    gapGrid->addWidget(MakeField(gap, kGap), 1, 1);
    gapGrid->addWidget(new QLabel(QStringLiteral("mm"), gap), 1, 2);
    layout->addWidget(gap);

    auto* offsets = new QGroupBox(QStringLiteral("Parametry DX, DY"), this);
    auto* offsetGrid = new QGridLayout(offsets);
    offsetGrid->addWidget(MakeCheck(offsets, kDxCheck, QStringLiteral("dx")), 0, 0);
    offsetGrid->addWidget(MakeField(offsets, kDx), 0, 1);
    offsetGrid->addWidget(new QLabel(QStringLiteral("mm"), offsets), 0, 2);
    offsetGrid->addWidget(MakeCheck(offsets, kDyCheck, QStringLiteral("dy")), 1, 0);
    offsetGrid->addWidget(MakeField(offsets, kDy), 1, 1);
    offsetGrid->addWidget(new QLabel(QStringLiteral("mm"), offsets), 1, 2);
    layout->addWidget(offsets);
    AddOkCancel(*this, *layout);

    // The signal is clicked, not toggled: OnSwitchClicked unchecks the opposite offset by code,
    // and with toggled that would call the handler again.
    for (int id : {int(kOriginCheck), int(kAngleCheck), int(kColourCheck), int(kGapCheck), int(kDxCheck),
                   int(kDyCheck)})
        connect(ControlOf<QCheckBox>(id), &QCheckBox::clicked, this, [this, id] { OnSwitchClicked(id); });
    // The activated signal comes only from the user's choice, so resetting the index by code does
    // not overwrite the origin fields.
    connect(stack, &QComboBox::activated, this, &CDialogAreaProperties::OnStackChosen);
    connect(ControlOf<QPushButton>(kRestore), &QPushButton::clicked, this, &CDialogAreaProperties::OnRestore);
    // The colour has no text field, so the choice goes straight into m_values.gapColour and the
    // swatch. OnOk carries it along by starting from a copy of m_values.
    connect(ControlOf<QPushButton>(kColour), &QPushButton::clicked, this,
            [this] { ChooseColourInto(Ui(), m_values.gapColour, *m_swatch); });

    // Combo items and m_stack are filled in step, so an item's index is also the index of its
    // point. An entry 100, 250 with the note okno is shown as "100,250 [okno]".
    for (const CCoords& entry : document.CoordsStack(patternMode)) {
        QString item = QString::asprintf("%i,%i", entry.x, entry.y);
        if (!entry.GetNote().isEmpty())
            item += QStringLiteral(" [") + entry.GetNote() + QLatin1Char(']');
        stack->addItem(item);
        m_stack.emplace_back(entry.x, entry.y);
    }
    // A combo box makes its first added item current by itself. Clearing that keeps the box from
    // naming a stack entry while the fields show the area's own origin.
    stack->setCurrentIndex(-1);
    EnableValues();
    platform::PutWhole(*this, kOriginX, m_values.originX);
    platform::PutWhole(*this, kOriginY, m_values.originY);
    platform::PutReal(*this, kAngle, m_values.layingAngle);
    platform::PutWhole(*this, kGap, m_values.gapWidth);
    platform::PutWhole(*this, kDx, m_values.dxValue);
    platform::PutWhole(*this, kDy, m_values.dyValue);
}

// Converts the area's reference point from plan coordinates to the shown ones; OnOk makes the
// opposite conversion with MakeViewPoint. Without an area the shown origin is 0, 0.
QPoint CDialogAreaProperties::ShownOriginOfArea() const
{
    return m_area ? m_document.MakeDocPoint(m_area->paveRefX, m_area->paveRefY) : QPoint(0, 0);
}

void CDialogAreaProperties::EnableValues()
{
    const auto on = [this](int id) { return ControlOf<QCheckBox>(id)->isChecked(); };
    // One switch governs both coordinates and the stack, since a choice from the stack writes into
    // the two fields.
    for (int id : {int(kOriginX), int(kOriginY), int(kStack)})
        platform::EnableControl(*this, id, on(kOriginCheck));
    platform::EnableControl(*this, kAngle, on(kAngleCheck));
    platform::EnableControl(*this, kColour, on(kColourCheck));
    platform::EnableControl(*this, kGap, on(kGapCheck));
    platform::EnableControl(*this, kDx, on(kDxCheck));
    platform::EnableControl(*this, kDy, on(kDyCheck));
}

// Only the offset just switched on turns the other off: with dy on, a click on dx leaves dx alone
// on. Switching one off does not switch the other on, so both may be off. The fields are enabled
// last, when both boxes have their final state.
void CDialogAreaProperties::OnSwitchClicked(int checkId)
{
    // dx and dy exclude each other.
    if (checkId == kDxCheck && ControlOf<QCheckBox>(kDxCheck)->isChecked())
        platform::PutCheck(*this, kDyCheck, false);
    if (checkId == kDyCheck && ControlOf<QCheckBox>(kDyCheck)->isChecked())
        platform::PutCheck(*this, kDxCheck, false);
    EnableValues();
}

void CDialogAreaProperties::OnStackChosen(int index)
{
    // An index of -1 means no item, and converting it to size_t unchecked would give a huge index
    // into m_stack.
    if (index < 0 || size_t(index) >= m_stack.size())
        return;
    platform::PutWhole(*this, kOriginX, m_stack[size_t(index)].x());
    platform::PutWhole(*this, kOriginY, m_stack[size_t(index)].y());
}

void CDialogAreaProperties::OnRestore()
{
    // Reads the origin from the area again, not from m_values, and leaves the angle, the joint and
    // the offsets as typed.
    const QPoint origin = ShownOriginOfArea();
    platform::PutWhole(*this, kOriginX, origin.x());
    platform::PutWhole(*this, kOriginY, origin.y());
    // The fields no longer hold a stack entry, so the box must not go on showing one.
    ControlOf<QComboBox>(kStack)->setCurrentIndex(-1);
}

bool CDialogAreaProperties::OnOk()
{
    // Reading goes into a copy, so a refused field leaves m_values as they were and the dialog
    // does not end up with half of the new values.
    AreaPropertiesValues read = m_values;
    platform::FieldReader reader(*this, Ui());
    reader.Check(kOriginCheck, read.origin);
    reader.Check(kAngleCheck, read.angle);
    reader.Check(kColourCheck, read.colour);
    reader.Check(kGapCheck, read.gap);
    reader.Check(kDxCheck, read.dx);
    reader.Check(kDyCheck, read.dy);
    reader.Whole(kOriginX, read.originX);
    reader.Whole(kOriginY, read.originY);
    reader.Real(kAngle, read.layingAngle);
    reader.Whole(kGap, read.gapWidth);
    // The offsets are checked whether they are switched on or not.
    reader.Whole(kDx, read.dxValue, 0, kMaxOffset);
    // Both ends are allowed: 0 and 10000 pass, 10001 is refused. A wrong dy thus blocks OK even
    // while its switch is off.
    reader.Whole(kDy, read.dyValue, 0, kMaxOffset);
    if (!reader.ok())
        return false;
    // Computed only after the fields have passed, and also when the origin switch is off. A caller
    // must therefore look at the switch before using modelOrigin.
    read.modelOrigin = m_document.MakeViewPoint(read.originX, read.originY);
    m_values = read;
    return true;
}
