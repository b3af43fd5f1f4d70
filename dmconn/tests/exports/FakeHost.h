#pragma once
// A host for the library's tests: the tables of the slots the client start
// reaches, each counting or recording its calls, a desktop that records what
// is done to its windows, and a sink that records the events it hears.
#include "HostCallbackTables.h"
#include "HostDesktop.h"
#include "HostEnvironment.h"
#include "HostText.h"

#include "DispatchObject.h"
#include "ui/ScriptedUiServices.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>

namespace dmconn {
class CDomal;
}

namespace dmconn::testing {

constexpr int32_t kHostWindow = 77;
constexpr int32_t kNoModeBar = 901;
constexpr int32_t kConstructBar = 902;
constexpr int32_t kDesignBar = 903;
constexpr int32_t kMacroIdStart = 40000;
constexpr int32_t kMacroIdEnd = 40100;

struct HostCalls {
    int firstClient = 0;  // HostModelCallbacks slot 0
    int endHost = 0;  // HostModelCallbacks slot 2
    int showHost = 0;  // HostWindowCallbacks slot 0
    QList<int32_t> parents;  // HostWindowCallbacks slot 7
    QList<std::pair<int32_t, int32_t>> multiUser;  // HostUtilityCallbacks slot 1
};

class RecordingDesktop final : public HostDesktop {
public:
    void EnableWindow(int32_t window, bool enable) override { disabled[window] = !enable; }
    bool IsWindowEnabled(int32_t window) const override { return !disabled.value(window); }
    bool IsWindowVisible(int32_t window) const override { return !hidden.contains(window); }
    void ActivateWindow(int32_t window) override { activated.append(window); }
    void BringToForeground(int32_t window) override { foreground.append(window); }
    std::optional<QRect> WindowRect(int32_t window) const override
    {
        return rects.contains(window) ? std::optional<QRect>(rects.value(window)) : std::nullopt;
    }
    QString WindowTitle(int32_t window) const override { return titles.value(window); }
    void MoveWindow(int32_t window, const QPoint& topLeft) override { moves[window] = topLeft; }
    void SetCursor(intptr_t cursor) override { cursors.append(cursor); }

    QMap<int32_t, bool> disabled;
    QSet<int32_t> hidden;
    QList<int32_t> activated;
    QList<int32_t> foreground;
    QMap<int32_t, QRect> rects;
    QMap<int32_t, QString> titles;
    QMap<int32_t, QPoint> moves;
    QList<intptr_t> cursors;
};

// Records the DISPIDs of the events fired at it and their arguments (as
// they arrived, references read through).
class EventRecorder final : public platform::DispatchObject {
public:
    platform::HRESULT Invoke(platform::DISPID dispid, uint16_t, const std::vector<platform::Variant>& arguments,
                             platform::Variant*, platform::ErrorInfo*) override
    {
        events.append(dispid);
        std::vector<platform::Variant> values;
        for (const platform::Variant& argument : arguments)
            values.push_back(argument.IsByRef() ? *argument.Referenced() : argument);
        this->arguments.append(values);
        if (onEvent)
            onEvent(arguments);
        return platform::S_OK;
    }
    QList<platform::DISPID> events;
    QList<std::vector<platform::Variant>> arguments;
    std::function<void(const std::vector<platform::Variant>&)> onEvent;
};

// The host's status functions as the library handed them over.
struct StatusFunctions {
    int32_t (*progressStart)(const char*, int32_t) = nullptr;
    void (*progressStop)() = nullptr;
    int32_t (*progressSubTitle)(const char*) = nullptr;
    int32_t (*progressPercent)(int32_t) = nullptr;
    int32_t (*statusLine)(const char*) = nullptr;
};

// The texts of slot arguments in FakeHost::slotCalls: texts as they came,
// pointers as ptr or null.
inline QString SlotText(int32_t value) { return QString::number(value); }
inline QString SlotText(float value) { return QString::number(value); }
inline QString SlotText(const char* value) { return value ? FromHostText(value) : QStringLiteral("null"); }
inline QString SlotText(const void* value) { return value ? QStringLiteral("ptr") : QStringLiteral("null"); }
// Journals a call into the current host's slotCalls.
void RecordSlotCall(const char* table, int slot, const QStringList& arguments);
// What the current host's recorded slots answer.
int32_t SlotAnswer();

// A slot that records its arguments and answers the host's answer.
template<int Table, int Slot, class... Args>
int32_t Recorded(Args... args)
{
    RecordSlotCall(HostTableName(Table), Slot, {SlotText(args)...});
    return SlotAnswer();
}

template<int Table, int Slot, class... Args>
HostFunction RecordedSlot()
{
    return reinterpret_cast<HostFunction>(&Recorded<Table, Slot, Args...>);
}

// Registers with the library, cleans the library up in its destructor; one
// per test.
class FakeHost {
public:
    FakeHost();
    ~FakeHost();

