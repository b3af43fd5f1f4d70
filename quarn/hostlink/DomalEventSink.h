#pragma once

#include "DispatchObject.h"
#include "HostObject.h"

#include "hostside/IHostLink.h"

#include <QUuid>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class CDomalEventHandler;

// The building element a change notice names, as values.
struct HostElementChange
{
    int32_t elementId = 0;
    int32_t sideIndex = -1;  // -1: the whole element
    bool comparable = false; // a wall, support or chimney: heights compared
};

// The link's sink for the host's 52 events. Eight act (below); the others
// are answered without effect, their in/out arguments as the host passed them. The bus
// hands the sink to the host's connection alone, so only the host's unique
// bus name can call it.
//
// The sink is where the host's calls enter the program. An event that acts
// is handled at once only when nothing runs that it could pull the ground
// from under: no hold of the link (a laying of the document holds from its
// beginning to its end, as its progress lets events through with the area
// half laid), no other event's handling. Else
// it waits: it is answered at once and handled, in the order the host sent
// it, once nothing runs any more. A host call lets the host's events in
// (the program waits for the answer in an event loop), and the handlers
// delete the link's elements, forget its object records and open other
// documents: whatever holds pointers into those across host calls holds
// the events. A mouse move is only feedback of the moment and is dropped
// while events wait.
class DomalEventSink final : public platform::DispatchObject
{
public:
    // Events wait while a hold lives. Holds nest; a hold of no sink (the
    // link without events) does nothing.
    class Hold final : public IHostLink::EventHold
    {
    public:
        explicit Hold(DomalEventSink* sink);
        ~Hold() override;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        // Keeps the sink while it holds: the link lets go of it when the
        // host ends, which may happen inside the held operation.
        platform::Ref<DomalEventSink> m_sink;
    };

    // The event interface's identifier.
    static QUuid EventInterface();

    // Without a link (null) every event is answered without effect.
    explicit DomalEventSink(CDomalEventHandler* link);
    // The link goes before the sink that the host may still hold.
    void Detach() { m_link = nullptr; }

    // The events that act: ProgramExit ends the connection, ProjectClosed
    // marks the project closed, the others go to the link's handlers.
    void ProgramExit();
    void ProjectClosed();
    void ButtonChange(int32_t buttonId, int32_t event, bool pressed);
    // To the walls tool's tracking, the room tracking, or nowhere without a tool.
    void HowMove(float x, float y);
    void HowInput(float x, float y, int32_t state);
    void NewCurrentProject();
    void ElementChanged(const HostElementChange& changed);
    void Object3DDoubleClicked(const QString& name);

    // What a change notice or a double click names, read from the host's
    // object while its call runs (the object answers only then); nothing
    // without a link or when the object tells nothing.
    std::optional<HostElementChange> ReadChange(const HostObject& object) const;
    std::optional<QString> ReadObjectName(const HostObject& object) const;

    // An event as it waits: what it does, and the object it concerns (a
    // later event of the same key takes its place; empty: none does).
    struct Event
    {
        QString key;
        std::function<void(DomalEventSink&)> act;
    };
    // Handles the event now, or after the waiting ones once nothing holds
    // them; a move is dropped instead of waiting.
    void Receive(Event event, bool isMove);
    // Events that wait.
    size_t WaitingEvents() const { return m_waiting.size(); }

private:
    // Something runs that an event must not interrupt.
    bool Busy() const;
    // One event, holding the others while it is handled.
    void Handle(const std::function<void(DomalEventSink&)>& event);
    // The waiting events in turn, as long as nothing runs.
    void HandleWaiting();
    // The waiting events once the event loop comes to them.
    void HandleWaitingSoon();

    CDomalEventHandler* m_link;
    std::deque<Event> m_waiting;
    bool m_handlingSoon = false;
    int32_t m_holds = 0;
};
