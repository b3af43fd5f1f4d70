/*
 * Keeps the buttons and how tools that clients define, passes their wishes to the host through its
 * slot tables, and turns the host's callbacks into events for the owning client. A button starts
 * as a bare record, gathers variants and enters the host with the first SetButtonState;
 * DefineHowTool moves its variants into a host bar. Callbacks arrive with a host handle, which is
 * searched in two global maps to find the record and its connection. The host is given pointers
 * into these records, so the maps hold them by unique_ptr and their addresses stay fixed.
 */
#include "MacroButtons.h"

#include "ClientConnections.h"
#include "DomalDispids.h"
#include "Graphics2DElements.h"
#include "HostCallbackTables.h"
#include "HostDesktop.h"
#include "LibraryHelp.h"
#include "LibraryMessages.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "UserPanels.h"

#include "DispatchObject.h"
#include "Variant.h"
#include "HostText.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

// HostButtonCallbacks
constexpr int kEnableSlot = 0;
constexpr int kShowSlot = 1;
constexpr int kPressSlot = 2;
constexpr int kSelectSlot = 3;
constexpr int kStateSlot = 4;
constexpr int kDefineSlot = 5;
constexpr int kDeleteSlot = 7;
// HostButtonBarCallbacks
constexpr int kDefineHowSlot = 0;
constexpr int kBarVariantSlot = 3;
constexpr int kAttachHowSlot = 4;
constexpr int kNewBarSlot = 6;
constexpr int kAddToBarSlot = 7;
constexpr int kDefineBarSlot = 8;
constexpr int kDefineBarAtSlot = 9;
constexpr int kBarPlacedAt = 3;
// HostModelCallbacks
constexpr int kHostModeSlot = 3;
constexpr int kCutViewPointSlot = 323;
// HostPanelCallbacks
constexpr int kFindHostButtonSlot = 5;

// ButtonChange events.
constexpr int32_t kSelectionChanged = 1;
constexpr int32_t kLeftClicked = 2;
constexpr int32_t kRightClicked = 3;
constexpr int32_t kDeactivated = 4;
constexpr int32_t kToggleFirst = 5;
// HowInput states.
constexpr int32_t kInputExtended = 1;
// The input states are bits that HowInput combines: extended input by mouse is 1 | 4 = 5. The
// abort bit is sent alone, by HowAborted.
constexpr int32_t kInputNoDialog = 2;
constexpr int32_t kInputMouse = 4;
constexpr int32_t kInputAbort = 8;

constexpr uint32_t kSelectionFlag = 0x80000000u;
constexpr int32_t kSeparatorBarFlag = 7;
// Button and how-tool ids: far above the variant counter, which starts at 1.
constexpr int32_t kFirstHandleId = 0x40000000;
// Far outside any real drawing, so the first move after a reset differs from g_lastMouse and is
// reported.
constexpr float kNoMousePosition = -1e30f;

// Clients name a variant by id, the host by barHandle, which stays 0 until MakeBar has run.
struct ButtonVariant {
    OwnedBitmap bitmap;
    QByteArray text;
    int32_t helpId = 0;
    int32_t id = 0;
    int32_t barHandle = 0;
};

// hostHandle is 0 until the button is defined in the host, and SetButtonState relies on that to
// define it just once. The record must keep its address afterwards, because descriptor points into
// bitmapArray and textArray.
struct MacroButton {
    int32_t id = 0;
    int32_t connection = -1;
    // The kButton flags from DefMultiButton. They are not changed later and decide kind, place,
    // separators and the modes the button shows in.
    int32_t info = 0;
    HostButtonDescriptor descriptor{};  // the host reads it while the button exists
    std::vector<const HostBitmap*> bitmapArray;
    std::vector<const char*> textArray;
    int32_t hostHandle = 0;
    int32_t barId = 0;
    bool inBar = false;  // the variants live in a host bar
    std::vector<ButtonVariant> variants;
    int32_t position = 0;
    bool positionSet = false;
    bool pressed = false;
    bool enabled = false;
    bool visible = false;
    int32_t visibilityModes = 0;
};

// A tool attached to one variant of a button. buttonId ties its life to that button, and
// connection decides who gets its events. Bitmap and text are owned here because the descriptor
// given to the host points at them.
struct MacroHowTool {
    int32_t id = 0;
    int32_t hostHandle = 0;
    OwnedBitmap bitmap;
    intptr_t cursor = 0;
    QByteArray text;
    int32_t helpId = 0;
    int32_t buttonId = 0;
    int32_t connection = -1;
    bool active = false;
};

