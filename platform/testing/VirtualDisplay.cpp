/*
 * Gives a test an X display of its own and drives programs on it. The constructor starts Xvfb and
 * learns the display's number; the environments, the xdotool runs and the xcb connections build on
 * that m_display, so it has to be set first. Input goes through xdotool, and the window id that
 * WaitForWindow finds serves Focus, Click and CloseWindow. Screen pixels, the key mapping and the
 * close message go through an xcb connection opened and closed within each call. Requests to a
 * program travel as files, and WaitUntil polls for the answers.
 */
#include "VirtualDisplay.h"

#include "BuildPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

VirtualDisplay::VirtualDisplay()
{
    // With -displayfd 1 the server picks a free display number itself and writes it to its
    // standard output, so tests running in parallel do not fight over one number.
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                            // The keyboard's Czech letters stay when the last client goes.
                                            QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(kTimeoutMs))
        return;
    // The number is printed once the server is ready for clients, so reading it is also the wait
    // for its start: "99" becomes ":99". If the server ends or stays silent for kTimeoutMs,
    // m_display remains empty.
    while (m_display.isEmpty() && m_server.waitForReadyRead(kTimeoutMs)) {
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }
    if (IsRunning())
        MapCzechLetters();
}

VirtualDisplay::~VirtualDisplay()
{
    m_server.terminate();
    m_server.waitForFinished(kTimeoutMs);
}

// Unlike the destructor's terminate, kill cannot be handled or put off by the server. The wait
// lets a caller go on with the display already gone.
void VirtualDisplay::EndServer()
{
    m_server.kill();
    m_server.waitForFinished(kTimeoutMs);
}

QProcessEnvironment VirtualDisplay::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // Replaces an inherited value: the tests' main sets "offscreen" where nothing else is set, and
    // a program started with that would never show a window on this display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"), LeakCheckOptions());
    return environment;
}

QString VirtualDisplay::LeakCheckOptions()
{
    // The sanitizer's options are joined by colons. The second one keeps the list of matched
    // suppressions out of the program's output.
    return QStringLiteral("suppressions=") + QString::fromUtf8(QUARN_LSAN_SUPPRESSIONS)
           + QStringLiteral(":print_suppressions=0");
}

// The requests path has to be the one later given to RequestScreenshot and RequestState, because
// both sides meet at file names built on it.
QProcessEnvironment VirtualDisplay::ProgramEnvironmentOnRequest(const QString& answerFile,
                                                                const QString& requests) const
{
    QProcessEnvironment environment = Environment();
    environment.insert(QStringLiteral("QUARN_TEST_UI_SCRIPT"), answerFile);
    environment.insert(QStringLiteral("QUARN_TEST_SCREENSHOT"), requests);
    environment.insert(QStringLiteral("QUARN_TEST_SCREENSHOT_ON_REQUEST"), QStringLiteral("1"));
    return environment;
}

bool VirtualDisplay::RequestScreenshot(const QString& requests, const QString& png, const QProcess& program)
{
    // For "a.png" the wait is for "a.png.status", not for the picture. True means that this file
    // is there; what it says is left to the caller.
    return Request(requests, png, png + QStringLiteral(".status"), program);
}

bool VirtualDisplay::RequestState(const QString& requests, const QString& path, const QProcess& program)
{
    // The state file is target and answer in one: its appearance ends the wait.
    return Request(requests, path, path, program);
}

// The answer file must not exist beforehand, or the wait ends at once on the old one; callers need
// a fresh name for each request. For requests "r" the text is written to "r.request.part" and
// becomes "r.request".
bool VirtualDisplay::Request(const QString& requests, const QString& target, const QString& answer,
                             const QProcess& program)
{
    // Written aside and renamed: the program never reads half a request.
    const QString request = requests + QStringLiteral(".request");
    QFile part(request + QStringLiteral(".part"));
    if (!part.open(QIODevice::WriteOnly) || part.write(target.toUtf8()) < 0)
        return false;
    part.close();
    // QFile::rename does not overwrite, so while an earlier request still lies there this returns
    // false without waiting.
    return part.rename(request) && WaitForFile(answer, program);
}

