/*
 * Builds the dialog that asks how an area is copied or moved: by mouse, by a shift or by a
 * distance and an angle. The constructor lays out the controls and then fills them from the
 * defaults in m_values. From then on a click on a way goes through OnWayClicked into m_values at
 * once, while typed numbers stay in their fields until OnOk reads them. The copy flag decides both
 * whether the group with the number of copies is built and whether OnOk reads it.
 */
#include "CDialogAreaOffset.h"

#include "DialogLayout.h"
#include "ui/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CDialogAreaOffset::CDialogAreaOffset(platform::UiServices& ui, bool copy, QWidget* parent)
    : CFieldDialog(ui, copy ? QStringLiteral("CDialogAreaCopy") : QStringLiteral("CDialogAreaMove"),
                   copy ? QStringLiteral("Kopírování oblasti") : QStringLiteral("Posun oblasti"), parent),
      m_copy(copy)
{
    auto* layout = new QVBoxLayout(this);
    auto* ways = new QGroupBox(copy ? QStringLiteral("Určení směru kopírování") : QStringLiteral("Určení směru posunu"),
                               this);
    auto* grid = new QGridLayout(ways);
    // The buttons are looked up below by the ids 0, 1 and 2, and the clicked id is stored directly
    // as AreaOffsetValues::way. The order here must therefore match kByMouse, kByShift and
    // kByDistance.
    QButtonGroup* group = MakeRadioGroup(ways, {{kMouse, QStringLiteral("myší")},
                                                {kShift, QStringLiteral("dx / dy")},
                                                {kDistanceAngle, QStringLiteral("vzdálenost / úhel")}});
    connect(group, &QButtonGroup::idClicked, this, &CDialogAreaOffset::OnWayClicked);
    const struct {
        // Id of the radio button placed in front of this row, or -1 for the second field of a
        // pair, which belongs to the radio button one row higher.
        int radioRow;
        int field;
        QString label;
        QString unit;
    } rows[] = {
        {1, kRight, copy ? QStringLiteral("kopírovat doprava o") : QStringLiteral("posunout doprava o"), QStringLiteral("mm")},
        {-1, kDown, copy ? QStringLiteral("kopírovat dolů o") : QStringLiteral("posunout dolů o"), QStringLiteral("mm")},
        {2, kDistance, QStringLiteral("vzdálenost"), QStringLiteral("mm")},
        {-1, kAngle, QStringLiteral("úhel"), QStringLiteral("°")},
    };
    grid->addWidget(group->button(0), 0, 0);
    int row = 1;
    for (const auto& line : rows) {
        if (line.radioRow >= 0)
            grid->addWidget(group->button(line.radioRow), row, 0);
        grid->addWidget(new QLabel(line.label, ways), row, 1);
        grid->addWidget(MakeField(ways, line.field), row, 2);
        grid->addWidget(new QLabel(line.unit, ways), row, 3);
        ++row;
    }
    layout->addWidget(ways);
    if (copy) {
        auto* multiple = new QGroupBox(QStringLiteral("Vícenásobné kopírování"), this);
        auto* line = new QHBoxLayout(multiple);
        line->addWidget(new QLabel(QStringLiteral("počet"), multiple));
        QLineEdit* count = MakeField(multiple, kCopies);
        line->addWidget(count);
        // The spin buttons set the field; what is typed is checked on OK.
        auto* spin = new QSpinBox(multiple);
        spin->setObjectName(platform::ControlName(kCopiesSpin));
        spin->setRange(1, kMaxCopies);
        spin->setValue(1);
        spin->setFixedWidth(spin->sizeHint().height());
        // Connected after setValue(1), so setting up the spin box does not write to the field.
        connect(spin, &QSpinBox::valueChanged, this, [this](int value) { platform::PutWhole(*this, kCopies, value); });
        line->addWidget(spin);
        layout->addWidget(multiple);
    }
    AddOkCancel(*this, *layout);

    group->button(0)->setChecked(true);
    // setChecked does not emit idClicked, so the first enabling of the fields has to be done by
    // hand.
    OnWayClicked(AreaOffsetValues::kByMouse);
    platform::PutReal(*this, kRight, m_values.right);
    platform::PutReal(*this, kDown, m_values.down);
    platform::PutReal(*this, kDistance, m_values.distance);
    platform::PutReal(*this, kAngle, m_values.angle);
    if (copy)
        platform::PutWhole(*this, kCopies, m_values.copies);
}

void CDialogAreaOffset::OnWayClicked(int way)
{
    m_values.way = way;
    // The mouse way matches neither comparison and so leaves all four fields disabled.
    platform::EnableControl(*this, kRight, way == AreaOffsetValues::kByShift);
    platform::EnableControl(*this, kDown, way == AreaOffsetValues::kByShift);
    platform::EnableControl(*this, kDistance, way == AreaOffsetValues::kByDistance);
    platform::EnableControl(*this, kAngle, way == AreaOffsetValues::kByDistance);
}

bool CDialogAreaOffset::OnOk()
{
    // Read into a copy, so that one refused field leaves the stored numbers untouched. The copy
    // already holds the way from the last click.
    AreaOffsetValues read = m_values;
    platform::FieldReader reader(*this, Ui());
    reader.Real(kRight, read.right);
    reader.Real(kDown, read.down);
    reader.Real(kDistance, read.distance, 0.0, 999999.0);
    reader.Real(kAngle, read.angle, -360.0, 360.0);
    // The move dialog has no such field; its copies value stays at 1.
    if (m_copy)
        reader.Whole(kCopies, read.copies, 1, kMaxCopies);
    if (!reader.ok())
        return false;
    m_values = read;
    return true;
}