std::map<int32_t, std::unique_ptr<MacroButton>> g_buttons;
std::map<int32_t, std::unique_ptr<MacroHowTool>> g_howTools;
// Buttons and how tools share this counter, so the id in a ButtonChange event cannot mean both a
// button and a tool.
int32_t g_nextHandleId = kFirstHandleId;
int32_t g_nextVariantId = 1;
int32_t g_reportedHow = 0;  // the how tool whose event is being fired
// The cut view of the latest input made in one, or 0. HowMouseMove converts later moves with it;
// abort, finish and every change of activation clear it.
int32_t g_inputCutView = 0;
float g_lastMouse[2] = {kNoMousePosition, kNoMousePosition};

bool ButtonTablesReady()
{
    // Both tables are asked for together because MakeBar takes a button from one to the other,
    // while enabling, showing and deleting stay with the button table.
    const HostCallbackTables& tables = CurrentHostTables();
    return tables.tables[HostButtonCallbacks] && tables.tables[HostButtonBarCallbacks];
}

MacroButton* ButtonOfId(int32_t id)
{
    const auto found = g_buttons.find(id);
    return found != g_buttons.end() ? found->second.get() : nullptr;
}

// The connection's button whose id is id or that owns the variant id.
MacroButton* FindMacroButton(int32_t connection, int32_t id)
{
    // The two kinds of id start far apart, so the order of the searches does not matter: 3 is
    // found as a variant, 0x40000002 as a button.
    MacroButton* button = ButtonOfId(id);
    if (!button) {
        for (auto& [buttonId, candidate] : g_buttons) {
            if (std::any_of(candidate->variants.begin(), candidate->variants.end(),
                            [id](const ButtonVariant& variant) { return variant.id == id; }))
                button = candidate.get();
        }
    }
    // Ownership is tested last, so another client's id gives null just like an unknown one.
    return button && button->connection == connection ? button : nullptr;
}

MacroButton* ButtonOfHostHandle(int32_t handle)
{
    for (auto& [id, button] : g_buttons) {
        // Buttons not yet defined in the host all hold handle 0, so 0 must not match or the first
        // of them would be taken.
        if (button->hostHandle == handle && handle != 0)
            return button.get();
    }
    return nullptr;
}

MacroHowTool* HowToolOfHostHandle(int32_t handle)
{
    for (auto& [id, how] : g_howTools) {
        if (how->hostHandle == handle)
            return how.get();
    }
    return nullptr;
}

std::pair<MacroButton*, const ButtonVariant*> VariantOfBarHandle(int32_t handle)
{
    for (auto& [id, button] : g_buttons) {
        for (const ButtonVariant& variant : button->variants) {
            // Without the inBar test a handle of 0 would match the variants that have no bar
            // handle yet.
            if (button->inBar && variant.barHandle == handle)
                return {button.get(), &variant};
        }
    }
    return {nullptr, nullptr};
}

int32_t SeparatorFlag(int32_t info) { return (info & kButtonSeparatorBefore) != 0 ? kSeparatorBarFlag : 0; }

// Whether the button shows in the host's current mode (modes other than
// no project, construction and design show it).
bool BelongsToHostMode(const MacroButton& button)
{
    // The host's mode picks the flag to test. In mode 2, a button that has only
    // kButtonConstructionMode gives false and is hidden.
    switch (CallHostSlot<int32_t>(HostModelCallbacks, kHostModeSlot)) {
    case 0:
        return (button.info & kButtonNoMode) != 0;
    case 1:
        return (button.info & kButtonConstructionMode) != 0;
    case 2:
        return (button.info & kButtonDesignMode) != 0;
    default:
        return true;
    }
}

std::optional<HostButtonState> HostState(const MacroButton& button)
{
    HostButtonState state{};
    if (CallHostSlot<int32_t>(HostButtonCallbacks, kStateSlot, button.hostHandle, &state) == 0)
        return std::nullopt;
    return state;
}

void FireButtonChange(MacroButton& button, int32_t event)
{
    // The event's values come from the host and not from the record, which is brought up to date
    // on the way. A handler that calls SetButtonState therefore compares with current values. If
    // the host gives no state, the client gets no event.
    const std::optional<HostButtonState> state = HostState(button);
    if (!state)
        return;
    button.enabled = state->enabled != 0;
    button.visible = state->visible != 0;
    button.pressed = state->pressed != 0;
    ClientConnections().FireToClient(button.connection, dispid::DomalEvents::ButtonChange,
                                     {Variant(button.id), Variant(event), Variant(state->selectedIndex),
                                      Variant(button.pressed), Variant(button.visible), Variant(button.enabled)});
}

