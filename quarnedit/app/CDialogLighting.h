#pragma once

#include "CEditorDialog.h"
#include "EditorContext.h"
#include "LightingRows.h"

class QComboBox;
class QDoubleSpinBox;
class CStaticColor;

// "Správa parametrů osvětlení": each structure's gloss, lighting factors
// and light colours. Overwriting a structure's gloss moves every tile of the
// structure to it.
class CDialogLighting : public CEditorDialog {
    Q_OBJECT
public:
    explicit CDialogLighting(const EditorContext& context, QWidget* parent = nullptr);

    int execModal() override;
    void OnSelectStructure();
    void OnOverwrite();
    void OnLightColour(bool mirror);

private:
    void ShowColours();

    EditorContext m_context;
    QComboBox* m_structures = nullptr;
    QComboBox* m_glosses = nullptr;
    QDoubleSpinBox* m_factors[4] = {};
    CStaticColor* m_swatches[2] = {};
    StructureLighting m_lighting;
    bool m_ended = false;
};
