#pragma once

#include "dialogs/FieldExchange.h"

class CPattern;

// The two shift vectors of a pattern as the dialog shows them.
struct PatternVectorInfo
{
    float lengthH = 0.0f, lengthV = 0.0f; // millimetres
    int32_t dxH = 0, dxV = 0;
    int32_t dyH = 0, dyV = 0;
    float angleH = 0.0f, angleV = 0.0f; // degrees from +x, turning towards -y, 0 to 360
    float between = 0.0f;               // degrees
};

// All zero while the pattern's origin was never set.
PatternVectorInfo DescribePatternVectors(const CPattern& pattern);

// "Informace o vektorech posunu": read-only.
class CDialogPatternVecInfo : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kLengthH = 1176, kLengthV = 1177, kAngleH = 1178, kAngleV = 1179, kBetween = 1180,
        kDxH = 1181, kDyH = 1182, kDxV = 1183, kDyV = 1184
    };

    explicit CDialogPatternVecInfo(platform::UiServices& ui, QWidget* parent = nullptr);
    void SetPatternVectors(const CPattern& pattern);
    const PatternVectorInfo& Info() const { return m_info; }

private:
    void ShowInfo();

    PatternVectorInfo m_info;
};
