#pragma once

#include "WallCutProportions.h"
#include "dialogs/FieldExchange.h"

struct WallDefinition;

// The wall-shape preview of the cut-corner template: it shows the cuts'
// proportions and, while the user drags a handle, calls the dialog's
// OnHandleDragged (WallShapePreview). Without one the dialog shows an empty
// frame in its place.
class IWallShapePreview
{
public:
    virtual ~IWallShapePreview() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetProportions(float leftDrop, float leftRun, float rightRun, float rightDrop) = 0;
};

// "Definice stěny": the first dialog of a new project, the shape and size of
// the wall surface to tile, in millimetres.
class CDialogWallDefinition : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kRectangle = 1068, kTemplate = 1069, kByHand = 1074,
        kWidth = 1134, kHeight = 1135, kLeftRun = 1136, kRightRun = 1137, kLeftDrop = 1138, kRightDrop = 1139,
        kPreview = 1144
    };
    // The largest side: the workspace adds 40 to it and must stay a 32-bit number.
    static constexpr uint32_t kMaxSide = 2147483607;

    CDialogWallDefinition(platform::UiServices& ui, uint32_t width, uint32_t height,
                          IWallShapePreview* preview = nullptr, QWidget* parent = nullptr);

    const WallDefinitionValues& Values() const { return m_values; }
    float Ratio(WallCut cut) const { return m_proportions.Ratio(cut); }
    // The preview's handle gave the cut this length.
    void OnHandleDragged(WallCut cut, uint32_t length);

protected:
    bool OnOk() override;

private:
    void OnShapeClicked(int shape);
    void OnEdited(int controlId);
    // Takes each field that holds a number, as the user types.
    void TakeTypedFields();
    void WriteControls(int exceptControl = 0);
    void ShowTemplateControls(bool show);
    void UpdatePreview();

    WallDefinitionValues m_values;
    WallCutProportions m_proportions;
    IWallShapePreview* m_preview;
};

// Runs the dialog for a new project's wall through its UiServices; false
// on Cancel. The answer's sizes are whole millimetres.
bool AskWallDefinition(platform::UiServices& ui, int32_t width, int32_t height, WallDefinition& answer);
