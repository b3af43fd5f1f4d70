#pragma once

#include "dialogs/FieldExchange.h"

// How the selected tile areas are copied or moved: with the mouse, by a
// shift to the right and down, or by a distance and an angle (0° to the
// right, positive towards the top of the plan).
struct AreaOffsetValues
{
    static constexpr int32_t kByMouse = 0;
    static constexpr int32_t kByShift = 1;
    static constexpr int32_t kByDistance = 2;

    int32_t way = kByMouse;
    float right = 0.0f;    // millimetres
    float down = 0.0f;     // millimetres
    float distance = 0.0f; // millimetres, 0 to 999999
    float angle = 0.0f;    // degrees, -360 to 360
    int32_t copies = 1;    // the copy dialog's number of copies, 1 to 20
};

// The copy and move dialogs, which differ only in their texts and the
// copy dialog's number of copies.
class CDialogAreaOffset : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kMouse = 1106, kShift = 1111, kDistanceAngle = 1112,
        kRight = 1107, kDown = 1108, kDistance = 1109, kAngle = 1110, kCopies = 1113, kCopiesSpin = 1104
    };
    static constexpr int32_t kMaxCopies = 20;

    const AreaOffsetValues& Values() const { return m_values; }

protected:
    CDialogAreaOffset(platform::UiServices& ui, bool copy, QWidget* parent);
    bool OnOk() override;

private:
    void OnWayClicked(int way);

    AreaOffsetValues m_values;
    bool m_copy;
};

// "Kopírování oblasti".
class CDialogAreaCopy : public CDialogAreaOffset
{
    Q_OBJECT
public:
    explicit CDialogAreaCopy(platform::UiServices& ui, QWidget* parent = nullptr)
        : CDialogAreaOffset(ui, true, parent) {}
};

// "Posun oblasti".
class CDialogAreaMove : public CDialogAreaOffset
{
    Q_OBJECT
public:
    explicit CDialogAreaMove(platform::UiServices& ui, QWidget* parent = nullptr)
        : CDialogAreaOffset(ui, false, parent) {}
};
