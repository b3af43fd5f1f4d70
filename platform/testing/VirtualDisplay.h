#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// Test support for the programs' end-to-end tests: an X server of its own
// (Xvfb, which names the display it took on a descriptor) that the program
// under test is started on, and xdotool to find its window and to type, press
// keys and click in it as a user would.
//
// The program takes its own screenshots and tells its state through its test
// hook (QUARN_TEST_SCREENSHOT, TestHooks.h), in the on-request mode that the
// environment of ProgramEnvironmentOnRequest asks for (ProgramRoad).
//
// The server's keyboard has the Czech letters on keys of their own from the
// start, as a Czech keyboard has: typed text arrives whole.
class VirtualDisplay {
public:
    // How long a wait for the server, a window or a program may take at most.
    static constexpr int kTimeoutMs = 180000;

    VirtualDisplay();
    ~VirtualDisplay(); // stops the server
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False when the server did not start or named no display.
    bool IsRunning() const { return !m_display.isEmpty(); }
    // The server ends under its clients, as an X session that ends does.
    void EndServer();
    const QString& Display() const { return m_display; }

    // The system environment with the display, the xcb platform and the
    // leak checker's suppressions (the X client libraries keep memory until
    // the end; a sanitised build must not fail on them).
    QProcessEnvironment Environment() const;
    // The leak checker's options with those suppressions, for a program
    // started without the display.
    static QString LeakCheckOptions();
    // The same, with the program's answer file; the program answers each
    // request for a screenshot or its state (RequestScreenshot, RequestState
    // with the same `requests` path) as long as it runs.
    QProcessEnvironment ProgramEnvironmentOnRequest(const QString& answerFile, const QString& requests) const;
    // Asks the program for a screenshot into the PNG file and waits until it
    // is there with its title and status texts ("<png>.status").
    static bool RequestScreenshot(const QString& requests, const QString& png, const QProcess& program);
    // Asks the program for its state into the file (its name ends in
    // ".state") and waits until it is there.
    static bool RequestState(const QString& requests, const QString& path, const QProcess& program);

    // The whole display into the PNG file; false when it was not saved.
    bool SaveScreen(const QString& png) const;
    // The whole display as a wait that ran out found it: saved in the test's
    // working directory (the test's build folder) under "failed-display",
    // named after the test and `moment` ("step3", "window"). Its path, or a
    // note that it could not be saved, for the failure message.
    QString SaveFailedScreen(const QString& moment) const;

    // Runs xdotool with the arguments; its output without the line end.
    QString XDoTool(const QStringList& arguments) const;
    // The first visible window whose title matches the regular expression,
    // waiting until there is one; empty when none came, and the test then
    // fails with a screenshot of the display (SaveFailedScreen).
    QString WaitForWindow(const QString& titlePattern) const;
    // Gives the window the keyboard focus and waits until it has it.
    void Focus(const QString& window) const;
    // Types the text into the window that has the focus.
    void Type(const QString& text) const;
    // Presses the keys (xdotool's key names: "Down", "Tab", "alt+s") in turn.
    void Keys(const QStringList& keys) const;
    // Clicks of the button (1 left, 3 right) at x, y from the window's
    // upper-left corner: one, or two for a double click.
    void Click(const QString& window, int x, int y, int button = 1, int clicks = 1) const;
    // Asks the window to close as a window manager does when the user
    // clicks its close box (WM_DELETE_WINDOW); true once the server has
    // delivered it, false when it was not sent.
    bool CloseWindow(const QString& window) const;

    // Waits until the file exists (the program's screenshot title, say).
    static bool WaitForFile(const QString& path, const QProcess& program);
    // Waits until the condition holds, at most kTimeoutMs and no longer than
    // the program runs; whether it holds.
    static bool WaitUntil(const std::function<bool()>& holds, const QProcess& program);

private:
    // Runs xdotool; false when it failed or did not end in time.
    bool RunXDoTool(const QStringList& arguments, QString& output) const;
    // Puts the Czech letters on keys that have no symbol.
    void MapCzechLetters() const;
    // Writes the request for the target and waits for the answer file.
    static bool Request(const QString& requests, const QString& target, const QString& answer,
                        const QProcess& program);

    QProcess m_server;
    QString m_display;
};

// The share of pixels in the rectangle that differ from its first pixel:
// 0 for a blank area, near 1 for a picture.
double DrawnShare(const QImage& image, const QRect& area);
