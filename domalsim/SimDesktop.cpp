/*
 * Plays the host's windows from a map of records, without showing anything. ReadDesktopFile fills
 * the map with the main window and the fixture's views; the functions in the table from
 * DesktopSlots then read or change those records and journal each call. The map and the journal
 * pointer are shared by the whole file. Until the map is filled, even the main window is treated
 * as a window the desktop doesn't have.
 */
#include "SimDesktop.h"

#include "DesktopCallbacks.h"
#include "HostTextCodec.h"
#include "SlotJournal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <algorithm>
#include <array>
#include <cstring>

namespace domalsim {

namespace {

constexpr char kTable[] = "HostDesktopCallbacks";

// A record may be partial: a view window gets a rectangle but no title, a caption window a title
// but no rectangle. hasRect tells a missing rectangle from one of zeros.
struct DesktopWindow {
    std::array<int32_t, 4> edges{};  // left, top, right, bottom
    bool hasRect = false;
    QByteArray title;  // in the host's code page
    bool enabled = true;
    bool visible = true;
};

QMap<int32_t, DesktopWindow> g_windows;
// Not owned. Calls made while it is null go unjournaled, and the journal must outlive the use of
// the table.
SlotJournal* g_journal = nullptr;

void Journal(int slot, const QJsonArray& args, qint64 result = 0)
{
    if (g_journal)
        g_journal->Slot(kTable, slot, args, result);
}

void SetRect(DesktopWindow& window, const QJsonValue& value)
{
    // Anything but an array of four leaves the window as it was, so the main window keeps its
    // default rectangle when the fixture gives none.
    const QJsonArray edges = value.toArray();
    if (edges.size() != 4)
        return;
    for (int i = 0; i < 4; ++i)
        window.edges[std::size_t(i)] = edges.at(i).toInt();
    window.hasRect = true;
}

void EnableWindow(int32_t window, int32_t enable)
{
    // find rather than operator[], so a handle the desktop doesn't have gains no record and goes
    // on counting as enabled.
    if (auto found = g_windows.find(window); found != g_windows.end())
        found->enabled = enable != 0;
    Journal(0, {window, enable});
}

int32_t IsWindowEnabled(int32_t window)
{
    const auto found = g_windows.constFind(window);
    // A window without a record is taken as enabled, but handle 0 means no window and gives 0.
    const int32_t enabled = found == g_windows.cend() ? int32_t(window != 0) : int32_t(found->enabled);
    Journal(1, {window}, enabled);
    return enabled;
}

int32_t IsWindowVisible(int32_t window)
{
    const auto found = g_windows.constFind(window);
    const int32_t visible = found == g_windows.cend() ? int32_t(window != 0) : int32_t(found->visible);
    Journal(2, {window}, visible);
    return visible;
}

void ActivateWindow(int32_t window) { Journal(3, {window}); }

void BringToForeground(int32_t window) { Journal(4, {window}); }

int32_t WindowRect(int32_t window, int32_t* rect)
{
    const auto found = g_windows.constFind(window);
    const bool known = found != g_windows.cend() && found->hasRect;
    // The caller's rect is written only when the result is 1; otherwise it keeps its old values.
    if (known)
        std::copy(found->edges.begin(), found->edges.end(), rect);
    Journal(5, {window}, known ? 1 : 0);
    return known ? 1 : 0;
}

int32_t WindowTitle(int32_t window, char* buffer, int32_t size)
{
    const auto found = g_windows.constFind(window);
    int32_t length = 0;
    // At most size - 1 bytes are copied, leaving room for the closing zero: "domalsim" with size 5
    // becomes "doma" and returns 4. With size 0 or an unknown window the buffer isn't touched.
    if (found != g_windows.cend() && size > 0) {
        length = int32_t(std::min<qsizetype>(found->title.size(), size - 1));
        std::memcpy(buffer, found->title.constData(), std::size_t(length));
        buffer[length] = '\0';
    }
    Journal(6, {window, size}, length);
    return length;
}

void MoveWindow(int32_t window, int32_t left, int32_t top)
{
    // The size is kept and only the corner moves: {10, 40, 650, 520} moved to (100, 100) becomes
    // {100, 100, 740, 580}. A window without a rectangle has no size to keep and stays as it is.
    if (auto found = g_windows.find(window); found != g_windows.end() && found->hasRect) {
        const int32_t width = found->edges[2] - found->edges[0];
        const int32_t height = found->edges[3] - found->edges[1];
        found->edges = {left, top, left + width, top + height};
    }
    Journal(7, {window, left, top});
}

void SetCursor(intptr_t cursor) { Journal(8, {qint64(cursor)}); }

template<class Function>
dmconn::HostFunction Slot(Function function)
{
    return reinterpret_cast<dmconn::HostFunction>(function);
}

} // namespace

bool ReadDesktopFile(const QString& fixture, int32_t mainWindow, QString* error)
{
    // Each call starts from an empty desktop, so windows of an earlier fixture don't linger.
    g_windows.clear();
    DesktopWindow& host = g_windows[mainWindow];
    host.edges = {0, 0, 1280, 1024};
    host.hasRect = true;
    host.title = EncodeHostText(QStringLiteral("domalsim"));
    if (fixture.isEmpty())
        return true;
    QFile file(fixture);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(fixture);
        return false;
    }
    // Missing keys read as empty objects, arrays or strings, so each part of the fixture is
    // optional and the defaults above stand where it is silent.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject desktop = root.value(QLatin1String("desktop")).toObject();
    SetRect(host, desktop.value(QLatin1String("rect")));
    if (desktop.contains(QLatin1String("title")))
        host.title = EncodeHostText(desktop.value(QLatin1String("title")).toString());
    for (const QJsonValue& value : root.value(QLatin1String("views")).toArray()) {
        const QJsonObject view = value.toObject();
        const QJsonObject window = view.value(QLatin1String("window")).toObject();
        if (window.isEmpty())
            continue;
        // operator[] makes the records of both windows on first use, with enabled and visible left
        // true.
        SetRect(g_windows[view.value(QLatin1String("viewWindow")).toInt()], window.value(QLatin1String("rect")));
        g_windows[view.value(QLatin1String("captionWindow")).toInt()].title =
            EncodeHostText(window.value(QLatin1String("caption")).toString());
    }
    return true;
}

const dmconn::HostFunction* DesktopSlots(SlotJournal& journal)
{
    // Set on each call, while the table below is built once; a later call sends the journal of the
    // same functions elsewhere.
    g_journal = &journal;
    // The position here is the slot number, from EnableWindow at 0 to SetCursor at 8, and must
    // match the number each function passes to Journal.
    static const std::array<dmconn::HostFunction, dmconn::kDesktopSlotCount> table = {
        Slot(&EnableWindow), Slot(&IsWindowEnabled), Slot(&IsWindowVisible), Slot(&ActivateWindow),
        Slot(&BringToForeground), Slot(&WindowRect), Slot(&WindowTitle), Slot(&MoveWindow), Slot(&SetCursor)};
    return table.data();
}

} // namespace domalsim