bool VirtualDisplay::SaveScreen(const QString& png) const
{
    xcb_connection_t* connection = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    QImage screen;
    // xcb_connect returns an object even when it fails, so the error is asked for here and the
    // connection is released below in both cases.
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root->root, 0, 0, root->width_in_pixels,
                          root->height_in_pixels, ~0u),
            nullptr);
        // The server's 24-bit depth comes as 32 bits a pixel, blue first.
        const int bytes = image ? xcb_get_image_data_length(image) : 0;
        // The size check guards the QImage, which reads width * height * 4 bytes straight from the
        // reply: 1280 * 1024 * 4 = 5242880 for this screen. The copy is needed because the reply's
        // memory is freed right after.
        if (image && image->depth == 24 && bytes == root->width_in_pixels * root->height_in_pixels * 4)
            screen = QImage(xcb_get_image_data(image), root->width_in_pixels, root->height_in_pixels,
                            QImage::Format_RGB32)
                         .copy();
        std::free(image);
    }
    xcb_disconnect(connection);
    return !screen.isNull() && screen.save(png, "PNG");
}

QString VirtualDisplay::SaveFailedScreen(const QString& moment) const
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QString name = test ? QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                      QString::fromUtf8(test->name()))
                        : QStringLiteral("road");
    // Parameterized tests have slashes in their names, which would point into folders that do not
    // exist: suite "Sizes/Shape", test "Draws/0" and moment "window" give
    // "Sizes_Shape.Draws_0.window.png". The moment is not changed, so it must hold no slash
    // itself.
    name.replace(u'/', u'_');
    const QDir folder(QDir::current().filePath(QStringLiteral("failed-display")));
    QDir().mkpath(folder.path());
    const QString png = folder.filePath(QStringLiteral("%1.%2.png").arg(name, moment));
    return SaveScreen(png) ? png : QStringLiteral("none, it could not be saved");
}

// Gives each letter a key that has no symbol yet, so that Type finds it on the keyboard. The lower
// case goes to the plain key, the upper case to the key with Shift. If the free keys run out, the
// letters at the end of the table stay without one.
void VirtualDisplay::MapCzechLetters() const
{
    // Lower and upper case, as X names them: á č ď é ě í ň ó ř š ť ú ů ý ž.
    static constexpr std::pair<xcb_keysym_t, xcb_keysym_t> kLetters[] = {
        {0x0e1, 0x0c1}, {0x1e8, 0x1c8}, {0x1ef, 0x1cf}, {0x0e9, 0x0c9}, {0x1ec, 0x1cc},
        {0x0ed, 0x0cd}, {0x1f2, 0x1d2}, {0x0f3, 0x0d3}, {0x1f8, 0x1d8}, {0x1b9, 0x1a9},
        {0x1bb, 0x1ab}, {0x0fa, 0x0da}, {0x1f9, 0x1d9}, {0x0fd, 0x0dd}, {0x1be, 0x1ae}};
    xcb_connection_t* connection = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr);
    if (mapping) {
        const int perKey = mapping->keysyms_per_keycode;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        size_t letter = 0;
        // Goes from the highest key down. The index counts from min_keycode: with keycodes 8 to
        // 255 there are 248 keys, and index 247 is keycode 255. The symbols of one key lie
        // together, perKey of them, and a key is free when all are 0.
        for (int key = count - 1; key >= 0 && letter < std::size(kLetters); --key) {
            if (std::any_of(symbols + key * perKey, symbols + (key + 1) * perKey, [](xcb_keysym_t s) { return s != 0; }))
                continue;
            const xcb_keysym_t pair[] = {kLetters[letter].first, kLetters[letter].second};
            // Checked: the server has the new keys before any client starts.
            std::free(xcb_request_check(connection, xcb_change_keyboard_mapping_checked(
                                                        connection, 1, xcb_keycode_t(setup->min_keycode + key), 2, pair)));
            ++letter;
        }
        std::free(mapping);
    }
    xcb_disconnect(connection);
}

QString VirtualDisplay::XDoTool(const QStringList& arguments) const
{
    QString output;
    RunXDoTool(arguments, output);
    return output;
}

