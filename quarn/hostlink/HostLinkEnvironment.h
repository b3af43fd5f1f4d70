#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

class CQuarnDoc;
namespace platform {
class UiServices;
}

// What the link needs of the program around it: it lives below the
// application shell, which hands these over when it connects.
struct HostLinkEnvironment
{
    // The project document the link opens the host's sides in and transfers
    // from; null: none (the settings' defaults are read, no side opens).
    CQuarnDoc* document = nullptr;
    // Message boxes shown while the host is in front; null: none shown (the
    // questions then read as No).
    platform::UiServices* ui = nullptr;
    // A bitmap of the program's resource bundle by id; a null image when missing.
    std::function<QImage(int32_t)> bitmap;
    // Queued when the connection ends: closes the program's main window.
    std::function<void()> closeMainWindow;
    // The host goes to the front: the program's message boxes belong to the
    // host's window, and the program's windows hide unless [Domal]
    // WindowMode is 2.
    std::function<void()> handOverToHost;
    // The program comes to the front again, owning its message boxes.
    std::function<void()> switchToProgram;
    // The host's main window shown maximised.
    std::function<void()> showHostMaximized;
    // A line of the application log.
    std::function<void(const QString&)> log;
};
