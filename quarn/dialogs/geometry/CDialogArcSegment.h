#pragma once

#include "dialogs/FieldExchange.h"
#include "host/SegmentDialogFields.h"

// "Nový kruhový segment": how the next circular edge of an outline is drawn,
// joined smoothly, through a point or with a radius, and where it ends. The
// points are whole millimetres as the outline input hands them in.
class CDialogArcSegment : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kSmooth = 1125, kThroughPoint = 1127, kWithRadius = 1128,
        kStartX = 1116, kStartY = 1117, kTangentX = 1118, kTangentY = 1119,
        kEndX = 1120, kEndY = 1121, kThroughX = 1122, kThroughY = 1123, kRadius = 1126
    };

    // The radius starts at the chord's half, rounded half up, and never goes below it.
    CDialogArcSegment(platform::UiServices& ui, bool closing, const ArcSegmentFields& fields,
                      QWidget* parent = nullptr);

    const ArcSegmentFields& Fields() const { return m_fields; }
    int32_t MinimumRadius() const { return m_minimumRadius; }

protected:
    bool OnOk() override;

private:
    void OnModeClicked(int mode);
    void OnRadiusTyped();
    void WriteControls();

    ArcSegmentFields m_fields;
    int32_t m_minimumRadius = 0;
    bool m_closing;
};

bool AskArcSegment(platform::UiServices& ui, bool closing, ArcSegmentFields& fields);
