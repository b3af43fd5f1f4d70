#include "VirtualDisplay.h"

#include "BuildPaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

VirtualDisplay::VirtualDisplay()
{
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(kTimeoutMs))
        return;
    while (m_display.isEmpty() && m_server.waitForReadyRead(kTimeoutMs)) {
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }
}

VirtualDisplay::~VirtualDisplay()
{
    m_server.terminate();
    m_server.waitForFinished(kTimeoutMs);
}

QProcessEnvironment VirtualDisplay::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"), LeakCheckOptions());
    return environment;
}

QString VirtualDisplay::LeakCheckOptions()
{
    return QStringLiteral("suppressions=") + QString::fromUtf8(QUARN_LSAN_SUPPRESSIONS)
           + QStringLiteral(":print_suppressions=0");
}

QProcessEnvironment VirtualDisplay::ProgramEnvironment(const QString& answerFile, const QString& screenshot,
                                                       int delayMs) const
{
    QProcessEnvironment environment = Environment();
    environment.insert(QStringLiteral("QUARN_TEST_UI_SCRIPT"), answerFile);
    environment.insert(QStringLiteral("QUARN_TEST_SCREENSHOT"), screenshot);
    environment.insert(QStringLiteral("QUARN_TEST_SCREENSHOT_DELAY_MS"), QString::number(delayMs));
    return environment;
}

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
    // Written aside and renamed: the program never reads half a request.
    const QString request = requests + QStringLiteral(".request");
    QFile part(request + QStringLiteral(".part"));
    if (!part.open(QIODevice::WriteOnly) || part.write(png.toUtf8()) < 0)
        return false;
    part.close();
    return part.rename(request) && WaitForFile(png + QStringLiteral(".status"), program);
}

QString VirtualDisplay::XDoTool(const QStringList& arguments) const
{
    QString output;
    RunXDoTool(arguments, output);
    return output;
}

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
    while (!RunXDoTool(search, found) && !timer.hasExpired(kTimeoutMs))
        QThread::msleep(100);
    return found.section(QLatin1Char('\n'), 0, 0);
}

void VirtualDisplay::Focus(const QString& window) const
{
    XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
}

void VirtualDisplay::Type(const QString& text) const
{
    // A character the server's keyboard lacks ("í", "Š") is typed through a
    // spare key that xdotool maps to it for that one press. The program
    // reads a new mapping only when the mapping's event reaches it: at a
    // 5 ms pace the key is often mapped back by then, and "Bílá" arrives as
    // "Bl". Such text goes slower, which makes that rare; a test that must
    // have the text checks what arrived.
    const bool offKeyboard = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7e; });
    XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(offKeyboard ? 150 : 5), text});
}

void VirtualDisplay::Keys(const QStringList& keys) const
{
    XDoTool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + keys);
}

void VirtualDisplay::Click(const QString& window, int x, int y) const
{
    XDoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
             QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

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
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path)) {
        if (program.state() == QProcess::NotRunning || timer.hasExpired(kTimeoutMs))
            return QFile::exists(path);
        QThread::msleep(100);
    }
    return true;
}

double DrawnShare(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0.0;
    const QRgb first = image.pixel(inside.topLeft());
    qsizetype differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            differing += image.pixel(x, y) != first ? 1 : 0;
    }
    return static_cast<double>(differing) / static_cast<double>(inside.width() * inside.height());
}
