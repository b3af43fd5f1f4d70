#pragma once

#include "dialogs/FieldExchange.h"

// The distance of a parallel helper line and what the dialog keeps between
// two uses, in millimetres.
struct HelpLineDistanceValues
{
    static constexpr int32_t kMouse = 0;
    static constexpr int32_t kThickness = 1;
    static constexpr int32_t kLastUsed = 2;

    int32_t distance = 0;      // in: the distance given with the mouse; out: the one to use
    int32_t thickness = 0;     // the laying thickness (0 in pattern design)
    int32_t choice = kMouse;   // the option used last time, kept for the next use
    int32_t lastDistance = 0;  // the distance used last time
};

// "Vzdálenost pomocné čáry": the distance given with the mouse, the laying
// thickness, the last used one, or a typed one.
class CDialogHelpLineDistance : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kMouseOption = 1264, kThicknessOption = 1265, kLastOption = 1070,
        kMouseShown = 1266, kThicknessShown = 1267, kLastShown = 1268, kDistance = 1366
    };

    CDialogHelpLineDistance(platform::UiServices& ui, const HelpLineDistanceValues& values, QWidget* parent = nullptr);

    const HelpLineDistanceValues& Values() const { return m_values; }
    bool WasTyped() const { return m_typed; }

protected:
    bool OnOk() override;
    void showEvent(QShowEvent* event) override;

private:
    int32_t OptionValue(int32_t choice) const;
    void OnOptionClicked(int32_t choice);
    void FocusDistance();

    HelpLineDistanceValues m_values;
    int32_t m_mouseDistance;
    bool m_typed = false;
};
