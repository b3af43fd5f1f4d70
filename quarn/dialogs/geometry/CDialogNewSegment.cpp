/*
 * Asks for the next edge of an outline, as a line or a curve. The constructor shows the given
 * points and enables what may be edited, OnKindClicked switches the tangent fields with the kind,
 * and OnOk collects the result in m_fields. AskNewSegment wraps this into one call that hands the
 * fields back only after OK.
 */
#include "CDialogNewSegment.h"

#include "DialogLayout.h"
#include "ui/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CDialogNewSegment::CDialogNewSegment(platform::UiServices& ui, bool closing, const NewSegmentFields& fields,
                                     QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogNewSegment"), QStringLiteral("Nový segment"), parent),
      m_fields(fields), m_closing(closing)
{
    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QGroupBox(this);
    auto* kindLayout = new QVBoxLayout(kinds);
    // The line gets id 0 and the curve id 1, the same numbers OnOk stores in edgeKind.
    QButtonGroup* group = MakeRadioGroup(kinds, {{kLine, QStringLiteral("úsečka")}, {kCurve, QStringLiteral("křivka")}});
    for (QAbstractButton* radio : group->buttons())
        kindLayout->addWidget(radio);
    connect(group, &QButtonGroup::idClicked, this, &CDialogNewSegment::OnKindClicked);
    layout->addWidget(kinds);
    auto* start = new QGroupBox(QStringLiteral("Počáteční bod  [mm]"), this);
    auto* startGrid = new QGridLayout(start);
    AddPointRow(*startGrid, 0, QString(), kStartX, kStartY);
    AddPointRow(*startGrid, 1, QStringLiteral("tečný vektor"), kStartTanX, kStartTanY);
    layout->addWidget(start);
    auto* end = new QGroupBox(QStringLiteral("Koncový bod  [mm]"), this);
    auto* endGrid = new QGridLayout(end);
    AddPointRow(*endGrid, 0, QString(), kEndX, kEndY);
    AddPointRow(*endGrid, 1, QStringLiteral("tečný vektor"), kEndTanX, kEndTanY);
    layout->addWidget(end);
    AddOkCancel(*this, *layout);

    PutPoint(*this, kStartX, kStartY, m_fields.startPoint);
    PutPoint(*this, kStartTanX, kStartTanY, m_fields.startTangentPoint);
    PutPoint(*this, kEndX, kEndY, m_fields.endPoint);
    PutPoint(*this, kEndTanX, kEndTanY, m_fields.endTangentPoint);
    // These four states are set once here; OnKindClicked touches only the tangent fields.
    platform::EnableControl(*this, kStartX, false);
    platform::EnableControl(*this, kStartY, false);
    platform::EnableControl(*this, kEndX, !closing);
    platform::EnableControl(*this, kEndY, !closing);
    // The dialog opens on the line whatever edgeKind was passed in. Checking the button does not
    // emit idClicked, hence the direct call after it.
    ControlOf<QRadioButton>(kLine)->setChecked(true);
    OnKindClicked(0);
}

void CDialogNewSegment::OnKindClicked(int kind)
{
    // The start point stays read-only; a closing edge's end too.
    for (int id : {int(kStartTanX), int(kStartTanY), int(kEndTanX), int(kEndTanY)})
        platform::EnableControl(*this, id, kind == 1);
}

bool CDialogNewSegment::OnOk()
{
    NewSegmentFields read = m_fields;
    platform::FieldReader reader(*this, Ui());
    // The tangent points are read for a line too, so the caller has to look at edgeKind before
    // using them.
    ReadPoint(reader, kStartTanX, kStartTanY, read.startTangentPoint);
    // A closing edge keeps the end it was given, as it must meet the first point of the outline.
    if (!m_closing)
        ReadPoint(reader, kEndX, kEndY, read.endPoint);
    ReadPoint(reader, kEndTanX, kEndTanY, read.endTangentPoint);
    if (!reader.ok())
        return false;
    read.edgeKind = ControlOf<QRadioButton>(kCurve)->isChecked() ? 1 : 0;
    m_fields = read;
    return true;
}

bool AskNewSegment(platform::UiServices& ui, bool closing, NewSegmentFields& fields)
{
    CDialogNewSegment dialog(ui, closing, fields);
    // On any other result the caller's fields stay as they were.
    if (dialog.Run() != platform::kDialogOk)
        return false;
    fields = dialog.Fields();
    return true;
}
