/*
 * Asks how a new circular edge runs and where it ends, working on a private copy of the caller's
 * fields. The constructor sets the minimum radius, builds the controls and selects the smooth join
 * through OnModeClicked, which enables the inputs of the chosen mode and shows m_fields. A typed
 * radius goes into m_fields at once, whereas the points are read only in OnOk. AskArcSegment runs
 * the dialog and hands the fields back when it was accepted.
 */
#include "CDialogArcSegment.h"

#include "DialogLayout.h"
#include "numbers/Rounding.h"
#include "ui/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

CDialogArcSegment::CDialogArcSegment(platform::UiServices& ui, bool closing, const ArcSegmentFields& fields,
                                     QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogArcSegment"), QStringLiteral("Nový kruhový segment"), parent),
      m_fields(fields), m_closing(closing)
{
    const QPoint chord = fields.endPoint - fields.startPoint;
    // No circle through both end points can have a radius smaller than half their distance. A
    // chord of (30, 40) is 50 long and gives 25; a chord of (3, 4) gives 2.5, rounded up to 3.
    m_minimumRadius = RoundHalfUp(std::hypot(double(chord.x()), double(chord.y())) / 2.0);
    m_fields.radius = std::max(m_fields.radius, m_minimumRadius);
    // Overrides whatever mode the caller passed, in agreement with the OnModeClicked call at the
    // end of the constructor.
    m_fields.mode = ArcSegmentFields::JoinSmoothly;

    auto* layout = new QVBoxLayout(this);
    auto* start = new QGroupBox(QStringLiteral("Počáteční bod  [mm]"), this);
    auto* startGrid = new QGridLayout(start);
    AddPointRow(*startGrid, 0, QString(), kStartX, kStartY);
    AddPointRow(*startGrid, 1, QStringLiteral("tečný vektor"), kTangentX, kTangentY);
    layout->addWidget(start);
    auto* end = new QGroupBox(QStringLiteral("Koncový bod  [mm]"), this);
    auto* endGrid = new QGridLayout(end);
    AddPointRow(*endGrid, 0, QString(), kEndX, kEndY);
    layout->addWidget(end);

    auto* kinds = new QGroupBox(this);
    auto* kindGrid = new QGridLayout(kinds);
    QButtonGroup* group = MakeRadioGroup(kinds, {{kSmooth, QStringLiteral("hladce napojit")},
                                                 {kThroughPoint, QStringLiteral("prochází bodem  [mm]")},
                                                 {kWithRadius, QStringLiteral("s poloměrem  [mm]")}});
    // Each radio is a group of its own: the handlers keep one selected.
    group->setExclusive(false);
    // The button ids 0 to 2 are the mode values themselves, so idClicked can pass its id straight
    // to OnModeClicked.
    for (int mode = 0; mode < 3; ++mode)
        kindGrid->addWidget(group->button(mode), mode, 0);
    connect(group, &QButtonGroup::idClicked, this, &CDialogArcSegment::OnModeClicked);
    kindGrid->addWidget(MakeField(kinds, kThroughX), 1, 1);
    kindGrid->addWidget(MakeField(kinds, kThroughY), 1, 2);
    kindGrid->addWidget(MakeField(kinds, kRadius), 2, 1);
    layout->addWidget(kinds);
    // textEdited fires for the user's typing but not for setText, so WriteControls does not come
    // back here. The raised radius is shown only on editingFinished, which keeps the text from
    // changing under the user's hands.
    connect(ControlOf<QLineEdit>(kRadius), &QLineEdit::textEdited, this, &CDialogArcSegment::OnRadiusTyped);
    connect(ControlOf<QLineEdit>(kRadius), &QLineEdit::editingFinished, this, &CDialogArcSegment::WriteControls);
    AddOkCancel(*this, *layout);

    platform::EnableControl(*this, kStartX, false);
    platform::EnableControl(*this, kStartY, false);
    // When the edge closes the outline its end point is given, so it cannot be edited, and the
    // through-point mode is not offered.
    platform::EnableControl(*this, kEndX, !closing);
    platform::EnableControl(*this, kEndY, !closing);
    platform::EnableControl(*this, kThroughPoint, !closing);
    // Has to come last, because it checks, enables and fills controls that must already exist.
    OnModeClicked(ArcSegmentFields::JoinSmoothly);
}

// Sets all three radios explicitly because the group is not exclusive. This also checks a radio
// again when a click on the selected one has just switched it off.
void CDialogArcSegment::OnModeClicked(int mode)
{
    m_fields.mode = mode;
    const int radios[] = {kSmooth, kThroughPoint, kWithRadius};
    for (int i = 0; i < 3; ++i)
        platform::PutCheck(*this, radios[i], i == mode);
    // The tangent matters both for the smooth join and for a given radius; only the through-point
    // mode does without it.
    const bool tangent = mode != ArcSegmentFields::ThroughPoint;
    platform::EnableControl(*this, kTangentX, tangent);
    platform::EnableControl(*this, kTangentY, tangent);
    platform::EnableControl(*this, kThroughX, mode == ArcSegmentFields::ThroughPoint);
    platform::EnableControl(*this, kThroughY, mode == ArcSegmentFields::ThroughPoint);
    platform::EnableControl(*this, kRadius, mode == ArcSegmentFields::WithRadius);
    WriteControls();
}

void CDialogArcSegment::OnRadiusTyped()
{
    bool ok = false;
    const int32_t radius = ControlOf<QLineEdit>(kRadius)->text().trimmed().toInt(&ok);
    // Text that is not a whole number keeps the last radius. With a minimum of 100, typing "120"
    // passes through 1 and 12, both held as 100, before reaching 120.
    if (ok)
        m_fields.radius = std::max(radius, m_minimumRadius);
}

void CDialogArcSegment::WriteControls()
{
    PutPoint(*this, kStartX, kStartY, m_fields.startPoint);
    PutPoint(*this, kTangentX, kTangentY, m_fields.tangentPoint);
    PutPoint(*this, kEndX, kEndY, m_fields.endPoint);
    PutPoint(*this, kThroughX, kThroughY, m_fields.throughPoint);
    platform::PutWhole(*this, kRadius, m_fields.radius);
}

bool CDialogArcSegment::OnOk()
{
    // Reads into a copy, so a refused field leaves m_fields as it was.
    ArcSegmentFields read = m_fields;
    platform::FieldReader reader(*this, Ui());
    ReadPoint(reader, kTangentX, kTangentY, read.tangentPoint);
    ReadPoint(reader, kEndX, kEndY, read.endPoint);
    ReadPoint(reader, kThroughX, kThroughY, read.throughPoint);
    reader.Whole(kRadius, read.radius);
    if (!reader.ok())
        return false;
    // The minimum is applied again because the reader takes the radius from the text, not from the
    // value already limited in OnRadiusTyped.
    read.radius = std::max(read.radius, m_minimumRadius);
    // A closing edge keeps the end point it was given, whatever was read from the field.
    if (m_closing)
        read.endPoint = m_fields.endPoint;
    m_fields = read;
    return true;
}

// Returns true only on OK; otherwise the caller's fields are left unchanged.
bool AskArcSegment(platform::UiServices& ui, bool closing, ArcSegmentFields& fields)
{
    CDialogArcSegment dialog(ui, closing, fields);
    if (dialog.Run() != platform::kDialogOk)
        return false;
    fields = dialog.Fields();
    return true;
}