    // Registers the tables and hands over the window record (the server
    // starts on the test's bus).
    void Register(int32_t programProperties = 0);
    // Registers the tables only: no server, and the process never reaches
    // the bus (for tests of the library's own workings).
    void RegisterTables();

    HostCalls calls;
    RecordingDesktop desktop;
    // Handed over by Register: the host's menu bars and macro command ids,
    // and the program folder (set before Register).
    HostWindowEnvironment window{
        kHostWindow, {kNoModeBar, kConstructBar, kDesignBar, kMacroIdStart, kMacroIdEnd}, {}, 0, 0};
    QByteArray programFolder = "/opt/domal";
    // Every call of the recorded slots: "<table> <slot> [args]"; texts as
    // they came, pointers as ptr or null.
    QStringList slotCalls;
    // What the recorded slots that answer a number answer.
    int32_t answer = 1;
    // The identity table: wrapper, kind and watched flag per handle, type masks.
    QMap<int32_t, void*> wrappers;
    QMap<int32_t, int32_t> kinds;
    QMap<int32_t, int32_t> typeMasks;
    QMap<int32_t, int32_t> handlesOfIds;
    // The project: counts record fields, current story, story -> building.
    std::array<int32_t, 10> counts{};
    int32_t currentStory = 0;
    QMap<int32_t, int32_t> buildingOfStory;
    int32_t mode = 0;
    StatusFunctions status;
    int statusFunctionCalls = 0;
    // Puts a slot of a test's own into the model, identity, utility,
    // selection, scene, world, primitive, texture, constructor, 3D object,
    // undo, view, settings, input, window or viewing table.
    void SetSlot(HostTable table, int slot, HostFunction function);
    // Journals the slot calls only from now on.
    void ClearSlotCalls() { slotCalls.clear(); }
    platform::ScriptedUiServices ui;
    QStringList traces;
    int32_t multiUserResult = 7;

private:
    std::array<HostFunction, 400> m_model{};
    std::array<HostFunction, 16> m_window{};
    std::array<HostFunction, 16> m_utility{};
    std::array<HostFunction, 16> m_identity{};
    std::array<HostFunction, 8> m_status{};
    std::array<HostFunction, 16> m_input{};
    std::array<HostFunction, 16> m_world{};
    std::array<HostFunction, 40> m_view{};
    std::array<HostFunction, 20> m_settings{};
    std::array<HostFunction, 40> m_primitive{};
    std::array<HostFunction, 40> m_texture{};
    std::array<HostFunction, 40> m_constructor{};
    std::array<HostFunction, 40> m_object3D{};
    std::array<HostFunction, 16> m_undo{};
    std::array<HostFunction, 8> m_viewing{};
    std::array<HostFunction, 40> m_empty{};
    std::array<HostFunction, 40> m_selection{};
    std::array<HostFunction, 8> m_scene{};
    HostCallbackTables m_tables;
    HostEnvironment m_environment{};
    QtMessageHandler m_previousHandler = nullptr;
};

// A member that is one host call: its arguments, that call as the host saw
// it, the host's answer and the member's result.
struct BridgeCase {
    const char* name;
    platform::DISPID dispid;
    uint16_t flags;
    std::vector<platform::Variant> arguments;
    QString slotCall;
    int32_t hostAnswer;
    platform::Variant result;
};
// Calls the member with the host answering the case's answer and checks the
// one call and the result.
void ExpectOneHostCall(FakeHost& host, platform::DispatchObject& object, const BridgeCase& bridge);

// StartMe2 on the object, as its client calls it; the connection index.
int32_t StartClient(CDomal& domal, int32_t window = 0, bool hidden = false, int32_t parent = 0);

// The application object's event interface.
QUuid EventInterface();

// A client whose sink records its events; started unless asked not to.
struct TestClient {
    explicit TestClient(bool start = true);
    ~TestClient();
    // A method of the application object.
    platform::HRESULT Call(platform::DISPID dispid, std::vector<platform::Variant> arguments,
                           platform::Variant* result = nullptr);

    platform::Ref<CDomal> domal;
    platform::Ref<EventRecorder> sink{new EventRecorder};
};

} // namespace dmconn::testing
