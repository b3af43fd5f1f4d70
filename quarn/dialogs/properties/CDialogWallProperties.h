#pragma once

#include "dialogs/FieldExchange.h"

class CAreaContour;
class CColorStatic;
class CQuarnDoc;

// "Vlastnosti stěny": the bounding width and height of the wall and its
// colour; without a wall (also while the free outline of a new project has
// no edges), the default wall colour of the settings. OK gives the wall the
// colour (or stores the default colour in the ini file); the caller resizes
// the wall when Changed() and the size differs from the initial one.
class CDialogWallProperties : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kWidth = 1065, kHeight = 1066, kSwatch = 1067, kColour = 1076 };
    static constexpr uint32_t kMaxSide = 2147483607;

    CDialogWallProperties(platform::UiServices& ui, CQuarnDoc& document, QWidget* parent = nullptr);

    bool Changed() const { return m_changed; }
    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    uint32_t InitialWidth() const { return m_initialWidth; }
    uint32_t InitialHeight() const { return m_initialHeight; }
    uint32_t Colour() const { return m_colour; }

protected:
    bool OnOk() override;

private:
    CQuarnDoc& m_document;
    const CAreaContour* m_wall;
    CColorStatic* m_swatch;
    bool m_changed = false;
    uint32_t m_colour;
    uint32_t m_initialColour;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_initialWidth = 0;
    uint32_t m_initialHeight = 0;
};