void ShowHelpOf(int32_t connection, int32_t helpId)
{
    ShowMacroHelp(FromHostText(ClientConnections().HelpFile(connection)), uint32_t(helpId));
}

// Button callbacks.

void StateRefreshCallback(int32_t handle)
{
    MacroButton* button = ButtonOfHostHandle(handle);
    // The host can ask for a refresh before DefineButtonInHost has stored the handle it gets back.
    // The state's userData carries the button id, so the record is found that way and takes the
    // handle over here.
    if (!button) {
        HostButtonState state{};
        if (CallHostSlot<int32_t>(HostButtonCallbacks, kStateSlot, handle, &state) == 0)
            return;
        button = ButtonOfId(state.userData);
        if (!button)
            return;
        button->hostHandle = handle;
    }
    if (!BelongsToHostMode(*button)) {
        // Only the host is told to hide the button. The record's visible flag stays, so the
        // refresh in a matching mode brings back what was there before.
        CallHostSlot<void>(HostButtonCallbacks, kShowSlot, handle, 0);
        return;
    }
    CallHostSlot<void>(HostButtonCallbacks, kShowSlot, handle, button->visible ? 1 : 0);
    CallHostSlot<void>(HostButtonCallbacks, kEnableSlot, handle, button->enabled ? 1 : 0);
}

void ClickCallback(int32_t handle, int32_t, uint32_t flags)
{
    // The top bit alone decides: flags 0x80000001 reports a changed selection (1), flags 1 a left
    // click (2).
    if (MacroButton* button = ButtonOfHostHandle(handle))
        FireButtonChange(*button, (flags & kSelectionFlag) != 0 ? kSelectionChanged : kLeftClicked);
}

void RightClickCallback(int32_t handle)
{
    if (MacroButton* button = ButtonOfHostHandle(handle))
        FireButtonChange(*button, kRightClicked);
}

void HelpCallback(int32_t handle, int32_t variantIndex)
{
    const MacroButton* button = ButtonOfHostHandle(handle);
    // The index comes from the host, so it is checked against the variants before use; a negative
    // one would turn into a huge size_t.
    if (button && variantIndex >= 0 && size_t(variantIndex) < button->variants.size())
        ShowHelpOf(button->connection, button->variants[size_t(variantIndex)].helpId);
}

// Bar callbacks.

void BarStateCallback(int32_t handle, int32_t* enabled, int32_t* visible)
{
    const MacroButton* button = ButtonOfHostHandle(handle);
    if (!button || !enabled || !visible)
        return;
    // A bar is asked for its state instead of being told, so the mode is applied to the answer: in
    // a mode the button does not belong to, both values are 0.
    const bool shown = BelongsToHostMode(*button);
    *enabled = shown && button->enabled ? 1 : 0;
    *visible = shown && button->visible ? 1 : 0;
}

void BarVariantRightClickCallback(int32_t variantHandle)
{
    if (MacroButton* button = VariantOfBarHandle(variantHandle).first)
        FireButtonChange(*button, kRightClicked);
}

void BarVariantHelpCallback(int32_t variantHandle)
{
    const auto [button, variant] = VariantOfBarHandle(variantHandle);
    if (button)
        ShowHelpOf(button->connection, variant->helpId);
}

// How-tool callbacks: each acts for a how tool whose client is live, and
// marks it as the one being reported while its events run.

template<class Action>
auto ForLiveHowTool(int32_t handle, Action action) -> decltype(action(std::declval<MacroHowTool&>()))
{
    using Result = decltype(action(std::declval<MacroHowTool&>()));
    // An unknown handle or an ended client runs no action. Callbacks that return a number then
    // answer 0, which for HowInput means abort or none.
    MacroHowTool* how = HowToolOfHostHandle(handle);
    if (!how || !ClientConnections().IsLive(how->connection))
        return Result();
    // The previous id is put back instead of 0, so when one tool's event sets off another's, the
    // outer tool is the reported one again after the inner event returns. SetReportedHowToolCursor
    // depends on this id.
    const int32_t previous = std::exchange(g_reportedHow, how->id);
    if constexpr (std::is_void_v<Result>) {
        action(*how);
        g_reportedHow = previous;
    } else {
        const Result result = action(*how);
        g_reportedHow = previous;
        return result;
    }
}

void FireToOwner(const MacroHowTool& how, DISPID dispid, const std::vector<Variant>& arguments)
{
    ClientConnections().FireToClient(how.connection, dispid, arguments);
}

