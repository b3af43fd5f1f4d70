/*
 * Keeps the macro buttons, how tools and user panels the library defines, and journals its calls
 * on them. InstallMacroButtonSlots empties the shared g_buttons and puts the functions into four
 * host tables. The defining functions copy a descriptor or callback set under a fresh handle, the
 * state functions change or report what is kept, and the look-ups at the end give the copies back
 * to other code by handle. Bars and their variants get handles but no record, and the window
 * switches are just journaled.
 */
#include "SimButtonSlots.h"

#include "SimHost.h"
#include "SimHostSlots.h"
#include "SlotJournal.h"

#include <QJsonArray>
#include <QMap>

#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;

// Each kind of handle counts up from its own start, so 603 in a journal is a panel and 703 a
// button as long as fewer than 100 of a kind are made. Look-ups don't depend on this, since each
// kind has its own map.
constexpr int32_t kFirstButton = 700;
constexpr int32_t kFirstHowTool = 800;
constexpr int32_t kFirstBarHandle = 900;
constexpr int32_t kFirstPanel = 600;

// A newly defined button has zeros here except for userData, so it reads as disabled and hidden
// until slots 0 and 1 set it.
struct ButtonState {
    int32_t enabled = 0, visible = 0, pressed = 0, selected = 0, userData = 0;
};

// CreatePanel fills this by position, so the order of the members matters there.
struct UserPanel {
    int32_t index = 0;
    int32_t visible = 0;
    dmconn::UserPanelCallbacks callbacks{};
};

// Descriptors and states sit in separate maps: setting a value makes a state even where no
// descriptor was defined. The counters only go up, so a deleted handle isn't given out again
// before the next install.
struct Buttons {
    QMap<int32_t, dmconn::HostButtonDescriptor> buttons;
    QMap<int32_t, ButtonState> states;
    QMap<int32_t, dmconn::HostHowToolDescriptor> howTools;
    QMap<int32_t, UserPanel> panels;
    int32_t nextButton = kFirstButton;
    int32_t nextHowTool = kFirstHowTool;
    int32_t nextBarHandle = kFirstBarHandle;
    int32_t nextPanel = kFirstPanel;
};

// One set for the whole process; installing the slots replaces it and ends the pointers that the
// look-ups below have handed out.
Buttons g_buttons;

void Journal(int table, int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(table), slot, arguments, result);
}

template<class Function>
HostFunction Slot(Function function)
{
    // The cast drops the signature, so the compiler can't check it against the table. Each
    // function must have exactly the parameters and return type with which its slot is called.
    return reinterpret_cast<HostFunction>(function);
}

// HostButtonCallbacks 0 to 3: enabled, visible, pressed, selected variant.
template<int Index>
void SetButtonValue(int32_t handle, int32_t value)
{
    ButtonState& state = g_buttons.states[handle];
    // The order of this array is the slot order: SetButtonValue<2> writes pressed. Moving an entry
    // would redirect a slot without a compile error.
    int32_t* fields[] = {&state.enabled, &state.visible, &state.pressed, &state.selected};
    *fields[Index] = value;
    Journal(dmconn::HostButtonCallbacks, Index, {handle, value}, 0);
}

int32_t ButtonStateOf(int32_t handle, dmconn::HostButtonState* state)
{
    // Must come before the next line, whose operator[] inserts a zero state for a missing handle
    // and would make each handle look known.
    const bool known = g_buttons.states.contains(handle);
    const ButtonState& kept = g_buttons.states[handle];
    *state = dmconn::HostButtonState{kept.userData, kept.enabled, kept.visible, kept.pressed, 0, kept.selected};
    Journal(dmconn::HostButtonCallbacks, 4, {handle}, known ? 1 : 0);
    return known ? 1 : 0;
}

