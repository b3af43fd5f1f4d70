#pragma once
// Macro buttons and how tools. A client's button collects variants (a
// picture, a tool-tip text and a help context each) and is defined in one of
// the host's panels by its first state change; a variant may carry a how
// tool, an interactive input tool of the host whose steps the client hears
// as events, and from the first how tool on the button's variants live in a
// host bar. Button and how-tool ids come from a handle table of the library;
// variant ids from a counter that starts at 1 and is never reused. A client
// acts only on its own buttons and how tools (another's id counts as
// unknown); they leave the host when its connection ends. Host thread only.
#include "ButtonPictures.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace dmconn {

// Bits of a button's Info.
constexpr int32_t kButtonPanelMask = 0x7F;
constexpr int32_t kButtonPush = 0x100;
constexpr int32_t kButtonCheck = 0x200;
constexpr int32_t kButtonNoMode = 0x10000;
constexpr int32_t kButtonConstructionMode = 0x20000;
constexpr int32_t kButtonDesignMode = 0x40000;
constexpr int32_t kButtonSeparatorBefore = 0x1000000;
constexpr int32_t kButtonSeparatorAfter = 0x2000000;
constexpr int32_t kButtonAtStart = 0x4000000;
constexpr int32_t kButtonAtEnd = 0x8000000;
// Bits of a how tool's Info (with kButtonSeparatorBefore).
constexpr int32_t kHowCustomStatusInfo = 1;
constexpr int32_t kHowCustomSnap = 2;
constexpr int32_t kHowNoSnap = 4;
constexpr int32_t kHowNoCuts = 8;

// A new button of the connection, not yet in the host.
int32_t DefMultiButton(int32_t connection, int32_t info);
// The variant id; 0 for an unknown button, a missing picture or a button
// whose variants live in a bar already (the variant id is used up then).
int32_t AddButtonVariant(int32_t connection, int32_t buttonId, const std::optional<QImage>& picture,
                         const QByteArray& text, int32_t helpId);
// A how tool for the button that owns variantId (or whose id it is): the
// how tool's id; 0 when no button owns it or the variant is not found.
int32_t DefineHowTool(int32_t connection, int32_t variantId, int32_t info, const QImage& picture,
                      const QByteArray& text, int32_t helpId);

struct ButtonState {
    int32_t selectedIndex = 0;
    bool pressed = false;
    bool visible = false;
    bool enabled = false;
};
// Defines the button in the host on its first call; false for an id that
// is not one of the connection's buttons.
bool SetButtonState(int32_t connection, int32_t buttonId, const ButtonState& state);
// The host's state of the button; none when unknown or the host fails.
std::optional<ButtonState> GetButtonState(int32_t connection, int32_t buttonId);
bool DeleteMacroButton(int32_t connection, int32_t buttonId);
// Where a button defined through a bar goes: a position, or the position of
// the host button (id, subId) in its panel.
bool SetButtonPlacement(int32_t connection, int32_t buttonId, int32_t positionOrId, int32_t subId, bool byPosition);
void SetButtonVisibilityModes(int32_t connection, int32_t buttonId, int32_t modes);
// The cursor of the how tool whose event is being fired; nothing otherwise.
void SetReportedHowToolCursor(int32_t connection, intptr_t cursor);

// The connection has ended: its how tools, buttons and user panels go.
void RemoveConnectionButtons(int32_t connection);
// Forgets every button and how tool without host calls (clean-up).
void FreeMacroButtons();

} // namespace dmconn
