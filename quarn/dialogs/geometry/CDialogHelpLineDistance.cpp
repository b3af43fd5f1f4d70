/*
 * Asks for the distance of a helper line, offering three known distances and a field for typing
 * another. Clicking an option copies its value into the distance field, and OnOk reads only that
 * field, so it is the single source of the result. m_typed records whether the user edited the
 * field after the last option click, and OnOk uses it to decide which option is remembered for the
 * next use.
 */
#include "CDialogHelpLineDistance.h"

#include "DialogLayout.h"
#include "ui/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CDialogHelpLineDistance::CDialogHelpLineDistance(platform::UiServices& ui, const HelpLineDistanceValues& values,
                                                 QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogHelpLineDistance"), QStringLiteral("Vzdálenost pomocné čáry"), parent),
      m_values(values), m_mouseDistance(values.distance)
{
    auto* layout = new QVBoxLayout(this);
    auto* options = new QGridLayout;
    QButtonGroup* group = MakeRadioGroup(this, {{kMouseOption, QStringLiteral("určená myší:")},
                                                {kThicknessOption, QStringLiteral("tloušťka pokládky:")},
                                                {kLastOption, QStringLiteral("posledně použitá:")}});
    const int shownFields[] = {kMouseShown, kThicknessShown, kLastShown};
    for (int choice = 0; choice < 3; ++choice) {
        options->addWidget(group->button(choice), choice, 0);
        QLineEdit* shown = MakeField(this, shownFields[choice]);
        shown->setReadOnly(true);
        options->addWidget(shown, choice, 1);
    }
    // The ids 0 to 2 that arrive here are also the values of HelpLineDistanceValues::choice.
    connect(group, &QButtonGroup::idClicked, this, &CDialogHelpLineDistance::OnOptionClicked);
    layout->addLayout(options);
    auto* distanceBox = new QGroupBox(QStringLiteral("Vzdálenost   [mm]"), this);
    auto* distanceLayout = new QVBoxLayout(distanceBox);
    distanceLayout->addWidget(MakeField(distanceBox, kDistance));
    layout->addWidget(distanceBox);
    // textEdited is emitted for the user's edits and not for setText, so a value set by the
    // program does not count as typed.
    connect(ControlOf<QLineEdit>(kDistance), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    AddOkCancel(*this, *layout, false);

    platform::PutWhole(*this, kMouseShown, m_mouseDistance);
    platform::PutWhole(*this, kThicknessShown, m_values.thickness);
    platform::PutWhole(*this, kLastShown, m_values.lastDistance);
    // button() returns null for an id outside the group, so an unknown remembered choice leaves no
    // radio button checked.
    if (QAbstractButton* chosen = group->button(m_values.choice))
        chosen->setChecked(true);
    // This overwrites the mouse distance passed in, which is why m_mouseDistance keeps its own
    // copy. With distance 37, last distance 50 and choice 2 the field starts at 50.
    if (m_values.choice != HelpLineDistanceValues::kMouse)
        m_values.distance = OptionValue(m_values.choice);
    platform::PutWhole(*this, kDistance, m_values.distance);
}

int32_t CDialogHelpLineDistance::OptionValue(int32_t choice) const
{
    switch (choice) {
    case HelpLineDistanceValues::kThickness: return m_values.thickness;
    case HelpLineDistanceValues::kLastUsed: return m_values.lastDistance;
    default: return m_mouseDistance;
    }
}

void CDialogHelpLineDistance::showEvent(QShowEvent* event)
{
    CFieldDialog::showEvent(event);
    FocusDistance();
}

void CDialogHelpLineDistance::FocusDistance()
{
    auto* edit = ControlOf<QLineEdit>(kDistance);
    edit->setFocus();
    edit->selectAll();
}

void CDialogHelpLineDistance::OnOptionClicked(int32_t choice)
{
    m_typed = false;
    m_values.distance = OptionValue(choice);
    platform::PutWhole(*this, kDistance, m_values.distance);
    FocusDistance();
}

bool CDialogHelpLineDistance::OnOk()
{
    int32_t distance = m_values.distance;
    platform::FieldReader reader(*this, Ui());
    reader.Whole(kDistance, distance);
    if (!reader.ok())
        return false;
    m_values.distance = distance;
    // A typed number becomes the last used distance below, so that option will hold it next time,
    // even if the number also equals the thickness.
    if (m_typed) {
        m_values.choice = HelpLineDistanceValues::kLastUsed;
    } else {
        // The later option wins when several hold the distance.
        for (int32_t choice = 0; choice < 3; ++choice)
            if (OptionValue(choice) == distance)
                m_values.choice = choice;
    }
    // Must follow the loop: set earlier, the last used option would match every distance and
    // always win.
    m_values.lastDistance = distance;
    return true;
}