int32_t DefineButton(int32_t panelWindow, const dmconn::HostButtonDescriptor* descriptor)
{
    // The journal gets the size of each variant's bitmap, such as "16x15", rather than a pointer,
    // which would differ between runs. The first variantCount bitmaps must therefore be there.
    QJsonArray pictures;
    for (int i = 0; i < descriptor->variantCount; ++i)
        pictures.append(QStringLiteral("%1x%2").arg(descriptor->bitmaps[i]->width).arg(descriptor->bitmaps[i]->height));
    int32_t handle = 0;
    // A separator is journaled with handle 0, keeps no record and uses up no number: button,
    // separator, button gives 700, 0, 701.
    if (descriptor->kind != dmconn::kHostSeparator) {
        handle = g_buttons.nextButton++;
        // The copy is shallow: the bitmap pointers in it still lead to the library's own bitmaps.
        g_buttons.buttons[handle] = *descriptor;
        g_buttons.states[handle].userData = descriptor->userData;
    }
    Journal(dmconn::HostButtonCallbacks, 5,
            {panelWindow, descriptor->kind, descriptor->place, descriptor->variantCount, pictures}, handle);
    return handle;
}

void DeleteButton(int32_t* handle)
{
    // The caller's handle is read through the pointer and left as it is. Both maps must lose the
    // entry, or slot 4 would go on reporting the button as known.
    Journal(dmconn::HostButtonCallbacks, 7, {*handle}, 0);
    g_buttons.buttons.remove(*handle);
    g_buttons.states.remove(*handle);
}

// HostButtonBarCallbacks.
int32_t DefineHowTool(const dmconn::HostHowToolDescriptor* descriptor)
{
    const int32_t handle = g_buttons.nextHowTool++;
    g_buttons.howTools[handle] = *descriptor;
    Journal(dmconn::HostButtonBarCallbacks, 0, {descriptor->noSnap, descriptor->noCuts}, handle);
    return handle;
}

// Variants, bars and defined bars draw on one counter, so a variant, a bar and its definition made
// in turn get 900, 901 and 902. The slot is passed in so that each caller is journaled under its
// own number.
int32_t NewBarHandle(int slot, const QJsonArray& arguments)
{
    const int32_t handle = g_buttons.nextBarHandle++;
    Journal(dmconn::HostButtonBarCallbacks, slot, arguments, handle);
    return handle;
}

int32_t BarVariant(const dmconn::HostBarVariantDescriptor*) { return NewBarHandle(3, {}); }
void AttachHowTool(int32_t variant, int32_t how, int32_t separator)
{
    Journal(dmconn::HostButtonBarCallbacks, 4, {variant, how, separator}, 0);
}
int32_t NewBar() { return NewBarHandle(6, {}); }
void AddToBar(int32_t bar, int32_t variant) { Journal(dmconn::HostButtonBarCallbacks, 7, {bar, variant}, 0); }
// The state function is neither kept nor journaled, so nothing can call it back from here.
int32_t DefineBar(int32_t bar, dmconn::BarStateFunction, int32_t separator, int32_t modes)
{
    return NewBarHandle(8, {bar, separator, modes});
}
int32_t DefineBarAt(int32_t bar, dmconn::BarStateFunction, int32_t separator, int32_t placed, int32_t position,
                    int32_t modes)
{
    return NewBarHandle(9, {bar, separator, placed, position, modes});
}

// HostPanelCallbacks.
int32_t CreatePanel(const int32_t* descriptor, const dmconn::UserPanelCallbacks* callbacks)
{
    const int32_t handle = g_buttons.nextPanel++;
    // The descriptor must hold at least three values. The third becomes the index and the second
    // the visibility; the first is only journaled. The callbacks are copied, so the caller's
    // structure need not outlive the call.
    g_buttons.panels[handle] = UserPanel{descriptor[2], descriptor[1], *callbacks};
    Journal(dmconn::HostPanelCallbacks, 0, {descriptor[0], descriptor[1], descriptor[2]}, handle);
    return handle;
}

int32_t DestroyPanel(int32_t handle)
{
    // remove gives the number of entries taken out, so destroying the same panel twice returns 1
    // and then 0. The panel's callbacks aren't called.
    const int32_t destroyed = g_buttons.panels.remove(handle) != 0 ? 1 : 0;
    Journal(dmconn::HostPanelCallbacks, 1, {handle}, destroyed);
    return destroyed;
}

// A panel's place is the same fixture rectangle for every panel.
int32_t QueryPanel(int32_t handle, int32_t* info, int32_t* rect)
{
    const auto found = g_buttons.panels.constFind(handle);
    // An unknown panel returns 0 with info and rect untouched. For a known one info[0] is left
    // alone too, so the caller's buffer must reach to info[2]. This query is not journaled.
    if (found == g_buttons.panels.constEnd())
        return 0;
    info[1] = found->visible;
    info[2] = found->index;
    if (rect) {
        const int32_t place[4] = {0, 0, 200, 48};
        std::memcpy(rect, place, sizeof(place));
    }
    return 1;
}