void FireHowButtonChange(const MacroHowTool& how, int32_t event, bool flags)
{
    // The arguments follow the order used in FireButtonChange. A tool has no selection, so the
    // index is 0, and one value stands for pressed, visible and enabled.
    FireToOwner(how, dispid::DomalEvents::ButtonChange,
                {Variant(how.id), Variant(event), Variant(int32_t(0)), Variant(flags), Variant(flags), Variant(flags)});
}

void ResetMousePosition()
{
    g_lastMouse[0] = kNoMousePosition;
    g_lastMouse[1] = kNoMousePosition;
}

// A point of a cut view in the cut view's own coordinates.
void CutViewPoint(const float* point, float* converted)
{
    // The view is read from g_inputCutView and not passed in, so HowInput has to store it before
    // converting anything.
    CallHostSlot<void>(HostModelCallbacks, kCutViewPointSlot, g_inputCutView, point, converted);
}

void HowAborted(int32_t handle)
{
    ForLiveHowTool(handle, [](MacroHowTool& how) {
        // An abort reaches the macro as a HowInput event with zero coordinates, state 8 and no
        // view. No answer is collected for it.
        FireToOwner(how, dispid::DomalEvents::HowInput,
                    {Variant(how.id), Variant(0.0f), Variant(0.0f), Variant(0.0f), Variant(0.0f),
                     Variant(kInputAbort), Variant(Ref<DispatchObject>())});
        g_inputCutView = 0;
    });
}

void HowFinished(int32_t handle)
{
    ForLiveHowTool(handle, [](MacroHowTool&) { g_inputCutView = 0; });
}

void HowStatusText(int32_t handle, int32_t view, const float* point)
{
    ForLiveHowTool(handle, [&](MacroHowTool& how) {
        FireToOwner(how, dispid::DomalEvents::HowStatusLineRedraw,
                    {Variant(how.id), Variant(point[0]), Variant(point[1]), Variant(view)});
    });
}

int32_t HowMouseMove(int32_t handle, int32_t view, const float* point)
{
    return ForLiveHowTool(handle, [&](MacroHowTool& how) {
        // The host may report the same point again, and only a changed one is worth an event. The
        // comparison uses the raw point, before any cut view conversion. Whether feedback changed
        // is asked in either case, as it can change without a move.
        if (point[0] != g_lastMouse[0] || point[1] != g_lastMouse[1]) {
            g_lastMouse[0] = point[0];
            g_lastMouse[1] = point[1];
            float moved[2] = {point[0], point[1]};
            if (g_inputCutView != 0)
                CutViewPoint(point, moved);
            FireToOwner(how, dispid::DomalEvents::HowMove,
                        {Variant(how.id), Variant(moved[0]), Variant(moved[1]), Variant(view)});
        }
        return CurrentGraphics2DElements().TakeFeedbackChanged() ? 1 : 0;
    });
}

void HowEndFeedback(int32_t handle)
{
    ForLiveHowTool(handle, [](MacroHowTool& how) { CurrentGraphics2DElements().EndPrimitivesXorMove(how.connection); });
}

int32_t HowInput(int32_t handle, const float* point, const float* direction, int32_t extended, int32_t noDialog,
                 int32_t mouse, int32_t, int32_t cutView)
{
    return ForLiveHowTool(handle, [&](MacroHowTool& how) {
        float at[2] = {point[0], point[1]};
        float towards[2] = {direction[0], direction[1]};
        if (cutView != 0) {
            // Stored for the moves that follow. An input with cutView 0 does not clear it.
            g_inputCutView = cutView;
            CutViewPoint(point, at);
            // A direction has no place of its own, so it is converted like a point and the
            // converted origin is taken off. If the conversion shifts by (5, 2), direction (1, 0)
            // becomes (6, 2), and minus (5, 2) it is (1, 0) again. A zero direction needs no
            // conversion and stays zero.
            if (direction[0] != 0.0f || direction[1] != 0.0f) {
                const float origin[2] = {0.0f, 0.0f};
                float convertedOrigin[2] = {0.0f, 0.0f};
                CutViewPoint(direction, towards);
                CutViewPoint(origin, convertedOrigin);
                towards[0] -= convertedOrigin[0];
                towards[1] -= convertedOrigin[1];
            }
        }
        // The host's three flags count as set for any value but 0. Extended input without dialog
        // gives 1 | 2 = 3.
        const int32_t state = (extended ? kInputExtended : 0) | (noDialog ? kInputNoDialog : 0) |
                              (mouse ? kInputMouse : 0);
        // The macro gets the cut view the input was made in; the event's
        // reference is the only one this call holds.
        const Ref<DispatchObject> inputView = cutView != 0 ? FindOrCreateWrapper(cutView, kCutViewKind)
                                                           : Ref<DispatchObject>();
        FireToOwner(how, dispid::DomalEvents::HowInput,
                    {Variant(how.id), Variant(at[0]), Variant(at[1]), Variant(towards[0]), Variant(towards[1]),
                     Variant(state), Variant(inputView)});
        // The macro's answer through its tool data; "none" without.
        IClientApplication* owner = ClientConnections().Application(how.connection);
        return owner ? owner->TakeToolAnswer() : 0;
    });
}

