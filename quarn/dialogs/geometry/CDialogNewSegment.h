#pragma once

#include "dialogs/FieldExchange.h"
#include "host/SegmentDialogFields.h"

// "Nový segment": the kind of the next edge of an outline drawn in curve
// input, a straight line or a curve with its two tangent points, and its end.
class CDialogNewSegment : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kLine = 1123, kCurve = 1124,
        kStartX = 1116, kStartY = 1117, kStartTanX = 1118, kStartTanY = 1119,
        kEndX = 1120, kEndY = 1121, kEndTanX = 1027, kEndTanY = 1122
    };

    // closing: the edge back to the first point, whose end is fixed.
    CDialogNewSegment(platform::UiServices& ui, bool closing, const NewSegmentFields& fields,
                      QWidget* parent = nullptr);

    const NewSegmentFields& Fields() const { return m_fields; }

protected:
    bool OnOk() override;

private:
    void OnKindClicked(int kind);

    NewSegmentFields m_fields;
    bool m_closing;
};

bool AskNewSegment(platform::UiServices& ui, bool closing, NewSegmentFields& fields);