// On a timeout the output is emptied; after a bad exit code it still holds what the tool printed,
// so the result, not the output, tells success.
bool VirtualDisplay::RunXDoTool(const QStringList& arguments, QString& output) const
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    const bool finished = tool.waitForFinished(kTimeoutMs);
    output = finished ? QString::fromUtf8(tool.readAllStandardOutput()).trimmed() : QString();
    return finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString VirtualDisplay::WaitForWindow(const QString& titlePattern) const
{
    // This xdotool's search ends on an X error when a window goes while it
    // reads the windows' names (a dialog closing, say): it is asked again.
    QElapsedTimer timer;
    timer.start();
    const QStringList search{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--name"), titlePattern};
    QString found;
    // The search itself blocks until a window matches. The limit is looked at between the tries,
    // so one begun shortly before it can run for up to another kTimeoutMs.
    while (!RunXDoTool(search, found) && !timer.hasExpired(kTimeoutMs))
        QThread::msleep(100);
    // Several windows may match, one id a line: of "12\n34" the first, "12", is taken.
    const QString window = found.section(QLatin1Char('\n'), 0, 0);
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller still gets the
    // empty id and has to deal with it.
    if (window.isEmpty())
        ADD_FAILURE() << "no visible window /" << titlePattern.toStdString() << "/ within " << kTimeoutMs / 1000
                      << " s; the display: " << SaveFailedScreen(QStringLiteral("window")).toStdString();
    return window;
}

void VirtualDisplay::Focus(const QString& window) const
{
    // windowfocus sets the input focus directly and needs no window manager; with --sync the call
    // returns once the window has the focus, so keys sent next go there.
    XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
}

void VirtualDisplay::Type(const QString& text) const
{
    // A character the keyboard lacks would be typed through a spare key that
    // xdotool maps to it for that one press; the program reads a new mapping
    // only when the mapping's event reaches it, often after the key is mapped
    // back ("Bílá" arrived as "Bl"). The Czech letters have keys of their
    // own from the server's start (MapCzechLetters).
    XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
}

// The keys carry no window: they go to whatever has the focus, so that has to be settled first.
void VirtualDisplay::Keys(const QStringList& keys) const
{
    XDoTool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + keys);
}

void VirtualDisplay::Click(const QString& window, int x, int y, int button, int clicks) const
{
    // One xdotool run does both: the click names no window and lands where the pointer is, so the
    // move has to be finished first, which --sync waits for. With clicks 2 it is a double click.
    XDoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
             QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("--repeat"),
             QString::number(clicks), QString::number(button)});
}

// Asks the window to close the way a window manager's close button does, so the program may still
// put up a question or refuse. True means that the server took the message, not that the window is
// gone. The id is a decimal number, as WaitForWindow returns it.
bool VirtualDisplay::CloseWindow(const QString& window) const
{
    bool isNumber = false;
    const xcb_window_t id = window.toUInt(&isNumber);
    xcb_connection_t* connection = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    if (!isNumber || xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    bool sent = false;
    // The atoms are created when the server lacks them, so NONE here means that a reply failed to
    // come.
    if (message.type != XCB_ATOM_NONE && message.data.data32[0] != XCB_ATOM_NONE) {
        // Waited for: the server drops the last requests of a client that
        // hangs up before it has read them, and a flushed request is only
        // written, not read. The check's answer comes after the server has
        // delivered the message.
        xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_send_event_checked(connection, 0, id, XCB_EVENT_MASK_NO_EVENT,
                                               reinterpret_cast<const char*>(&message)));
        sent = error == nullptr && !xcb_connection_has_error(connection);
        std::free(error);
    }
    xcb_disconnect(connection);
    return sent;
}

bool VirtualDisplay::WaitForFile(const QString& path, const QProcess& program)
{
    return WaitUntil([&path] { return QFile::exists(path); }, program);
}

bool VirtualDisplay::WaitUntil(const std::function<bool()>& holds, const QProcess& program)
{
    QElapsedTimer timer;
    timer.start();
    while (!holds()) {
        // Asked once more on the way out, since the condition may have come true after the last
        // look, for instance through a file written just before the program ended.
        if (program.state() == QProcess::NotRunning || timer.hasExpired(kTimeoutMs))
            return holds();
        QThread::msleep(100);
    }
    return true;
}

// The share of pixels that differ from the area's upper-left one, which stands for the background:
// 25 differing pixels in a 10 by 10 area give 0.25, a plain area gives 0. The area is first cut to
// the image, and the share counts over what remains; when nothing does, it is 0.
double DrawnShare(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0.0;
    const QRgb first = image.pixel(inside.topLeft());
    qsizetype differing = 0;
    // QRect's bottom and right are the last row and column inside it, hence the <=.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            differing += image.pixel(x, y) != first ? 1 : 0;
    }
    return static_cast<double>(differing) / static_cast<double>(inside.width() * inside.height());
}
