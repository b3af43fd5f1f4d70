// What the end-to-end tests send to a program on the virtual display
// reaches it: a window of this test stands in for the program's.
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <thread>
#include <vector>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A mapped window with the title; its id.
xcb_window_t ShowWindow(xcb_connection_t* connection, const char* title)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(title)), title);
    xcb_map_window(connection, window);
    return window;
}

// The close requests that have reached the window's client so far.
int CloseRequestsReceived(xcb_connection_t* connection, xcb_atom_t protocols, xcb_atom_t deleteWindow)
{
    // A round trip: whatever the server delivered before it is read.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    int count = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            count += message->type == protocols && message->data.data32[0] == deleteWindow ? 1 : 0;
        }
        std::free(event);
    }
    return count;
}

// The server drops the last requests of a client that hangs up before it
// has read them; a close request sent that way got lost in about one run
// of seven, and the program under test never heard of it.
TEST(VirtualDisplayTest, EveryCloseRequestHasReachedTheWindowWhenItIsReported)
{
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    const Connection connection(xcb_connect(display.Display().toLocal8Bit().constData(), nullptr));
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    const xcb_window_t window = ShowWindow(connection.get(), "program");
    const xcb_atom_t protocols = Atom(connection.get(), "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(connection.get(), "WM_DELETE_WINDOW");
    ASSERT_NE(protocols, xcb_atom_t(XCB_ATOM_NONE));
    ASSERT_NE(deleteWindow, xcb_atom_t(XCB_ATOM_NONE));

    for (int request = 1; request <= 100; ++request) {
        ASSERT_TRUE(display.CloseWindow(QString::number(window)));
        ASSERT_EQ(CloseRequestsReceived(connection.get(), protocols, deleteWindow), 1) << "request " << request;
    }
}

// A dialog that closes while the search reads the windows' titles does not
// end the wait for the window that comes later.
TEST(VirtualDisplayTest, TheWaitForAWindowOutlastsWindowsThatGoMeanwhile)
{
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    const Connection connection(xcb_connect(display.Display().toLocal8Bit().constData(), nullptr));
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    xcb_window_t awaited = XCB_WINDOW_NONE;
    std::thread windows([&connection, &awaited] {
        // Rounds of dialogs shown together and closed together.
        for (int round = 0; round < 1000; ++round) {
            std::vector<xcb_window_t> dialogs;
            for (int dialog = 0; dialog < 50; ++dialog)
                dialogs.push_back(ShowWindow(connection.get(), "dialog"));
            std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
            for (const xcb_window_t dialog : dialogs)
                xcb_destroy_window(connection.get(), dialog);
            xcb_flush(connection.get());
        }
        awaited = ShowWindow(connection.get(), "awaited");
        std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    });
    const QString found = display.WaitForWindow(QStringLiteral("^awaited$"));
    windows.join();
    EXPECT_EQ(found, QString::number(awaited));
}

// The symbols of the keys pressed in the window so far, as the keyboard maps
// them now: the second symbol of a key pressed with Shift, modifiers left out.
std::vector<xcb_keysym_t> TypedSymbols(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::vector<std::pair<xcb_keycode_t, bool>> presses;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            presses.emplace_back(press->detail, (press->state & XCB_MOD_MASK_SHIFT) != 0);
        }
        std::free(event);
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)),
        nullptr);
    std::vector<xcb_keysym_t> symbols;
    if (!mapping)
        return symbols;
    const xcb_keysym_t* table = xcb_get_keyboard_mapping_keysyms(mapping);
    for (const auto& [key, shifted] : presses) {
        const xcb_keysym_t symbol =
            table[(key - setup->min_keycode) * mapping->keysyms_per_keycode + (shifted ? 1 : 0)];
        // Shift, Control, Alt and the like.
        if (symbol < 0xffe1 || symbol > 0xffee)
            symbols.push_back(symbol);
    }
    std::free(mapping);
    return symbols;
}

// The letters the keyboard lacks were typed through a key that xdotool
// mapped for one press and mapped back; a program that read the mapping
// later saw no letter ("Bílá" arrived as "Bl"). The Czech letters stay on
// keys of their own.
TEST(VirtualDisplayTest, TypedCzechLettersArriveOnKeysThatKeepThem)
{
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    const Connection connection(xcb_connect(display.Display().toLocal8Bit().constData(), nullptr));
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    const xcb_window_t window = ShowWindow(connection.get(), "typed into");
    const uint32_t keys = XCB_EVENT_MASK_KEY_PRESS;
    xcb_change_window_attributes(connection.get(), window, XCB_CW_EVENT_MASK, &keys);
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    display.Focus(QString::number(window));

    display.Type(QStringLiteral("Bílá Šedá žlutá"));
    // B í l á space Š e d á space ž l u t á
    const std::vector<xcb_keysym_t> expected{0x42, 0xed, 0x6c, 0xe1, 0x20, 0x1a9, 0x65, 0x64,
                                             0xe1, 0x20, 0x1be, 0x6c, 0x75, 0x74, 0xe1};
    EXPECT_EQ(TypedSymbols(connection.get()), expected);
}

TEST(VirtualDisplayTest, ACloseRequestToAWindowThatIsNoneIsNotReportedSent)
{
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    EXPECT_FALSE(display.CloseWindow(QStringLiteral("12345")));
    EXPECT_FALSE(display.CloseWindow(QStringLiteral("no window")));
}

} // namespace
