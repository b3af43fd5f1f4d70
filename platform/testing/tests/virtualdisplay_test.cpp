// What the end-to-end tests send to a program on the virtual display
// reaches it: a window of this test stands in for the program's.
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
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

TEST(VirtualDisplayTest, ACloseRequestToAWindowThatIsNoneIsNotReportedSent)
{
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    EXPECT_FALSE(display.CloseWindow(QStringLiteral("12345")));
    EXPECT_FALSE(display.CloseWindow(QStringLiteral("no window")));
}

} // namespace