int32_t HowSnap(int32_t handle, int32_t view, const float* point, float snapDistance)
{
    ForLiveHowTool(handle, [&](MacroHowTool& how) {
        FireToOwner(how, dispid::DomalEvents::HowSnap,
                    {Variant(how.id), Variant(point[0]), Variant(point[1]), Variant(view), Variant(snapDistance)});
    });
    // The snap event has no way to answer here, so the host gets 0 whatever the macro did.
    return 0;
}

void HowFeedback(int32_t handle, int32_t view, const float* point, intptr_t value)
{
    ForLiveHowTool(handle, [&](MacroHowTool& how) {
        CurrentGraphics2DElements().DrawPrimitivesXor(how.connection, point, value, view);
    });
}

// The value the host asks of a how tool is always 0.
int32_t HowValueQuery(int32_t) { return 0; }

void HowActivation(int32_t handle, int32_t active)
{
    ForLiveHowTool(handle, [&](MacroHowTool& how) {
        how.active = active != 0;
        // The application learns the running state before the ButtonChange event goes out, so code
        // run by that event already finds it updated.
        if (IClientApplication* owner = ClientConnections().Application(how.connection))
            owner->SetToolRunning(how.active);
        if (how.active) {
            g_inputCutView = 0;
            FireHowButtonChange(how, kLeftClicked, true);
            return;
        }
        FireHowButtonChange(how, kDeactivated, true);
        // Forgetting the last point lets the next activation report its first move even when the
        // mouse has not left the spot.
        ResetMousePosition();
        g_inputCutView = 0;
    });
}

void HowVariantToggle(int32_t handle, int32_t which)
{
    ForLiveHowTool(handle, [&](MacroHowTool& how) {
        ResetMousePosition();
        // The values 0, 1 and 2 become events 5, 6 and 7. Any other value sends no event but has
        // still reset the mouse position.
        if (which >= 0 && which <= 2)
            FireHowButtonChange(how, kToggleFirst + which, false);
    });
}

int32_t HowSetCursor(int32_t handle)
{
    const MacroHowTool* how = HowToolOfHostHandle(handle);
    // No event is fired here, so the tool is looked up directly and is not marked as reported. A
    // cursor of 0 means the macro set none, and the host is told so.
    if (!how || how->cursor == 0)
        return 0;
    CurrentHostDesktop().SetCursor(how->cursor);
    return 1;
}

void HowRightClick(int32_t handle)
{
    ForLiveHowTool(handle, [](MacroHowTool& how) {
        // FireHowButtonChange gives all three flags the same value; a right click needs visible
        // true with pressed and enabled false, so the arguments are listed here.
        FireToOwner(how, dispid::DomalEvents::ButtonChange,
                    {Variant(how.id), Variant(kRightClicked), Variant(int32_t(0)), Variant(false), Variant(true),
                     Variant(false)});
    });
}

void HowHelp(int32_t handle)
{
    if (const MacroHowTool* how = HowToolOfHostHandle(handle))
        ShowHelpOf(how->connection, how->helpId);
}

// The entries are matched by position and must follow the order of HowToolCallbacks. Neighbours
// with the same signature, such as HowAborted and HowFinished, could change places without a
// compile error.
constexpr HowToolCallbacks kHowCallbacks = {
    &HowAborted,     &HowFinished, &HowStatusText, &HowMouseMove,  &HowEndFeedback,   &HowInput,
    &HowSnap,        &HowFeedback, &HowValueQuery, &HowActivation, &HowVariantToggle, &HowSetCursor,
};

// Defining in the host.

int32_t PlaceOf(int32_t info)
{
    // The start flag wins when both are set, and with neither the button goes to the next place,
    // 1.
    if ((info & kButtonAtStart) != 0)
        return 0;
    return (info & kButtonAtEnd) != 0 ? 2 : 1;
}

void DefineSeparator(int32_t panelWindow, int32_t place)
{
    HostButtonDescriptor separator{};
    separator.kind = kHostSeparator;
    separator.place = place;
    separator.separatorFlag = kHostSeparatorFlag;
    CallHostSlot<int32_t>(HostButtonCallbacks, kDefineSlot, panelWindow, &separator);
}

