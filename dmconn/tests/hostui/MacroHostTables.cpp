/*
 * Puts recording functions into four of the host's callback tables, so that tests can see what the
 * library asks of the host and choose what it is told. The constructor copies the tables in force,
 * fills static slot arrays and installs a changed copy; tables it does not replace stay the
 * host's. The slot functions have no argument for an owner and reach the current object through
 * g_tables, where they log calls, keep definitions and count up handles. MacroHostTest registers
 * the host first and then builds the object.
 */
#include "MacroHostTables.h"

#include "DomalLibrary.h"
#include "HostCallbackTables.h"
#include "HostSlot.h"
#include "HostText.h"

#include <cstring>

namespace dmconn::testing {

namespace {

// Set by the constructor and used by nearly every slot function, so the library may call these
// slots only while an object is alive.
MacroHostTables* g_tables = nullptr;
// The installed tables hold bare pointers into these arrays, so the arrays are static and keep
// their place.
std::array<HostFunction, 8> g_buttonSlots{};
std::array<HostFunction, 10> g_barSlots{};
std::array<HostFunction, 8> g_panelSlots{};
std::array<HostFunction, 8> g_windowSlots{};
HostCallbackTables g_previous;

// Turns the arguments into one line of text: Record("bar", 4, 900, 800, 0) gives "bar 4
// [900,800,0]", and a call without arguments ends in "[]".
template<class... Args>
void Record(const char* table, int slot, Args... args)
{
    QStringList texts{QString::number(args)...};
    g_tables->calls.append(QStringLiteral("%1 %2 [%3]").arg(QLatin1String(table)).arg(slot).arg(texts.join(u',')));
}

// A QImage built over foreign pixels does not own them; copy() makes the picture independent of
// the descriptor's memory. Rows are taken as four bytes per pixel without padding.
QImage PictureOf(const HostBitmap* bitmap)
{
    return QImage(reinterpret_cast<const uchar*>(bitmap->pixels), bitmap->width, bitmap->height, bitmap->width * 4,
                  QImage::Format_ARGB32)
        .copy();
}

// A plain function pointer can't carry its slot number, so the number is a template argument and
// slots 0 to 3 share this body.
template<int Slot>
void ButtonFlag(int32_t handle, int32_t value)
{
    Record("buttons", Slot, handle, value);
}

int32_t ButtonState(int32_t handle, HostButtonState* state)
{
    Record("buttons", 4, handle);
    *state = g_tables->state;
    return g_tables->stateAnswer;
}

int32_t DefineButton(int32_t panelWindow, const HostButtonDescriptor* descriptor)
{
    Record("buttons", 5, panelWindow, descriptor->kind, descriptor->place, descriptor->separatorFlag);
    // A separator is logged but gets no handle and no entry, so it does not use up a button
    // number.
    if (descriptor->kind == kHostSeparator)
        return 0;
    // The copied descriptor still holds the caller's pointers; the pictures and texts are
    // therefore copied out one by one for use after the call.
    DefinedButton defined{*descriptor, {}, {}};
    for (int i = 0; i < descriptor->variantCount; ++i) {
        defined.pictures.append(PictureOf(descriptor->bitmaps[i]));
        defined.texts.append(FromHostText(descriptor->texts[i]));
    }
    g_tables->buttons.append(defined);
    return g_tables->nextButton++;
}

void DeleteButton(int32_t* handle) { Record("buttons", 7, *handle); }

int32_t DefineHow(const HostHowToolDescriptor* descriptor)
{
    Record("bar", 0, descriptor->noSnap, descriptor->noCuts);
    g_tables->howTools.append(*descriptor);
    return g_tables->nextHow++;
}

int32_t BarVariant(const HostBarVariantDescriptor*)
{
    Record("bar", 3);
    // Variants and bars draw from one counter, so their handles never coincide: a variant given
    // 900 is followed by a bar given 901.
    return g_tables->nextBar++;
}

void AttachHow(int32_t variant, int32_t how, int32_t separator) { Record("bar", 4, variant, how, separator); }

int32_t NewBar()
{
    Record("bar", 6);
    return g_tables->nextBar++;
}

void AddToBar(int32_t bar, int32_t variant) { Record("bar", 7, bar, variant); }

int32_t DefineBar(int32_t bar, BarStateFunction, int32_t separator, int32_t modes)
{
    Record("bar", 8, bar, separator, modes);
    return g_tables->nextBar++;
}

int32_t DefineBarAt(int32_t bar, BarStateFunction, int32_t separator, int32_t placed, int32_t position, int32_t modes)
{
    Record("bar", 9, bar, separator, placed, position, modes);
    return g_tables->nextBar++;
}

int32_t CreatePanel(const int32_t* descriptor, const void* callbacks)
{
    Record("panels", 0, descriptor[0], descriptor[1], descriptor[2]);
    g_tables->panelCallbacks = callbacks;
    const int32_t handle = g_tables->nextPanel++;
    // Stored as words 2 and 1 of the descriptor; QueryPanel gives them back at the same positions.
    g_tables->panels[handle] = {descriptor[2], descriptor[1]};
    return handle;
}

int32_t DestroyPanel(int32_t handle)
{
    Record("panels", 1, handle);
    return g_tables->panelAnswer;
}

// Queries are not logged. Setting panelAnswer to 0 makes each one fail, as does an unknown handle;
// the rectangle is optional.
int32_t QueryPanel(int32_t handle, int32_t* info, int32_t* rect)
{
    if (!g_tables->panels.contains(handle) || g_tables->panelAnswer == 0)
        return 0;
    info[2] = g_tables->panels.value(handle).first;
    info[1] = g_tables->panels.value(handle).second;
    if (rect)
        std::memcpy(rect, g_tables->panelRect.data(), sizeof(int32_t) * 4);
    return 1;
}

void SetPanelState(int32_t handle, int32_t visible) { Record("panels", 3, handle, visible); }

// The position is a sum the test can foretell, such as 7 for id 5 and sub-id 2, and is written
// even when the answer is 0.
int32_t FindHostButton(int32_t window, int32_t id, int32_t subId, int32_t* position)
{
    Record("panels", 5, window, id, subId);
    *position = id + subId;
    return g_tables->panelAnswer;
}

template<int Slot, class... Args>
int32_t WindowSlot(Args... args)
{
    Record("window", Slot, args...);
    return 1;
}

} // namespace

MacroHostTables::MacroHostTables()
{
    g_tables = this;
    g_previous = CurrentHostTables();
    // The place in the list is the slot number, so the null entry keeps DeleteButton at slot 7.
    g_buttonSlots = {Slot(&ButtonFlag<0>), Slot(&ButtonFlag<1>), Slot(&ButtonFlag<2>), Slot(&ButtonFlag<3>),
                     Slot(&ButtonState),  Slot(&DefineButton), nullptr,                Slot(&DeleteButton)};
    g_barSlots = {Slot(&DefineHow), nullptr,          nullptr,          Slot(&BarVariant), Slot(&AttachHow),
                  nullptr,          Slot(&NewBar),    Slot(&AddToBar),  Slot(&DefineBar),  Slot(&DefineBarAt)};
    g_panelSlots = {Slot(&CreatePanel), Slot(&DestroyPanel), Slot(&QueryPanel), Slot(&SetPanelState),
                    nullptr,            Slot(&FindHostButton)};
    // Only slots 2 to 6 are replaced below; 0, 1 and 7 go on to the host's own functions.
    for (size_t slot = 0; slot < g_windowSlots.size(); ++slot)
        g_windowSlots[slot] = g_previous.tables[HostWindowCallbacks][slot];
    g_windowSlots[2] = Slot(&WindowSlot<2, int32_t, int32_t>);
    g_windowSlots[3] = Slot(&WindowSlot<3, int32_t, int32_t>);
    g_windowSlots[4] = Slot(&WindowSlot<4, int32_t, int32_t>);
    g_windowSlots[5] = Slot(&WindowSlot<5, int32_t, int32_t, int32_t, int32_t>);
    g_windowSlots[6] = Slot(&WindowSlot<6, int32_t, int32_t, int32_t, int32_t>);
    HostCallbackTables tables = g_previous;
    tables.tables[HostButtonCallbacks] = g_buttonSlots.data();
    tables.tables[HostButtonBarCallbacks] = g_barSlots.data();
    tables.tables[HostPanelCallbacks] = g_panelSlots.data();
    tables.tables[HostWindowCallbacks] = g_windowSlots.data();
    SetHostTables(tables);
}

MacroHostTables::~MacroHostTables()
{
    // A newer object may have taken over the pointer, which must then stay.
    if (g_tables == this)
        g_tables = nullptr;
}

QStringList MacroHostTables::CallsOf(const QString& table) const
{
    QStringList found;
    for (const QString& call : calls) {
        // The added space keeps a table name from matching a longer one that starts with it.
        if (call.startsWith(table + u' '))
            found.append(call);
    }
    return found;
}

void MacroHostTest::SetUp()
{
    const int32_t windows[] = {kUpperPanelWindow, kDesignLeftPanelWindow, kViewPanelWindow,
                               kConstructionLeftPanelWindow, kHowPanelWindow, kStatusPanelWindow};
    std::copy(std::begin(windows), std::end(windows), m_host.window.buttonResources);
    m_host.Register();
    m_tables = std::make_unique<MacroHostTables>();
}

void MacroHostTest::TearDown() { DomalLibrary::Cleanup(); }

int32_t MacroHostTest::Call(TestClient& client, platform::DISPID dispid, std::vector<platform::Variant> arguments)
{
    platform::Variant result;
    EXPECT_EQ(client.Call(dispid, std::move(arguments), &result), platform::S_OK);
    // VARIANT_TRUE is -1, so a boolean is compared with VARIANT_FALSE to yield 1 or 0.
    return result.Type() == platform::VT_BOOL ? (result.AsBool() != platform::VARIANT_FALSE ? 1 : 0) : result.AsI4();
}

} // namespace dmconn::testing