void SetPanelState(int32_t handle, int32_t visible)
{
    // Without this check operator[] would add a panel with empty callbacks for an unknown handle,
    // and PanelCallbacks would then hand those out.
    if (g_buttons.panels.contains(handle))
        g_buttons.panels[handle].visible = visible;
    Journal(dmconn::HostPanelCallbacks, 3, {handle, visible}, 0);
}

// Every host button stands at the position of its id.
int32_t FindHostButton(int32_t window, int32_t id, int32_t subId, int32_t* position)
{
    *position = id;
    Journal(dmconn::HostPanelCallbacks, 5, {window, id, subId}, 1);
    return 1;
}

// HostWindowCallbacks 2 to 6: panels and host buttons shown or enabled.
template<int Index>
int32_t PanelSwitch(int32_t window, int32_t value)
{
    // The switch reports success and changes no kept state; the visible field of a user panel is
    // set through SetPanelState.
    Journal(dmconn::HostWindowCallbacks, Index, {window, value}, 1);
    return 1;
}

template<int Index>
int32_t HostButtonSwitch(int32_t window, int32_t id, int32_t subId, int32_t value)
{
    Journal(dmconn::HostWindowCallbacks, Index, {window, id, subId, value}, 1);
    return 1;
}

} // namespace

void InstallMacroButtonSlots(HostTables& tables)
{
    // Starts over with empty maps and first handles, so a second install gives the same handles
    // for the same calls.
    g_buttons = Buttons{};
    std::vector<HostFunction>& buttons = tables[dmconn::HostButtonCallbacks];
    buttons[0] = Slot(&SetButtonValue<0>);
    buttons[1] = Slot(&SetButtonValue<1>);
    buttons[2] = Slot(&SetButtonValue<2>);
    buttons[3] = Slot(&SetButtonValue<3>);
    buttons[4] = Slot(&ButtonStateOf);
    buttons[5] = Slot(&DefineButton);
    buttons[7] = Slot(&DeleteButton);
    std::vector<HostFunction>& bar = tables[dmconn::HostButtonBarCallbacks];
    bar[0] = Slot(&DefineHowTool);
    bar[3] = Slot(&BarVariant);
    bar[4] = Slot(&AttachHowTool);
    bar[6] = Slot(&NewBar);
    bar[7] = Slot(&AddToBar);
    bar[8] = Slot(&DefineBar);
    bar[9] = Slot(&DefineBarAt);
    std::vector<HostFunction>& panels = tables[dmconn::HostPanelCallbacks];
    panels[0] = Slot(&CreatePanel);
    panels[1] = Slot(&DestroyPanel);
    panels[2] = Slot(&QueryPanel);
    panels[3] = Slot(&SetPanelState);
    panels[5] = Slot(&FindHostButton);
    std::vector<HostFunction>& window = tables[dmconn::HostWindowCallbacks];
    window[2] = Slot(&PanelSwitch<2>);
    window[3] = Slot(&PanelSwitch<3>);
    window[4] = Slot(&PanelSwitch<4>);
    window[5] = Slot(&HostButtonSwitch<5>);
    window[6] = Slot(&HostButtonSwitch<6>);
}

// The pointer leads into the map and lasts until DeleteButton or the next install. A separator's
// handle 0 gives null.
const dmconn::HostButtonDescriptor* DefinedButton(int32_t handle)
{
    const auto found = g_buttons.buttons.constFind(handle);
    return found != g_buttons.buttons.constEnd() ? &*found : nullptr;
}

// No slot removes a how tool, so this pointer lasts until the next install.
const dmconn::HostHowToolDescriptor* DefinedHowTool(int32_t handle)
{
    const auto found = g_buttons.howTools.constFind(handle);
    return found != g_buttons.howTools.constEnd() ? &*found : nullptr;
}

// Null once DestroyPanel has removed the panel, so ask again by handle rather than keep the
// pointer.
const dmconn::UserPanelCallbacks* PanelCallbacks(int32_t handle)
{
    const auto found = g_buttons.panels.constFind(handle);
    return found != g_buttons.panels.constEnd() ? &found->callbacks : nullptr;
}

} // namespace domalsim