void DefineButtonInHost(MacroButton& button)
{
    const int32_t panelWindow = PanelWindowFor(button.connection, button.info).value_or(0);
    const int32_t place = PlaceOf(button.info);
    if ((button.info & kButtonSeparatorBefore) != 0)
        DefineSeparator(panelWindow, place);
    // Both arrays are filled completely before their data pointers go into the descriptor, since
    // push_back may move the storage. They are members because the host goes on reading them after
    // this call.
    button.bitmapArray.clear();
    button.textArray.clear();
    for (const ButtonVariant& variant : button.variants) {
        button.bitmapArray.push_back(variant.bitmap->Host());
        button.textArray.push_back(variant.text.constData());
    }
    HostButtonDescriptor& descriptor = button.descriptor;
    descriptor = HostButtonDescriptor{};
    // Push wins over check when both flags are set; with neither the kind is 0.
    descriptor.kind = (button.info & kButtonPush) != 0 ? kHostPushButton
                      : (button.info & kButtonCheck) != 0 ? kHostCheckButton
                                                          : 0;
    descriptor.place = place;
    // This id is how StateRefreshCallback recognises the button while its host handle is still
    // unknown.
    descriptor.userData = button.id;
    descriptor.variantCount = int32_t(button.variants.size());
    descriptor.bitmaps = button.bitmapArray.data();
    descriptor.texts = button.textArray.data();
    descriptor.stateRefresh = &StateRefreshCallback;
    descriptor.rightClick = &RightClickCallback;
    descriptor.click = &ClickCallback;
    descriptor.help = &HelpCallback;
    button.hostHandle = CallHostSlot<int32_t>(HostButtonCallbacks, kDefineSlot, panelWindow, &descriptor);
    if ((button.info & kButtonSeparatorAfter) != 0)
        DefineSeparator(panelWindow, place);
}

// Moves the button's variants into a host bar, once.
void MakeBar(MacroButton& button)
{
    if (button.inBar)
        return;
    // Marks the button for good: AddButtonVariant refuses further variants from here on, and
    // SetButtonState uses the bar slots to define it.
    button.inBar = true;
    button.barId = CallHostSlot<int32_t>(HostButtonBarCallbacks, kNewBarSlot);
    for (ButtonVariant& variant : button.variants) {
        HostBarVariantDescriptor descriptor{variant.bitmap->Host(), variant.text.constData(),
                                            &BarVariantRightClickCallback, &BarVariantHelpCallback};
        // The handle has to be stored for each variant, because DefineHowTool attaches tools by it
        // and the bar callbacks name variants by it.
        variant.barHandle = CallHostSlot<int32_t>(HostButtonBarCallbacks, kBarVariantSlot, &descriptor);
        CallHostSlot<void>(HostButtonBarCallbacks, kAddToBarSlot, button.barId, variant.barHandle);
    }
}

void DropHowToolsOf(int32_t buttonId)
{
    std::erase_if(g_howTools, [buttonId](const auto& entry) { return entry.second->buttonId == buttonId; });
}

// The button goes with its how tools, also out of the host once defined there.
void DropButton(int32_t buttonId)
{
    const auto found = g_buttons.find(buttonId);
    if (found == g_buttons.end())
        return;
    DropHowToolsOf(buttonId);
    // The record leaves the map before the host is called, so a callback during the deletion no
    // longer finds it. The local pointer keeps the descriptor alive until the host has let go of
    // the button.
    std::unique_ptr<MacroButton> button = std::move(found->second);
    g_buttons.erase(found);
    if (button->hostHandle != 0 && ButtonTablesReady())
        CallHostSlot<void>(HostButtonCallbacks, kDeleteSlot, &button->hostHandle);
}

} // namespace

int32_t DefMultiButton(int32_t connection, int32_t info)
{
    // Makes no host call, so it works without host tables. The button has no variants and no host
    // handle yet.
    auto button = std::make_unique<MacroButton>();
    button->id = g_nextHandleId++;
    button->connection = connection;
    button->info = info;
    const int32_t id = button->id;
    g_buttons.emplace(id, std::move(button));
    return id;
}

int32_t AddButtonVariant(int32_t connection, int32_t buttonId, const std::optional<QImage>& picture,
                         const QByteArray& text, int32_t helpId)
{
    MacroButton* button = ButtonOfId(buttonId);
    if (!button || button->connection != connection)
        return 0;
    // The number is used up even when the picture is refused below, so variant ids can have gaps
    // but do not repeat.
    const int32_t variantId = g_nextVariantId++;
    // A bar gets its variants once, in MakeBar, so one added later would have no bar handle.
    if (!picture || picture->isNull() || button->inBar)
        return 0;
    ButtonVariant variant;
    variant.bitmap = std::make_unique<ButtonBitmap>(*picture);
    variant.text = text;
    variant.helpId = helpId;
    variant.id = variantId;
    button->variants.push_back(std::move(variant));
    return variantId;
}

int32_t DefineHowTool(int32_t connection, int32_t variantId, int32_t info, const QImage& picture,
                      const QByteArray& text, int32_t helpId)
{
    // Accepts a variant id or the id of the button itself, which stands for its first variant
    // further down.
    MacroButton* button = FindMacroButton(connection, variantId);
    if (!button || !ButtonTablesReady())
        return 0;
    auto how = std::make_unique<MacroHowTool>();
    how->id = g_nextHandleId++;
    how->bitmap = std::make_unique<ButtonBitmap>(picture);
    how->text = text;
    how->helpId = helpId;
    how->buttonId = button->id;
    how->connection = connection;
    HostHowToolDescriptor descriptor{};
    descriptor.id = how->id;
    descriptor.bitmap = how->bitmap->Host();
    descriptor.text = how->text.constData();
    descriptor.rightClick = &HowRightClick;
    descriptor.help = &HowHelp;
    descriptor.callbacks = kHowCallbacks;
    // The table was copied into the descriptor, so an optional callback can be set to null for
    // this tool alone. The host then does not ask for it.
    if ((info & kHowCustomStatusInfo) == 0)
        descriptor.callbacks.statusText = nullptr;
    if ((info & kHowCustomSnap) == 0)
        descriptor.callbacks.snap = nullptr;
    descriptor.noSnap = (info & kHowNoSnap) != 0 ? 1 : 0;
    descriptor.noCuts = (info & kHowNoCuts) != 0 ? 1 : 0;
    // Moving the unique_ptr into the map does not move the tool itself, so this reference and the
    // descriptor's pointers to bitmap and text stay valid.
    MacroHowTool& defined = *how;
    g_howTools.emplace(how->id, std::move(how));
    defined.hostHandle = CallHostSlot<int32_t>(HostButtonBarCallbacks, kDefineHowSlot, &descriptor);
    // Has to come before the attachment below, which needs the variant's bar handle. For a button
    // already in a bar it does nothing.
    MakeBar(*button);
    const auto variant =
        variantId == button->id && !button->variants.empty()
            ? button->variants.begin()
            : std::find_if(button->variants.begin(), button->variants.end(),
                           [variantId](const ButtonVariant& candidate) { return candidate.id == variantId; });
    if (variant == button->variants.end()) {
        TraceLine(QStringLiteral("Variant not found"));
        return 0;
    }
    CallHostSlot<void>(HostButtonBarCallbacks, kAttachHowSlot, variant->barHandle, defined.hostHandle,
                       SeparatorFlag(info));
    return defined.id;
}

bool SetButtonState(int32_t connection, int32_t buttonId, const ButtonState& state)
{
    MacroButton* button = ButtonOfId(buttonId);
    if (!button || button->connection != connection || !ButtonTablesReady())
        return false;
    // What the host shows now is what the change compares with.
    if (button->hostHandle != 0) {
        if (const std::optional<HostButtonState> shown = HostState(*button)) {
            button->enabled = shown->enabled != 0;
            button->pressed = shown->pressed != 0;
        }
    }
    // The first call defines the button, so variants, placement and visibility modes should be set
    // before it.
    if (button->hostHandle == 0) {
        if (!button->inBar) {
            DefineButtonInHost(*button);
            CallHostSlot<void>(HostButtonCallbacks, kShowSlot, button->hostHandle, state.visible ? 1 : 0);
            CallHostSlot<void>(HostButtonCallbacks, kEnableSlot, button->hostHandle, state.enabled ? 1 : 0);
            // With the record equal to the request, the comparisons at the end send neither value
            // a second time.
            button->visible = state.visible;
            button->enabled = state.enabled;
        } else {
            // A new bar counts as visible and enabled, and BarStateCallback reads these fields if
            // asked while it is being defined. The comparisons below then send only differences: a
            // request with visible false calls the show slot with 0, one with true calls nothing.
            button->visible = true;
            button->enabled = true;
            const int32_t separator = SeparatorFlag(button->info);
            button->hostHandle =
                button->positionSet
                    ? CallHostSlot<int32_t>(HostButtonBarCallbacks, kDefineBarAtSlot, button->barId,
                                            &BarStateCallback, separator, kBarPlacedAt, button->position,
                                            button->visibilityModes)
                    : CallHostSlot<int32_t>(HostButtonBarCallbacks, kDefineBarSlot, button->barId, &BarStateCallback,
                                            separator, button->visibilityModes);
        }
    }
    if (!button->inBar) {
        // A pressed state and a selection are sent only for buttons outside a bar. A new button
        // counts as not pressed, so only a request to press it makes a call. The selection is sent
        // every time because the record does not keep it.
        if (button->pressed != state.pressed) {
            button->pressed = state.pressed;
            CallHostSlot<void>(HostButtonCallbacks, kPressSlot, button->hostHandle, state.pressed ? 1 : 0);
        }
        CallHostSlot<void>(HostButtonCallbacks, kSelectSlot, button->hostHandle, state.selectedIndex);
    }
    if (button->enabled != state.enabled)
        CallHostSlot<void>(HostButtonCallbacks, kEnableSlot, button->hostHandle, state.enabled ? 1 : 0);
    if (button->visible != state.visible)
        CallHostSlot<void>(HostButtonCallbacks, kShowSlot, button->hostHandle, state.visible ? 1 : 0);
    button->enabled = state.enabled;
    button->visible = state.visible;
    return true;
}

std::optional<ButtonState> GetButtonState(int32_t connection, int32_t buttonId)
{
    MacroButton* button = ButtonOfId(buttonId);
    if (!button || button->connection != connection || !ButtonTablesReady())
        return std::nullopt;
    const std::optional<HostButtonState> state = HostState(*button);
    if (!state)
        return std::nullopt;
    // The visible value is returned but not stored, since the host may be hiding the button just
    // for its current mode.
    button->enabled = state->enabled != 0;
    button->pressed = state->pressed != 0;
    return ButtonState{state->selectedIndex, state->pressed != 0, state->visible != 0, state->enabled != 0};
}

bool DeleteMacroButton(int32_t connection, int32_t buttonId)
{
    // Only the button's own id is accepted here; a variant id finds nothing and gives false.
    const MacroButton* button = ButtonOfId(buttonId);
    if (!button || button->connection != connection)
        return false;
    DropButton(buttonId);
    return true;
}

bool SetButtonPlacement(int32_t connection, int32_t buttonId, int32_t positionOrId, int32_t subId, bool byPosition)
{
    MacroButton* button = FindMacroButton(connection, buttonId);
    if (!button)
        return false;
    int32_t position = positionOrId;
    // An id pair is turned into a position by the host, which needs the panel's window and the
    // panel table. If either is missing or the host finds no such button, the earlier placement
    // stays.
    if (!byPosition) {
        const std::optional<int32_t> window = PanelWindowFor(connection, button->info);
        if (!window || !CurrentHostTables().tables[HostPanelCallbacks] ||
            CallHostSlot<int32_t>(HostPanelCallbacks, kFindHostButtonSlot, *window, positionOrId, subId, &position) ==
                0)
            return false;
    }
    // Read only when SetButtonState defines the button as a bar, so a later change does not move
    // it.
    button->position = position;
    button->positionSet = true;
    return true;
}

void SetButtonVisibilityModes(int32_t connection, int32_t buttonId, int32_t modes)
{
    if (MacroButton* button = FindMacroButton(connection, buttonId))
        button->visibilityModes = modes;
}

void SetReportedHowToolCursor(int32_t connection, intptr_t cursor)
{
    const auto found = g_howTools.find(g_reportedHow);
    // Works only while an event of a how tool is being handled, and only for the client that owns
    // the tool. HowSetCursor hands the value to the desktop when the host asks.
    if (g_reportedHow != 0 && found != g_howTools.end() && found->second->connection == connection)
        found->second->cursor = cursor;
}

void RemoveConnectionButtons(int32_t connection)
{
    std::erase_if(g_howTools, [connection](const auto& entry) { return entry.second->connection == connection; });
    // The ids are collected first because DropButton erases from g_buttons, which would break the
    // loop over it.
    std::vector<int32_t> owned;
    for (const auto& [id, button] : g_buttons) {
        if (button->connection == connection)
            owned.push_back(id);
    }
    for (const int32_t id : owned)
        DropButton(id);
    DestroyConnectionPanels(connection);
}

void FreeMacroButtons()
{
    // The id counters are not reset, so an id kept from before cannot name a button or tool
    // defined later.
    g_howTools.clear();
    g_buttons.clear();
    g_reportedHow = 0;
    g_inputCutView = 0;
    ResetMousePosition();
}

} // namespace dmconn
